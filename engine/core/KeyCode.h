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
};

/// Key name as used by input scripts ("escape", "back", "return", "a", "f11" …).
const char* keyCodeName(KeyCode key);
/// Inverse of keyCodeName (case-insensitive); KeyCode::None when unknown.
KeyCode keyCodeFromName(const char* name);

}  // namespace engine
