#pragma once

#include <string_view>

namespace Ostra {

// Keys and mouse buttons by code. Printable keys carry their character in KeyCodeCharacter.
enum class KeyCode {
    None,
    Backspace,
    Delete,
    Tab,
    Clear,
    Return,
    Pause,
    Escape,
    Space,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod,
    KeypadDivide,
    KeypadMultiply,
    KeypadMinus,
    KeypadPlus,
    KeypadEnter,
    KeypadEquals,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    Backslash,
    Semicolon,
    Quote,
    LeftBracket,
    RightBracket,
    BackQuote,
    CapsLock,
    RightShift,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
    Mouse0,
    Mouse1,
    Mouse2,
};

// "Alpha1", "Keypad1", "Return"...; "None" for an unknown value.
std::string_view KeyCodeName(KeyCode code);
// KeyCode::None when the name is not a key name (case-sensitive).
KeyCode KeyCodeFromName(std::string_view name);
// The character the key types without shift (with shift when `shifted`); 0 when it types none.
char KeyCodeCharacter(KeyCode code, bool shifted = false);

} // namespace Ostra
