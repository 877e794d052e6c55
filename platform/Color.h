#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Ostra {

// Linear RGBA with float components, normally 0..1 (HDR values may exceed 1).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The engine's yellow is slightly warm, (255, 235, 4) in bytes.
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // sRGB transfer applied to r, g and b; alpha unchanged.
    Color linear() const;
    Color gamma() const;
    // Perceived brightness of the colour.
    float grayscale() const;
    // "RGBA(1.000, 0.000, 0.000, 1.000)"
    std::string ToString() const;

    static Color Lerp(Color a, Color b, float t);
    static Color LerpUnclamped(Color a, Color b, float t);
    // Hue, saturation and value in 0..1; alpha 1.
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color x, float d) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
}
constexpr Color operator*(float d, Color x) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
}
constexpr Color operator/(Color x, float d) {
    return {x.r / d, x.g / d, x.b / d, x.a / d};
}
// Equal as four-component vectors: squared distance below 1e-10.
bool operator==(Color x, Color y);

// 8-bit RGBA.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Clamped to 0..1 and rounded to the nearest byte.
    explicit Color32(Color c);
    // Exact: each byte / 255.
    operator Color() const;

    bool operator==(const Color32&) const = default;
};

class ColorUtility {
public:
    ColorUtility() = delete;

    // "#RRGGBB", "#RRGGBBAA", "#RGB" (hex digits of either case) or a colour name. False, and
    // `color` untouched, when the text is none of these.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    // "FF0000"
    static std::string ToHtmlStringRGB(Color color);
    // "FF0000FF"
    static std::string ToHtmlStringRGBA(Color color);
};

} // namespace Ostra
