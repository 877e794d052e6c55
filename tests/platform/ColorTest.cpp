/*
 * Checks colour arithmetic, the sRGB and HSV conversions, the rounding to bytes, and the reading
 * and writing of HTML colour strings. Float colours may leave the range 0 to 1 and compare with a
 * small tolerance, while byte colours are clamped and compare exactly. The tests use this
 * difference: they compare as Color where float error is expected and go through Color32 where the
 * exact byte matters. Parsing is checked both for what it accepts and for leaving its output
 * untouched on failure.
 */
#include "platform/Color.h"

#include "tests/platform/MathPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ostra::Color;
using Ostra::Color32;
using Ostra::ColorUtility;

TEST(Color, ConstructionArithmeticAndEquality) {
    // Three components give an opaque colour, while a default-made one has alpha 0.
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color().a, 0.0f);
    Color c{0.2f, 0.4f, 0.6f, 0.8f};
    // Sums are not clamped: the blue and alpha here go beyond 1.
    EXPECT_EQ(c + c, Color(0.4f, 0.8f, 1.2f, 1.6f));
    EXPECT_EQ(c - c, Color::clear());
    EXPECT_EQ(c * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(c * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(0.5f * c, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(c / 2.0f, Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Equality allows for float error: a difference of 0.000004 still counts as equal, one of
    // 0.0001 does not. The EXPECT_EQ checks on Color in these tests rely on that tolerance.
    EXPECT_TRUE(c == Color(0.200004f, 0.4f, 0.6f, 0.8f));
    EXPECT_FALSE(c == Color(0.2001f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Lerp holds its factor within 0..1, so 3 gives the end colour. LerpUnclamped below goes on
    // past the end: twice the way from 0 to 0.5 is 1.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color(0.5f, 0.5f, 0.5f, 1), 2.0f), Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::red().grayscale(), 0.299f);
}

TEST(Color, LinearAndGammaUseSrgbAndKeepAlpha) {
    // The sRGB curve has two branches. 0.04 falls below the 0.04045 threshold and is simply
    // divided by 12.92, while 0.5 goes through the power function.
    Color c = Color(0.5f, 0.04f, 1.0f, 0.3f).linear();
    EXPECT_NEAR(c.r, 0.21404114f, 1e-6f);
    EXPECT_FLOAT_EQ(c.g, 0.04f / 12.92f);
    EXPECT_FLOAT_EQ(c.b, 1.0f);
    EXPECT_EQ(c.a, 0.3f);
    EXPECT_EQ(c.gamma(), Color(0.5f, 0.04f, 1.0f, 0.3f));
    EXPECT_EQ(Color(0.2f, 0.6f, 0.9f, 0.5f).gamma().linear(), Color(0.2f, 0.6f, 0.9f, 0.5f));
}

TEST(Color, HsvConversionsBothWays) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue is measured in turns, so 1/3 is green. For 0.5, 0.5, 0.8 the largest channel is the
    // value 0.8 and the smallest is 0.8 * (1 - 0.5) = 0.4, which gives (0.4, 0.8, 0.8). Greys and
    // black have no hue of their own, and both directions agree on 0.
    const std::vector<Case> cases = {
        {0, 1, 1, Color::red()},
        {1.0f / 3.0f, 1, 1, Color::green()},
        {2.0f / 3.0f, 1, 1, Color::blue()},
        {1.0f / 6.0f, 1, 1, Color(1, 1, 0)},
        {0.5f, 0.5f, 0.8f, Color(0.4f, 0.8f, 0.8f)},
        {5.0f / 6.0f, 1, 0.5f, Color(0.5f, 0, 0.5f)},
        {0, 0, 0.5f, Color(0.5f, 0.5f, 0.5f)},
        {0, 0, 0, Color::black()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb) << c.h << " " << c.s << " " << c.v;
        // Starting from -1, which is no valid result, shows up an output that was never written.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToString();
    }
    // Hue wraps: 1 and a hair below 0 are red again, not magenta.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red());
    // In float, 1 - 1e-9 rounds to exactly 1, so wrapping by adding 1 yields the upper end of the
    // range and not a hue just below it.
    EXPECT_EQ(Color::HSVToRGB(-1e-9f, 1, 1), Color::red());
}

TEST(Color, Color32RoundsToNearestAndClamps) {
    // 0.5 * 255 is 127.5 and rounds up to 128. The next line takes values just below and just
    // above half a step, which become 0 and 1, and clamps 2 and -1.
    EXPECT_EQ(Color32(Color(1, 0, 0.2f, 0.5f)), Color32(255, 0, 51, 128));
    EXPECT_EQ(Color32(Color(2, -1, 0.499f / 255.0f, 0.501f / 255.0f)), Color32(255, 0, 0, 1));
    Color back = Color32(255, 0, 51, 128);
    EXPECT_EQ(back, Color(1, 0, 0.2f, 128.0f / 255.0f));
    // Every byte must survive the trip to float and back, or colours would drift when converted
    // repeatedly.
    for (int i = 0; i < 256; ++i) {
        auto b = static_cast<std::uint8_t>(i);
        EXPECT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b));
    }
}

TEST(Color, ToStringAndHtmlStrings) {
    EXPECT_EQ(Color::red().ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color(0.12345f, 0.5f, 0.9999f, 0).ToString(), "RGBA(0.123, 0.500, 1.000, 0.000)");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color::red()), "FF0000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color::red()), "FF0000FF");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    // Out-of-range channels clamp to FF and 00 before being written; 0.2 becomes 51, which is hex
    // 33.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2, -1, 0.5f, 0.2f)), "FF008033");
    // 10 must be written as 0A: without the leading zero the digits after it would shift.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(10.0f / 255, 171.0f / 255, 205.0f / 255, 239.0f / 255)),
              "0AABCDEF");
}

