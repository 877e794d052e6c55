/*
 * Measures text by arithmetic on the font size alone and asks no real typeface; LineWidth adds up
 * Advance over the characters, and a font size that is not positive is logged and replaced by the
 * default.
 */
#include "platform/Font.h"

#include "platform/Debug.h"

namespace Ostra {

Font::Font(std::string name, int fontSize) : Object(std::move(name)) {
    SetFontSize(fontSize);
}

void Font::SetFontSize(int value) {
    if (value <= 0) {
        Debug::LogError("Font size " + std::to_string(value) + " is not positive; " +
                            std::to_string(defaultFontSize) + " is used.",
                        this);
        value = defaultFontSize;
    }
    defaultSize = value;
}

float Font::Advance(char character, int size) {
    // Control characters take no room.
    if (static_cast<unsigned char>(character) < 32) return 0.0f;
    return 0.5f * static_cast<float>(size);
}

float Font::LineHeight(int size) {
    return 1.25f * static_cast<float>(size);
}

// At size 16, "ab" is 8 + 8 = 16 wide.
float Font::LineWidth(std::string_view text, int size) {
    float width = 0.0f;
    for (char c : text)
        width += Advance(c, size);
    return width;
}

} // namespace Ostra
