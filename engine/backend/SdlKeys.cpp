/*
 * Maps SDL key codes to engine key codes: letters and digits by arithmetic, the other keys through
 * a switch.
 */
#include "engine/backend/SdlKeys.h"

namespace engine {

KeyCode keyCodeFromSdl(SDL_Keycode key) {
    // Relies on KeyCode listing A to Z in unbroken order, as SDL does: SDLK_d is 3 past SDLK_a, so
    // it becomes A + 3. The digits below need the same from Num0.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_F11: return KeyCode::F11;
        default: return KeyCode::None;
    }
}

}  // namespace engine
