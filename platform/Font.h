#pragma once

#include "platform/Object.h"

#include <string>
#include <string_view>

namespace Ostra {

// A font with fixed metrics: every glyph advances half the font size, a line is 1.25 sizes high.
class Font : public Object {
public:
    static constexpr int defaultFontSize = 16;

    explicit Font(std::string name = "Default", int fontSize = defaultFontSize);

    std::string_view TypeName() const override { return "Ostra.Font"; }

    // The size used when a style or text asks for size 0.
    int fontSize() const { return defaultSize; }
    void SetFontSize(int value);

    static float Advance(char character, int size);
    static float LineHeight(int size);
    // Width of one line of text (no line breaks are looked at).
    static float LineWidth(std::string_view text, int size);

private:
    int defaultSize = defaultFontSize;
};

} // namespace Ostra