TEST(Color, ParsesHtmlColours) {
    struct Case {
        std::string text;
        Color32 expected;
    };
    // Each digit of the short form is doubled, so "#F0a" reads as FF 00 AA, or 255, 0, 170.
    // Without alpha digits the colour is opaque. The name "green" means 128 here, unlike
    // Color::green(), and "lime" is the full 255.
    const std::vector<Case> cases = {
        {"#FF0000", {255, 0, 0, 255}},       {"#ff000080", {255, 0, 0, 128}},
        {"#F0a", {255, 0, 170, 255}},        {"#0aBcDe", {10, 188, 222, 255}},
        {"#00000000", {0, 0, 0, 0}},         {"red", {255, 0, 0, 255}},
        {"Red", {255, 0, 0, 255}},           {"cyan", {0, 255, 255, 255}},
        {"blue", {0, 0, 255, 255}},          {"darkblue", {0, 0, 160, 255}},
        {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
        {"yellow", {255, 255, 0, 255}},      {"lime", {0, 255, 0, 255}},
        {"fuchsia", {255, 0, 255, 255}},     {"white", {255, 255, 255, 255}},
        {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
        {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
        {"brown", {165, 42, 42, 255}},       {"maroon", {128, 0, 0, 255}},
        {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
        {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
        {"aqua", {0, 255, 255, 255}},        {"magenta", {255, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        Color parsed;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, parsed)) << c.text;
        EXPECT_EQ(Color32(parsed), c.expected) << c.text;
    }
}

TEST(Color, RejectsMalformedHtmlColoursAndLeavesOutputAlone) {
    // Several entries have the right length of seven and fail only on their characters: a sign, an
    // "0x" prefix, a blank or a NUL, which a general number parser might let through. The last
    // literal is split because "\0" followed directly by zeros would be read as one longer octal
    // escape.
    const std::vector<std::string> bad = {"",
                                          "#",
                                          "#12",
                                          "#1234",
                                          "#12345",
                                          "#1234567",
                                          "#123456789",
                                          "#GG0000",
                                          "FF0000",
                                          "#FF 000",
                                          "rouge",
                                          "red ",
                                          "#-10000",
                                          "#0x1234",
                                          std::string("#FF\0"
                                                      "000",
                                                      7)};
    for (const std::string& text : bad) {
        // Values unlike any default, so that a parser writing to its output before failing is
        // caught.
        Color parsed{0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, parsed)) << text;
        EXPECT_EQ(parsed, Color(0.1f, 0.2f, 0.3f, 0.4f)) << text;
    }
}

} // namespace
