/*
 * Answers questions about keys from a single constant table: a code's name, the code for a name,
 * and the character a key types with or without shift. Lookups by code go through Find, which uses
 * the code as an index and gives null for values outside the table. That only works while the rows
 * follow the order of the enum, which is checked at compile time. Lookups by name scan the table
 * instead. Nothing here changes at run time.
 */
#include "platform/KeyCode.h"

#include <array>

namespace Ostra {

namespace {

// One row of the table. The two characters are 0 for keys that type nothing, and equal for keys on
// which shift makes no difference.
struct KeyInfo {
    KeyCode code;
    std::string_view name;
    char plain;
    char shifted;
};

// Row positions matter: a new key needs its row at the same place as its enumerator. Shifted
// characters follow the US layout, such as '@' on 2 and '"' on the quote key. Keypad keys type the
// same character either way, and both Return and KeypadEnter type '\n'. Backspace types '\b' while
// Delete types nothing.
constexpr std::array keys{
    KeyInfo{KeyCode::None, "None", 0, 0},
    KeyInfo{KeyCode::Backspace, "Backspace", '\b', '\b'},
    KeyInfo{KeyCode::Delete, "Delete", 0, 0},
    KeyInfo{KeyCode::Tab, "Tab", '\t', '\t'},
    KeyInfo{KeyCode::Clear, "Clear", 0, 0},
    KeyInfo{KeyCode::Return, "Return", '\n', '\n'},
    KeyInfo{KeyCode::Pause, "Pause", 0, 0},
    KeyInfo{KeyCode::Escape, "Escape", 0, 0},
    KeyInfo{KeyCode::Space, "Space", ' ', ' '},
    KeyInfo{KeyCode::Alpha0, "Alpha0", '0', ')'},
    KeyInfo{KeyCode::Alpha1, "Alpha1", '1', '!'},
    KeyInfo{KeyCode::Alpha2, "Alpha2", '2', '@'},
    KeyInfo{KeyCode::Alpha3, "Alpha3", '3', '#'},
    KeyInfo{KeyCode::Alpha4, "Alpha4", '4', '$'},
    KeyInfo{KeyCode::Alpha5, "Alpha5", '5', '%'},
    KeyInfo{KeyCode::Alpha6, "Alpha6", '6', '^'},
    KeyInfo{KeyCode::Alpha7, "Alpha7", '7', '&'},
    KeyInfo{KeyCode::Alpha8, "Alpha8", '8', '*'},
    KeyInfo{KeyCode::Alpha9, "Alpha9", '9', '('},
    KeyInfo{KeyCode::A, "A", 'a', 'A'},
    KeyInfo{KeyCode::B, "B", 'b', 'B'},
    KeyInfo{KeyCode::C, "C", 'c', 'C'},
    KeyInfo{KeyCode::D, "D", 'd', 'D'},
    KeyInfo{KeyCode::E, "E", 'e', 'E'},
    KeyInfo{KeyCode::F, "F", 'f', 'F'},
    KeyInfo{KeyCode::G, "G", 'g', 'G'},
    KeyInfo{KeyCode::H, "H", 'h', 'H'},
    KeyInfo{KeyCode::I, "I", 'i', 'I'},
    KeyInfo{KeyCode::J, "J", 'j', 'J'},
    KeyInfo{KeyCode::K, "K", 'k', 'K'},
    KeyInfo{KeyCode::L, "L", 'l', 'L'},
    KeyInfo{KeyCode::M, "M", 'm', 'M'},
    KeyInfo{KeyCode::N, "N", 'n', 'N'},
    KeyInfo{KeyCode::O, "O", 'o', 'O'},
    KeyInfo{KeyCode::P, "P", 'p', 'P'},
    KeyInfo{KeyCode::Q, "Q", 'q', 'Q'},
    KeyInfo{KeyCode::R, "R", 'r', 'R'},
    KeyInfo{KeyCode::S, "S", 's', 'S'},
    KeyInfo{KeyCode::T, "T", 't', 'T'},
    KeyInfo{KeyCode::U, "U", 'u', 'U'},
    KeyInfo{KeyCode::V, "V", 'v', 'V'},
    KeyInfo{KeyCode::W, "W", 'w', 'W'},
    KeyInfo{KeyCode::X, "X", 'x', 'X'},
    KeyInfo{KeyCode::Y, "Y", 'y', 'Y'},
    KeyInfo{KeyCode::Z, "Z", 'z', 'Z'},
    KeyInfo{KeyCode::Keypad0, "Keypad0", '0', '0'},
    KeyInfo{KeyCode::Keypad1, "Keypad1", '1', '1'},
    KeyInfo{KeyCode::Keypad2, "Keypad2", '2', '2'},
    KeyInfo{KeyCode::Keypad3, "Keypad3", '3', '3'},
    KeyInfo{KeyCode::Keypad4, "Keypad4", '4', '4'},
    KeyInfo{KeyCode::Keypad5, "Keypad5", '5', '5'},
    KeyInfo{KeyCode::Keypad6, "Keypad6", '6', '6'},
    KeyInfo{KeyCode::Keypad7, "Keypad7", '7', '7'},
    KeyInfo{KeyCode::Keypad8, "Keypad8", '8', '8'},
    KeyInfo{KeyCode::Keypad9, "Keypad9", '9', '9'},
    KeyInfo{KeyCode::KeypadPeriod, "KeypadPeriod", '.', '.'},
    KeyInfo{KeyCode::KeypadDivide, "KeypadDivide", '/', '/'},
    KeyInfo{KeyCode::KeypadMultiply, "KeypadMultiply", '*', '*'},
    KeyInfo{KeyCode::KeypadMinus, "KeypadMinus", '-', '-'},
    KeyInfo{KeyCode::KeypadPlus, "KeypadPlus", '+', '+'},
    KeyInfo{KeyCode::KeypadEnter, "KeypadEnter", '\n', '\n'},
    KeyInfo{KeyCode::KeypadEquals, "KeypadEquals", '=', '='},
    KeyInfo{KeyCode::UpArrow, "UpArrow", 0, 0},
    KeyInfo{KeyCode::DownArrow, "DownArrow", 0, 0},
    KeyInfo{KeyCode::RightArrow, "RightArrow", 0, 0},
    KeyInfo{KeyCode::LeftArrow, "LeftArrow", 0, 0},
    KeyInfo{KeyCode::Insert, "Insert", 0, 0},
    KeyInfo{KeyCode::Home, "Home", 0, 0},
    KeyInfo{KeyCode::End, "End", 0, 0},
    KeyInfo{KeyCode::PageUp, "PageUp", 0, 0},
    KeyInfo{KeyCode::PageDown, "PageDown", 0, 0},
    KeyInfo{KeyCode::F1, "F1", 0, 0},
    KeyInfo{KeyCode::F2, "F2", 0, 0},
    KeyInfo{KeyCode::F3, "F3", 0, 0},
    KeyInfo{KeyCode::F4, "F4", 0, 0},
    KeyInfo{KeyCode::F5, "F5", 0, 0},
    KeyInfo{KeyCode::F6, "F6", 0, 0},
    KeyInfo{KeyCode::F7, "F7", 0, 0},
    KeyInfo{KeyCode::F8, "F8", 0, 0},
    KeyInfo{KeyCode::F9, "F9", 0, 0},
    KeyInfo{KeyCode::F10, "F10", 0, 0},
    KeyInfo{KeyCode::F11, "F11", 0, 0},
    KeyInfo{KeyCode::F12, "F12", 0, 0},
    KeyInfo{KeyCode::Minus, "Minus", '-', '_'},
    KeyInfo{KeyCode::Equals, "Equals", '=', '+'},
    KeyInfo{KeyCode::Comma, "Comma", ',', '<'},
    KeyInfo{KeyCode::Period, "Period", '.', '>'},
    KeyInfo{KeyCode::Slash, "Slash", '/', '?'},
    KeyInfo{KeyCode::Backslash, "Backslash", '\\', '|'},
    KeyInfo{KeyCode::Semicolon, "Semicolon", ';', ':'},
    KeyInfo{KeyCode::Quote, "Quote", '\'', '"'},
    KeyInfo{KeyCode::LeftBracket, "LeftBracket", '[', '{'},
    KeyInfo{KeyCode::RightBracket, "RightBracket", ']', '}'},
    KeyInfo{KeyCode::BackQuote, "BackQuote", '`', '~'},
    KeyInfo{KeyCode::CapsLock, "CapsLock", 0, 0},
    KeyInfo{KeyCode::RightShift, "RightShift", 0, 0},
    KeyInfo{KeyCode::LeftShift, "LeftShift", 0, 0},
    KeyInfo{KeyCode::RightControl, "RightControl", 0, 0},
    KeyInfo{KeyCode::LeftControl, "LeftControl", 0, 0},
    KeyInfo{KeyCode::RightAlt, "RightAlt", 0, 0},
    KeyInfo{KeyCode::LeftAlt, "LeftAlt", 0, 0},
    KeyInfo{KeyCode::Mouse0, "Mouse0", 0, 0},
    KeyInfo{KeyCode::Mouse1, "Mouse1", 0, 0},
    KeyInfo{KeyCode::Mouse2, "Mouse2", 0, 0},
};

// The table is in enum order, so a code indexes it directly.
constexpr bool TableInEnumOrder() {
    // Compares each row's code with its position: Space, for example, has the value 8 and must be
    // row 8. It covers the rows and not the enumerators, so a code added after Mouse2 needs a row
    // as well, or Find treats it as unknown.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (static_cast<std::size_t>(keys[i].code) != i) return false;
    return true;
}
// Two swapped rows, or one missing from the middle, stop the build here instead of giving wrong
// names at run time.
static_assert(TableInEnumOrder());

// The cast to an unsigned type turns a negative code into a very large index, so the single
// comparison rejects values on both sides of the table.
const KeyInfo* Find(KeyCode code) {
    const auto index = static_cast<std::size_t>(code);
    return index < keys.size() ? &keys[index] : nullptr;
}

} // namespace

// The view refers to a string literal in the table, so it stays valid for the whole run. Row 0 is
// None, which supplies the name for unknown codes.
std::string_view KeyCodeName(KeyCode code) {
    const KeyInfo* info = Find(code);
    return info ? info->name : keys[0].name;
}

// Names in the table are unique, so this reverses KeyCodeName for each listed key. The name "None"
// gives the same result as an unknown name, so callers cannot tell the two apart from the result
// alone.
KeyCode KeyCodeFromName(std::string_view name) {
    for (const KeyInfo& k : keys)
        if (k.name == name) return k.code;
    return KeyCode::None;
}

// Alpha2 gives '2', or '@' when shifted. Only the flag counts: caps lock is not considered here. A
// result of 0 can mean an unknown code or a known key that types nothing, such as F1.
char KeyCodeCharacter(KeyCode code, bool shifted) {
    const KeyInfo* info = Find(code);
    if (!info) return 0;
    return shifted ? info->shifted : info->plain;
}

} // namespace Ostra
