#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/TextAnchor.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

class Font;
class Texture;

enum class TextClipping { Overflow = 0, Clip = 1 };

// What a control shows: text, an image or both, and a tooltip.
struct GUIContent {
    std::string text;
    std::shared_ptr<Texture> image;
    std::string tooltip;

    GUIContent() = default;
    GUIContent(std::string textValue) : text(std::move(textValue)) {}
    GUIContent(const char* textValue) : text(textValue) {}
    explicit GUIContent(std::shared_ptr<Texture> imageValue) : image(std::move(imageValue)) {}
    GUIContent(std::string textValue, std::shared_ptr<Texture> imageValue, std::string tooltipValue = "")
        : text(std::move(textValue)), image(std::move(imageValue)), tooltip(std::move(tooltipValue)) {}
};

// Space around or inside a rectangle.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    // The rectangle grown by the offset, or shrunk by it.
    Rect Add(const Rect& rect) const;
    Rect Remove(const Rect& rect) const;
};

struct GUIStyleState {
    std::shared_ptr<Texture> background;
    Color textColor = Color::black();
};

// How a control draws and measures its content.
class GUIStyle {
public:
    GUIStyle() = default;
    explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}

    std::string name;
    std::shared_ptr<Font> font; // none: the skin's font
    int fontSize = 0;           // 0: the font's own size
    GUIStyleState normal;
    GUIStyleState hover;
    GUIStyleState active;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;
    TextClipping clipping = TextClipping::Overflow;
    RectOffset padding;
    RectOffset margin;
    float fixedWidth = 0.0f;  // 0: measured
    float fixedHeight = 0.0f; // 0: measured

    // The size of the content on one line per line break, padding included.
    Vector2 CalcSize(const GUIContent& content) const;
    // The height at a width, word-wrapped when wordWrap is on.
    float CalcHeight(const GUIContent& content, float width) const;
    // Narrowest width (the longest word when wrapping) and the width without wrapping.
    void CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const;
    // The lines the text breaks into at a content width (rich-text tags removed).
    std::vector<std::string> WrapLines(const std::string& text, float contentWidth) const;

    int EffectiveFontSize() const;
    static GUIStyle& none();
};

// A set of styles: the built-in controls' and custom ones found by name.
class GUISkin : public Object {
public:
    GUISkin();

    std::string_view TypeName() const override { return "Ostra.GUISkin"; }

    std::shared_ptr<Font> font;
    GUIStyle box;
    GUIStyle label;
    GUIStyle button;
    GUIStyle window;
    std::vector<GUIStyle> customStyles;

    // A built-in or custom style by name; nullptr when there is none.
    GUIStyle* FindStyle(std::string_view styleName);
    // Like FindStyle, but a missing name logs a warning and gives an empty style.
    GUIStyle& GetStyle(std::string_view styleName);
};

} // namespace Ostra
