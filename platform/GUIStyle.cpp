/*
 * Measures the text and images of controls, breaks text into lines and holds the built-in set of
 * styles. The size methods drop rich-text tags when richText is on, split the text at line breaks,
 * multiply the number of lines by the line height for EffectiveFontSize and add the padding.
 * CalcHeight goes through WrapLines when wordWrap is on and through CalcSize otherwise. A style
 * with neither a size nor a font of its own takes both from GUI::skin, so its measurements depend
 * on the current skin.
 */
#include "platform/GUIStyle.h"

#include "platform/Debug.h"
#include "platform/Font.h"
#include "platform/GUI.h"
#include "platform/Texture.h"

#include <algorithm>
#include <array>

namespace Ostra {

namespace {

// Tags that style text without taking room: <b>, <i>, <color=...>, <size=...> and their ends.
std::string StripRichText(const std::string& text) {
    static constexpr std::array<std::string_view, 4> tags{"b", "i", "color", "size"};
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            // A '<' with no '>' after it is ordinary text, as in "a < b", and falls through to be
            // copied.
            if (close != std::string::npos) {
                std::string_view inner(text.data() + i + 1, close - i - 1);
                if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
                // Dropping a leading '/' and everything from '=' on leaves the bare name:
                // "</color>" gives "color" and "<size=20>" gives "size". A tag with another name,
                // such as "<x>", stays in the text.
                const std::string_view tag = inner.substr(0, inner.find('='));
                if (std::find(tags.begin(), tags.end(), tag) != tags.end()) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

// Gives one part more than there are separators, empty parts included: "" gives one empty part,
// and "a\n" split at '\n' gives "a" and "". Line counts taken from the result are therefore at
// least 1.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

} // namespace

Rect RectOffset::Add(const Rect& r) const {
    return {r.x - static_cast<float>(left), r.y - static_cast<float>(top),
            r.width + static_cast<float>(horizontal()), r.height + static_cast<float>(vertical())};
}

Rect RectOffset::Remove(const Rect& r) const {
    return {r.x + static_cast<float>(left), r.y + static_cast<float>(top),
            r.width - static_cast<float>(horizontal()), r.height - static_cast<float>(vertical())};
}

// The style's own size wins, then its font's, then the skin font's, and last that of a default
// Font. Zero and negative sizes count as unset.
int GUIStyle::EffectiveFontSize() const {
    if (fontSize > 0) return fontSize;
    if (font) return font->fontSize();
    const GUISkin& skin = GUI::skin();
    return skin.font ? skin.font->fontSize() : Font().fontSize();
}

std::vector<std::string> GUIStyle::WrapLines(const std::string& text, float contentWidth) const {
    const int size = EffectiveFontSize();
    std::vector<std::string> lines;
    // Tags go before the split, so they take no width and cannot be cut in two by a line break.
    for (const std::string& paragraph : Split(richText ? StripRichText(text) : text, '\n')) {
        std::string line;
        auto fits = [&](const std::string& candidate) {
            return Font::LineWidth(candidate, size) <= contentWidth;
        };
        for (const std::string& word : Split(paragraph, ' ')) {
            const std::string joined = line.empty() ? word : line + " " + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            // With room for five equally wide characters, "ab cdefgh" first keeps "ab", then finds
            // that the joined text does not fit and pushes "ab". The loop below fills "cdefg",
            // pushes it and leaves "h" as the start of the line that the next word may join.
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // A word wider than the line is broken between characters.
            for (char c : word) {
                // The test for an empty line lets one character through even if it is wider than
                // contentWidth; without it an empty line would be pushed first.
                if (!line.empty() && !fits(line + c)) {
                    lines.push_back(line);
                    line.clear();
                }
                line += c;
            }
        }
        // This also runs for an empty paragraph, so a blank line in the text keeps its height.
        lines.push_back(line);
    }
    return lines;
}

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    // An image without text is as big as the image.
    if (content.text.empty() && content.image) {
        Vector2 result(static_cast<float>(content.image->width() + padding.horizontal()),
                       static_cast<float>(content.image->height() + padding.vertical()));
        if (fixedWidth > 0.0f) result.x = fixedWidth;
        if (fixedHeight > 0.0f) result.y = fixedHeight;
        return result;
    }
    const int size = EffectiveFontSize();
    const auto lines = Split(richText ? StripRichText(content.text) : content.text, '\n');
    float width = 0.0f;
    for (const std::string& line : lines)
        width = std::max(width, Font::LineWidth(line, size));
    Vector2 result(width + static_cast<float>(padding.horizontal()),
                   Font::LineHeight(size) * static_cast<float>(lines.size()) +
                       static_cast<float>(padding.vertical()));
    // A fixed size replaces the measured one together with its padding.
    if (fixedWidth > 0.0f) result.x = fixedWidth;
    if (fixedHeight > 0.0f) result.y = fixedHeight;
    return result;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (fixedHeight > 0.0f) return fixedHeight;
    if (!wordWrap) return CalcSize(content).y;
    // Padding comes off the width before wrapping, since the text only has the inner width to use.
    const auto lines = WrapLines(content.text, width - static_cast<float>(padding.horizontal()));
    return Font::LineHeight(EffectiveFontSize()) * static_cast<float>(lines.size()) +
           static_cast<float>(padding.vertical());
}

void GUIStyle::CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const {
    maxWidth = CalcSize(content).x;
    minWidth = maxWidth;
    // A style with a fixed width or without wrapping cannot get narrower, so both limits stay
    // equal.
    if (fixedWidth > 0.0f || !wordWrap) return;
    const int size = EffectiveFontSize();
    float widest = 0.0f;
    for (const std::string& paragraph : Split(richText ? StripRichText(content.text) : content.text, '\n'))
        for (const std::string& word : Split(paragraph, ' '))
            widest = std::max(widest, Font::LineWidth(word, size));
    minWidth = widest + static_cast<float>(padding.horizontal());
}

GUIStyle& GUIStyle::none() {
    // Handed out as a fallback; reset so a caller's changes do not stick.
    static GUIStyle empty;
    // There is one shared object, so this also resets the style behind any reference returned
    // earlier.
    empty = GUIStyle();
    return empty;
}

GUISkin::GUISkin() : Object("Default Skin"), box("box"), label("label"), button("button"), window("window") {
    const RectOffset controlPadding{6, 6, 3, 3};
    const RectOffset controlMargin{4, 4, 4, 4};
    box.padding = controlPadding;
    box.margin = controlMargin;
    box.alignment = TextAnchor::UpperCenter;
    box.normal.textColor = Color::white();
    label.padding = {2, 2, 1, 2};
    label.margin = controlMargin;
    label.wordWrap = true;
    label.normal.textColor = Color::white();
    button.padding = controlPadding;
    button.margin = controlMargin;
    button.alignment = TextAnchor::MiddleCenter;
    button.normal.textColor = Color::white();
    window.padding = {8, 8, 18, 8};
    window.alignment = TextAnchor::UpperCenter;
    window.normal.textColor = Color::white();
}

GUIStyle* GUISkin::FindStyle(std::string_view styleName) {
    for (GUIStyle* s : {&box, &label, &button, &window})
        if (s->name == styleName) return s;
    // Built-in styles are searched first, so a custom style named "box" is not found while the
    // built-in one has that name. The pointer goes into customStyles and is lost when that vector
    // reallocates.
    for (GUIStyle& s : customStyles)
        if (s.name == styleName) return &s;
    return nullptr;
}

GUIStyle& GUISkin::GetStyle(std::string_view styleName) {
    if (GUIStyle* s = FindStyle(styleName)) return *s;
    Debug::LogWarning("The skin '" + name() + "' has no style '" + std::string(styleName) + "'.", this);
    return GUIStyle::none();
}

} // namespace Ostra
