/*
 * Translates key codes to names and back for input scripts. Keys with longer names come from a
 * table, while letters and digits are computed from their distance to the first code of their
 * range, as are the printed names of controller buttons, so these lookups depend on the order of
 * the KeyCode enum. Controller names are read by a separate lookup, because "a" and "back" are
 * also names of keyboard keys.
 */
#include "engine/core/KeyCode.h"

#include <cctype>
#include <string>

namespace engine {

namespace {
struct NamedKey {
    KeyCode key;
    const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {KeyCode::Escape, "escape"}, {KeyCode::Back, "back"},   {KeyCode::Backspace, "backspace"},
    {KeyCode::Return, "return"}, {KeyCode::Space, "space"}, {KeyCode::Tab, "tab"},
    {KeyCode::Left, "left"},     {KeyCode::Right, "right"}, {KeyCode::Up, "up"},
    {KeyCode::Down, "down"},     {KeyCode::F11, "f11"},
};
constexpr NamedKey kPadButtons[] = {
    {KeyCode::PadA, "a"},        {KeyCode::PadB, "b"},
    {KeyCode::PadX, "x"},        {KeyCode::PadY, "y"},
    {KeyCode::PadLeftShoulder, "leftshoulder"}, {KeyCode::PadRightShoulder, "rightshoulder"},
    {KeyCode::PadUp, "dpup"},    {KeyCode::PadDown, "dpdown"},
    {KeyCode::PadLeft, "dpleft"}, {KeyCode::PadRight, "dpright"},
    {KeyCode::PadStart, "start"}, {KeyCode::PadBack, "back"},
};
// Indexed by distance from PadA, so the order must follow the enum: PadUp is 6 places on and gives
// "pad-dpup".
const char* const kPadNames[] = {"pad-a", "pad-b", "pad-x", "pad-y", "pad-leftshoulder", "pad-rightshoulder",
                                 "pad-dpup", "pad-dpdown", "pad-dpleft", "pad-dpright", "pad-start", "pad-back"};
// Compares the two lengths only; a wrong order would still compile.
static_assert(sizeof kPadNames / sizeof kPadNames[0] == sizeof kPadButtons / sizeof kPadButtons[0]);

std::string lowered(const char* name) {
    std::string lower(name);
    // tolower is undefined for most negative char values, hence the cast to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

const char* const kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
}  // namespace

const char* keyCodeName(KeyCode key) {
    for (const auto& k : kNamedKeys)
        if (k.key == key) return k.name;
    if (key >= KeyCode::A && key <= KeyCode::Z) return kLetters[static_cast<int>(key) - static_cast<int>(KeyCode::A)];
    if (key >= KeyCode::Num0 && key <= KeyCode::Num9)
        return kDigits[static_cast<int>(key) - static_cast<int>(KeyCode::Num0)];
    if (isPadButton(key)) return kPadNames[static_cast<int>(key) - static_cast<int>(KeyCode::PadA)];
    return "none";
}

KeyCode keyCodeFromName(const char* name) {
    if (!name) return KeyCode::None;
    const std::string lower = lowered(name);
    // An alias for reading only: keyCodeName answers "return" for this key.
    if (lower == "enter") return KeyCode::Return;
    for (const auto& k : kNamedKeys)
        if (lower == k.name) return k.key;
    // "c" is 2 past "a", so it becomes A + 2, which is C.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (lower[0] - 'a'));
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (lower[0] - '0'));
    return KeyCode::None;
}

bool isPadButton(KeyCode key) { return key >= KeyCode::PadA && key <= KeyCode::PadBack; }

// Matches the short names, not the "pad-" ones keyCodeName gives, so "pad-a" yields None.
KeyCode padButtonFromName(const char* name) {
    if (!name) return KeyCode::None;
    const std::string lower = lowered(name);
    for (const auto& k : kPadButtons)
        if (lower == k.name) return k.key;
    return KeyCode::None;
}

}  // namespace engine
