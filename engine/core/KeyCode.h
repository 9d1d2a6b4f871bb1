#pragma once

namespace engine {

/// Keys the game reacts to. Letters and digits are contiguous.
enum class KeyCode {
    None,
    Escape,
    Back,
    Backspace,
    Return,
    Space,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F11,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    // Game-controller buttons in the standard layout (A bottom, B right, X
    // left, Y top); the left stick pushed past its dead zone reads as the d-pad.
    PadA, PadB, PadX, PadY, PadLeftShoulder, PadRightShoulder, PadUp, PadDown, PadLeft, PadRight, PadStart, PadBack,
};

/// True for the game-controller codes (PadA … PadBack).
bool isPadButton(KeyCode key);
/// A controller button by its script name ("a", "b", "x", "y", "leftshoulder",
/// "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "start", "back"),
/// case-insensitive; KeyCode::None when unknown.
KeyCode padButtonFromName(const char* name);

/// Key name as used by input scripts ("escape", "back", "return", "a", "f11" …; "pad-a" … for controller buttons).
const char* keyCodeName(KeyCode key);
/// Inverse of keyCodeName (case-insensitive) for keyboard keys; KeyCode::None when unknown or a controller button.
KeyCode keyCodeFromName(const char* name);

}  // namespace engine
