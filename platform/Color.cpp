/*
 * Converts colours between float components, bytes, HSV, linear and gamma space, and HTML text.
 * Color32 is the bridge to text: parsing fills bytes that then become floats, and printing rounds
 * and clamps floats to bytes first. The file-local helpers handle single digits, bytes and names,
 * and the public functions combine them. Nothing here keeps state between calls.
 */
#include "platform/Color.h"

#include "platform/Mathf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Ostra {

namespace {

// Clamping comes first so that the cast cannot wrap: 1.5 gives 255, -0.2 gives 0 and 0.2 gives 51.
std::uint8_t ToByte(float component) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(component) * 255.0f));
}

void AppendFixed3(std::string& out, float value) {
    // The longest finite float needs a sign, 39 digits, a point and 3 decimals, 44 characters in
    // all, so it fits. std::to_chars ignores the locale, which keeps the decimal point a point.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    out.append(buffer, result.ptr);
}

void AppendHexByte(std::string& out, std::uint8_t value) {
    constexpr char digits[] = "0123456789ABCDEF";
    // The high half goes first: 165 is written as A5.
    out += digits[value >> 4];
    out += digits[value & 0x0F];
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// Names must be lower case, because NameEquals folds only the text it is given. The count must
// match the list: a spare entry would have an empty name, and empty text would then match it.
constexpr std::array<NamedColor, 22> NamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

// Colour names as in HTML: ASCII letters, any case.
bool NameEquals(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerName[i]) return false;
    }
    return true;
}

// Takes the digits without the '#'. On failure out is not written.
bool ParseHex(std::string_view digits, Color32& out) {
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return false;
    std::array<int, 8> values{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) return false;
    }
    auto pair = [&](std::size_t i) { return static_cast<std::uint8_t>(values[i] * 16 + values[i + 1]); };
    // Times 17 repeats the digit, as d * 16 + d: F80 reads as FF8800, which is 255, 136, 0.
    auto single = [&](std::size_t i) { return static_cast<std::uint8_t>(values[i] * 17); };
    if (digits.size() == 3)
        out = {single(0), single(1), single(2), 255};
    else if (digits.size() == 6)
        out = {pair(0), pair(2), pair(4), 255};
    else
        out = {pair(0), pair(2), pair(4), pair(6)};
    return true;
}

} // namespace

// Alpha is coverage rather than light, so both conversions pass it through unchanged.
Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

// The weights add up to 1, so white stays 1 and a grey keeps its value.
float Color::grayscale() const {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

std::string Color::ToString() const {
    std::string out = "RGBA(";
    AppendFixed3(out, r);
    out += ", ";
    AppendFixed3(out, g);
    out += ", ";
    AppendFixed3(out, b);
    out += ", ";
    AppendFixed3(out, a);
    out += ")";
    return out;
}

Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color a, Color b, float t) {
    return a + (b - a) * t;
}

// Hue counts in whole turns, and only its fraction matters: 1.25 and -0.75 both act as 0.25. With
// s and v at 1, that scales to 1.5, so sector 1 and f 0.5; q is then 0.5 and p is 0, giving (0.5,
// 1, 0).
Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    float scaled = (h - std::floor(h)) * 6.0f;
    int sector = Mathf::FloorToInt(scaled);
    float f = scaled - static_cast<float>(sector);
    // A hue a hair below a whole number wraps to exactly 6 after rounding: that is red again.
    sector %= 6;
    // In each sector one channel holds v and one holds the low value p, while the third falls
    // along q or rises along t.
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

// Inverse of HSVToRGB: for (0.5, 1, 0) green is the largest, so the sector is (0 - 0.5) / 1 + 2 =
// 1.5 and the hue 0.25.
void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float max = std::max({rgb.r, rgb.g, rgb.b});
    float min = std::min({rgb.r, rgb.g, rgb.b});
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // A grey has no hue; 0 is reported, and the divisions by delta below are avoided.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    // Exact comparison works because max is a copy of one of the three channels.
    if (max == rgb.r)
        sector = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        sector = (rgb.b - rgb.r) / delta + 2.0f;
    else
        sector = (rgb.r - rgb.g) / delta + 4.0f;
    h = sector / 6.0f;
    // When red is largest and blue exceeds green the sector is negative: (1, 0, 0.5) gives -0.5,
    // which wraps to a hue of about 0.917.
    if (h < 0.0f) h += 1.0f;
}

// Colours closer than about 0.00001 count as equal, while one byte step, about 0.0039, does not.
// Such equality is not transitive, so it does not suit hashing or sorted keys.
bool operator==(Color x, Color y) {
    Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32::operator Color() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// The leading '#' chooses the hex form; "FF0000" without it is looked up as a name and fails. The
// caller's colour is written only on success.
bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    Color32 parsed;
    if (!text.empty() && text.front() == '#') {
        if (!ParseHex(text.substr(1), parsed)) return false;
        color = parsed;
        return true;
    }
    for (const NamedColor& named : NamedColors) {
        if (NameEquals(text, named.name)) {
            color = named.value;
            return true;
        }
    }
    return false;
}

// The text has no '#', so add one before giving it back to TryParseHtmlString.
std::string ColorUtility::ToHtmlStringRGB(Color color) {
    Color32 c(color);
    std::string out;
    AppendHexByte(out, c.r);
    AppendHexByte(out, c.g);
    AppendHexByte(out, c.b);
    return out;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    Color32 c(color);
    std::string out = ToHtmlStringRGB(color);
    AppendHexByte(out, c.a);
    return out;
}

} // namespace Ostra
