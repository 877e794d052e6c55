/*
 * Checks the text helpers of StringUtil against fixed expectations: number to text and back,
 * booleans, splitting, trimming, searching, case mapping and UTF-8 conversion. Most tests walk a
 * table of cases and stream the input into the failure message, so a broken row can be told from
 * its neighbours. Text is written as raw UTF-8 bytes, which lets the tables hold invalid sequences
 * as well. The formatting and parsing halves depend on each other: the read-back tests print a
 * number, parse the text and compare bits.
 */
#include "platform/StringUtil.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Ostra::StringUtil;

constexpr float floatInf = std::numeric_limits<float>::infinity();
constexpr double doubleInf = std::numeric_limits<double>::infinity();

// Pins the layout of printed floats. The digits are the fewest that still identify the value, so a
// third prints as 0.33333334. Plain notation covers 0.0001 and the fifteen-digit 123456790000000,
// while 1e-05 and 1e15 switch to an exponent with a sign and at least two digits. Negative zero
// keeps its sign, but NaN prints the same whichever sign it has.
TEST(StringUtilFormat, FloatTexts) {
    struct Case {
        float value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {100.0f, "100"},
        {0.5f, "0.5"},
        {-2.25f, "-2.25"},
        {1e-05f, "1E-05"},
        {0.0001f, "0.0001"},
        {1.5e20f, "1.5E+20"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {123456789012345.0f, "123456790000000"}, // shortest digits, padded
        {1e15f, "1E+15"},
        {FLT_MAX, "3.4028235E+38"},
        {FLT_MIN, "1.1754944E-38"},
        {FLT_TRUE_MIN, "1E-45"},
        {-1.25e-7f, "-1.25E-07"},
        {floatInf, "Infinity"},
        {-floatInf, "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtil::FloatToString(c.value), c.text) << c.text;
}

// Doubles follow the float layout with more digits: 0.1 + 0.2 needs all seventeen to differ from
// 0.3, and 123456789012345 prints whole where the float version rounds after eight. Exponents grow
// to three digits when needed, as in 1E+100.
TEST(StringUtilFormat, DoubleTexts) {
    struct Case {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {100.0, "100"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-05, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1e100, "1E+100"},
        {5e-324, "5E-324"},
        {DBL_MAX, "1.7976931348623157E+308"},
        {-0.0, "-0"},
        {-doubleInf, "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtil::DoubleToString(c.value), c.text) << c.text;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    EXPECT_EQ(StringUtil::IntToString(-2147483647 - 1), "-2147483648");
}

// Every float printed must read back to the same bits.
TEST(StringUtilFormat, FloatTextsReadBackExactly) {
    // These are the places where shortest-digit printing is most easily wrong: the largest finite
    // value, both sides of the border between normal and subnormal numbers, and the two neighbours
    // of 1, where the spacing below is half the spacing above.
    std::vector<float> samples = {1.0f / 3.0f,
                                  2.0f / 3.0f,
                                  FLT_MAX,
                                  FLT_MIN,
                                  FLT_TRUE_MIN,
                                  FLT_EPSILON,
                                  std::nextafter(FLT_MAX, 0.0f),
                                  std::nextafter(FLT_MIN, 0.0f),
                                  std::nextafter(1.0f, 2.0f),
                                  std::nextafter(1.0f, 0.0f),
                                  0.0f,
                                  -0.0f};
    // Runs over the powers of ten a float can hold, from 1E-45, which rounds to the smallest
    // subnormal, to 1E38, just under FLT_MAX. The parsed value and the result of pow are both
    // added because they may differ in the last bit.
    for (int e = -45; e <= 38; ++e) {
        samples.push_back(StringUtil::ParseFloat("1E" + std::to_string(e), 0.0f));
        samples.push_back(std::pow(10.0f, static_cast<float>(e)));
    }
    // Bit patterns from 1 up to 0x00800000 have a zero exponent field, so they are the positive
    // subnormals. A step of 997 takes about 8,400 of them instead of all eight million.
    for (std::uint32_t bits = 1; bits < 0x00800000u; bits += 997)
        samples.push_back(std::bit_cast<float>(bits));
    // The seed is fixed and the sequence of mt19937 is set by the standard, so a failing value
    // turns up again on the next run.
    std::mt19937 generator(12345);
    for (int i = 0; i < 200000; ++i) {
        // Random bits rather than random values spread the samples over all exponents and both
        // signs; a uniform range would hardly touch the tiny numbers.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(generator()));
        // NaN has many bit patterns but a single text, so it could not pass the bit comparison
        // below. The infinities are left to the tables.
        if (std::isfinite(f)) samples.push_back(f);
    }
    for (float f : samples) {
        const std::string text = StringUtil::FloatToString(f);
        float back = 0.0f;
        // ASSERT ends the test at the first bad sample; EXPECT could print a message for each of
        // some two hundred thousand.
        ASSERT_TRUE(StringUtil::TryParseFloat(text, back)) << text;
        // Bits are compared because == treats 0.0 and -0.0 as equal and would hide a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << text;
    }
}

// Same round trip for doubles, with 64-bit patterns from the 64-bit generator. The fixed samples
// include 5e-324, the smallest subnormal, and negative zero, which again needs the comparison by
// bits.
TEST(StringUtilFormat, DoubleTextsReadBackExactly) {
    std::vector<double> samples = {1.0 / 3.0, DBL_MAX, DBL_MIN, 5e-324, DBL_EPSILON, 0.1, -0.0};
    std::mt19937_64 generator(6789);
    for (int i = 0; i < 100000; ++i) {
        const double d = std::bit_cast<double>(static_cast<std::uint64_t>(generator()));
        if (std::isfinite(d)) samples.push_back(d);
    }
    for (double d : samples) {
        const std::string text = StringUtil::DoubleToString(d);
        double back = 0.0;
        ASSERT_TRUE(StringUtil::TryParseDouble(text, back)) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d)) << text;
    }
}

// An integer may have ASCII blanks around it, one sign and leading zeros. All the rest must be
// digits, so a fraction, a hex prefix, a second sign or trailing letters fail the whole text
// instead of yielding the part that was readable. One step beyond either int limit fails too;
// nothing is clamped or wrapped.
TEST(StringUtilParse, Integers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The non-breaking space row is written as two literals because a hex escape swallows every
    // hex digit after it: joined, the 5 would become part of the escape.
    const std::vector<Case> cases = {
        {"42", true, 42},
        {"-17", true, -17},
        {"+8", true, 8},
        {" \t 12 \r\n", true, 12},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"+-3", false, 0},
        {"--3", false, 0},
        {"12abc", false, 0},
        {"1 2", false, 0},
        {"1.5", false, 0},
        {"0x10", false, 0},
        {"\xC2\xA0"
         "5",
         false, 0}, // non-breaking space is not an ASCII blank
    };
    for (const auto& c : cases) {
        // No row expects -99, so finding it afterwards proves that a failed parse left the output
        // alone. ParseInt gets the same number as its default and must agree with TryParseInt on
        // each row.
        int out = -99;
        EXPECT_EQ(StringUtil::TryParseInt(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : -99) << c.text;
        EXPECT_EQ(StringUtil::ParseInt(c.text, -99), c.ok ? c.value : -99) << c.text;
    }
    EXPECT_EQ(StringUtil::ParseLong("9223372036854775807", 0), INT64_MAX);
    EXPECT_EQ(StringUtil::ParseLong("-9223372036854775808", 0), INT64_MIN);
    // One past the largest 64-bit value gives the default 5, not the limit.
    EXPECT_EQ(StringUtil::ParseLong("9223372036854775808", 5), 5);
    // 4294967296 is 2 to the power 32; cut to 32 bits anywhere on the way it would come out as 0.
    EXPECT_EQ(StringUtil::ParseLong("4294967296", 0), 4294967296LL);
}

// Unlike integers, a number out of range still parses: 1e400 becomes infinity and 1e-400 becomes
// zero, both reported as success. Digits may be missing on one side of the point but not on both,
// and an exponent needs digits before and after its e. The word Infinity is accepted, while the
// short inf, hex floats and a NaN with a payload are refused.
TEST(StringUtilParse, Floats) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const std::vector<Case> cases = {
        {"1.5", true, 1.5},
        {"-2.25", true, -2.25},
        {"+0.5", true, 0.5},
        {"1E-05", true, 1e-05},
        {"1e5", true, 1e5},
        {"2.5e+3", true, 2500.0},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"  7  ", true, 7.0},
        {"Infinity", true, doubleInf},
        {"-Infinity", true, -doubleInf},
        {"infinity", true, doubleInf},
        {"1e400", true, doubleInf},
        {"-1e400", true, -doubleInf},
        {"1e-400", true, 0.0},
        {"", false, 0},
        {".", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1.5x", false, 0},
        {"1,5", false, 0},
        {"inf", false, 0},
        {"nan(123)", false, 0},
        {"--1", false, 0},
        {"0x1p3", false, 0},
        {"1 .5", false, 0},
    };
    for (const auto& c : cases) {
        double out = -99.0;
        EXPECT_EQ(StringUtil::TryParseDouble(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : -99.0) << c.text;
        // The expected double is narrowed to float, so one table serves both widths; -99 is
        // exactly representable in each.
        EXPECT_EQ(StringUtil::ParseFloat(c.text, -99.0f), c.ok ? static_cast<float>(c.value) : -99.0f)
            << c.text;
    }
    // NaN is unequal to itself, so it cannot sit in the table above and needs isnan.
    EXPECT_TRUE(std::isnan(StringUtil::ParseFloat("NaN", 0.0f)));
    EXPECT_TRUE(std::isnan(StringUtil::ParseDouble(" nan ", 0.0)));
    // Too large for a float but not for a double.
    EXPECT_EQ(StringUtil::ParseFloat("1e50", 0.0f), floatInf);
    // The default is 1, which shows that the zero comes from underflow and not from a failed
    // parse.
    EXPECT_EQ(StringUtil::ParseFloat("1e-50", 1.0f), 0.0f);
    EXPECT_EQ(StringUtil::ParseDouble("1e50", 0.0), 1e50);
    // Only signbit can tell -0 from 0 here.
    EXPECT_TRUE(std::signbit(StringUtil::ParseFloat("-0", 1.0f)));
}

// Only the words true and false count, in any case and with blanks around them; other text, the
// digit 1 included, returns the default. Rows with a recognised word use the opposite default, so
// falling back to it cannot pass by accident.
TEST(StringUtilParse, Booleans) {
    struct Case {
        const char* text;
        bool defaultValue;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"True", false, true},   {"true", false, true}, {" TRUE ", false, true}, {"False", true, false},
        {"fALSE", true, false},  {"1", false, false},   {"yes", true, true},     {"", true, true},
        {"Truex", false, false}, {"Tru", true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtil::ParseBool(c.text, c.defaultValue), c.expected) << c.text;
}

using Pieces = std::vector<std::string>;

// Splitting always yields at least one piece: empty text gives one empty piece, and a lone
// separator gives two. An empty separator leaves the text whole. Matches are taken from the left,
// so a:::b split on :: is cut at the first two colons and the third stays with b.
TEST(StringUtilPieces, SplitKeepsEmptyPieces) {
    struct Case {
        const char* text;
        const char* separator;
        Pieces pieces;
    };
    const std::vector<Case> cases = {
        {"a||b", "|", {"a", "", "b"}},  {"", "|", {""}},
        {"|", "|", {"", ""}},           {"a|b|", "|", {"a", "b", ""}},
        {"a::b:c", "::", {"a", "b:c"}}, {"a:::b", "::", {"a", ":b"}},
        {"abc", "", {"abc"}},           {"no separator", ";", {"no separator"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::Split(c.text, c.separator), c.pieces) << c.text;
        // Join must undo Split: "a|b|" becomes a, b and an empty piece, and joining these restores
        // the trailing bar. That works only because empty pieces are kept.
        if (*c.separator != '\0') {
            EXPECT_EQ(StringUtil::Join(c.pieces, c.separator), c.text) << c.text;
        }
    }
}

// Each character of the second argument separates on its own, unlike Split, where the whole
// separator must match. Two separators in a row still leave an empty piece between them.
TEST(StringUtilPieces, SplitAnyMatchesWholeCodePoints) {
    EXPECT_EQ(StringUtil::SplitAny("a,b;c,,d", ",;"), (Pieces{"a", "b", "c", "", "d"}));
    EXPECT_EQ(StringUtil::SplitAny("", ","), (Pieces{""}));
    EXPECT_EQ(StringUtil::SplitAny("abc", ""), (Pieces{"abc"}));
    // "é" and "è" share their first byte; only the whole character separates.
    EXPECT_EQ(StringUtil::SplitAny("x\xC3\xA9y\xC3\xA8z", "\xC3\xA9"), (Pieces{"x", "y\xC3\xA8z"}));
    EXPECT_EQ(StringUtil::Join({}, ","), "");
}

TEST(StringUtilPieces, TrimRemovesAsciiAndUnicodeWhiteSpace) {
    struct Case {
        const char* text;
        const char* trimmed;
        const char* start;
        const char* end;
    };
    // The third row uses U+00A0, U+3000 and U+2009, so trimming has to decode characters and not
    // test single bytes. Inner blanks stay, as in "a b". In the last row the invalid byte 0xFF
    // counts as text: it survives, and the space after it still goes.
    const std::vector<Case> cases = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t\r\n x \v\f", "x", "x \v\f", "\t\r\n x"},
        {"\xC2\xA0\xE3\x80\x80word\xE2\x80\x89", "word", "word\xE2\x80\x89", "\xC2\xA0\xE3\x80\x80word"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"\xFF ", "\xFF", "\xFF ", "\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::Trim(c.text), c.trimmed) << c.text;
        EXPECT_EQ(StringUtil::TrimStart(c.text), c.start) << c.text;
        EXPECT_EQ(StringUtil::TrimEnd(c.text), c.end) << c.text;
    }
}

TEST(StringUtilPieces, ReplaceAndSearch) {
    EXPECT_EQ(StringUtil::Replace("a.b.c", ".", "::"), "a::b::c");
    // Matching runs from the left without overlap: the first two letters become b and the last a
    // is left over.
    EXPECT_EQ(StringUtil::Replace("aaa", "aa", "b"), "ba");
    // An empty search text matches nowhere here, although Contains below finds it in any text.
    EXPECT_EQ(StringUtil::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(StringUtil::Replace("abc", "b", ""), "ac");
    // Inserted text is not searched again; otherwise replacing x by xx would never end.
    EXPECT_EQ(StringUtil::Replace("x", "x", "xx"), "xx");

    EXPECT_TRUE(StringUtil::StartsWith("Kel.Action", "Kel."));
    EXPECT_FALSE(StringUtil::StartsWith("kel.Action", "Kel."));
    EXPECT_TRUE(StringUtil::EndsWith("save.sav", ".sav"));
    EXPECT_FALSE(StringUtil::EndsWith("sav", ".sav"));
    EXPECT_TRUE(StringUtil::Contains("abc", ""));
    EXPECT_FALSE(StringUtil::Contains("abc", "C"));
    EXPECT_EQ(StringUtil::IndexOf("abcabc", "c"), 2);
    // The third argument says where the search starts, but the result still counts from the
    // beginning of the text, hence 5 and not 2.
    EXPECT_EQ(StringUtil::IndexOf("abcabc", "c", 3), 5);
    EXPECT_EQ(StringUtil::IndexOf("abc", "d"), -1);
    // A start beyond the end is an ordinary miss.
    EXPECT_EQ(StringUtil::IndexOf("abc", "a", 10), -1);

    // The order is by byte value, not alphabet: B is 0x42 and a is 0x61.
    EXPECT_LT(StringUtil::CompareOrdinal("B", "a"), 0);
    EXPECT_GT(StringUtil::CompareOrdinal("\xC3\xA9", "z"), 0); // bytes compare unsigned
    EXPECT_LT(StringUtil::CompareOrdinal("ab", "abc"), 0);
    EXPECT_EQ(StringUtil::CompareOrdinal("abc", "abc"), 0);
}

TEST(StringUtilCase, MapsEveryLanguageOfTheGame) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    // Both directions are checked on every row, so only letters whose mapping can be undone belong
    // here. Some pairs change their first byte as well, such as ÿ (C3 BF) to Ÿ (C5 B8), which
    // mapping the second byte alone would miss. Literals are split wherever a letter after an
    // escape would be read as a hex digit.
    const std::vector<Case> cases = {
        {"hello world 123", "HELLO WORLD 123"},                      // English
        {"\xC3\xA9t\xC3\xA9 \xC3\xA7\xC3\xA0 \xC5\x93uvre \xC3\xBF", // French: été çà œuvre ÿ
         "\xC3\x89T\xC3\x89 \xC3\x87\xC3\x80 \xC5\x92UVRE \xC5\xB8"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\x84\xC3\x96\xC3\x9C"}, // German: äöü
        {"ma\xC3\xB1"
         "ana \xC3\xA1\xC3\xAD",
         "MA\xC3\x91"
         "ANA \xC3\x81\xC3\x8D"},                                             // Spanish: mañana áí
        {"citt\xC3\xA0 perch\xC3\xA9", "CITT\xC3\x80 PERCH\xC3\x89"},         // Italian: città perché
        {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD1\x91\xD0\xB6", // Russian: привет ёж
         "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 \xD0\x81\xD0\x96"},
        {"cora\xC3\xA7\xC3\xA3o \xC3\xB5", "CORA\xC3\x87\xC3\x83O \xC3\x95"}, // Portuguese: coração õ
        {"\xC4\x9F\xC5\x9F\xC3\xA7\xC3\xB6\xC3\xBC",
         "\xC4\x9E\xC5\x9E\xC3\x87\xC3\x96\xC3\x9C"}, // Turkish: ğşçöü
        {"\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xAC\xCF\x8E",
         "\xCE\x91\xCE\x92\xCE\x93 \xCE\x86\xCE\x8F"},                            // Greek: αβγ άώ
        {"\xC4\x81\xC4\x8D\xC5\xBE\xC5\x82", "\xC4\x80\xC4\x8C\xC5\xBD\xC5\x81"}, // Latin Extended-A: āčžł
        {"\xD2\x91\xD1\x97\xD1\x94", "\xD2\x90\xD0\x87\xD0\x84"},                 // Ukrainian: ґїє
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::ToUpper(c.lower), c.upper) << c.lower;
        EXPECT_EQ(StringUtil::ToLower(c.upper), c.lower) << c.upper;
        EXPECT_TRUE(StringUtil::EqualsIgnoreCase(c.lower, c.upper)) << c.lower;
    }
}

// These letters map one to one or not at all: ß stays as it is instead of growing to SS. The byte
// length may still change, since İ shrinks from two bytes to one and ẞ from three to two, so the
// result cannot be written over the input on the assumption of equal size.
TEST(StringUtilCase, SimpleMappingsThatAreNotRoundTrips) {
    struct Case {
        const char* text;
        const char* lower;
        const char* upper;
    };
    const std::vector<Case> cases = {
        {"stra\xC3\x9F"
         "e",
         "stra\xC3\x9F"
         "e",
         "STRA\xC3\x9F"
         "E"},                                        // ß has no one-letter capital
        {"\xE1\xBA\x9E", "\xC3\x9F", "\xE1\xBA\x9E"}, // ẞ lowers to ß
        {"\xC4\xB0", "i", "\xC4\xB0"},                // İ
        {"\xC4\xB1", "\xC4\xB1", "I"},                // ı
        {"\xCF\x82", "\xCF\x82", "\xCE\xA3"},         // final sigma
        {"\xC5\xBF", "\xC5\xBF", "S"},                // long s
        {"\xCE\x90", "\xCE\x90", "\xCE\x90"},         // ΐ has no simple capital
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", "\xE2\x82\xAC\xF0\x9F\x98\x80", "\xE2\x82\xAC\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::ToLower(c.text), c.lower) << c.text;
        EXPECT_EQ(StringUtil::ToUpper(c.text), c.upper) << c.text;
    }
    // The two sigmas have different lower-case forms but share the capital Σ, so comparing lowered
    // texts would not be enough.
    EXPECT_TRUE(StringUtil::EqualsIgnoreCase("\xCF\x82", "\xCF\x83")); // ς σ
    EXPECT_FALSE(StringUtil::EqualsIgnoreCase("abc", "abd"));
    EXPECT_FALSE(StringUtil::EqualsIgnoreCase("abc", "ab"));
}

TEST(StringUtilCase, InvalidBytesAreKept) {
    // A lone continuation byte, a truncated sequence, an overlong "A", a surrogate and 0xFF.
    const std::string broken = "a\x80"
                               "b\xC3"
                               "c\xC1\x81"
                               "d\xED\xA0\x80"
                               "e\xFF";
    // Only the ASCII letters between the bad bytes change. The overlong pair C1 81 must not be
    // decoded to A, or mapping would rewrite it.
    EXPECT_EQ(StringUtil::ToUpper(broken), "A\x80"
                                           "B\xC3"
                                           "C\xC1\x81"
                                           "D\xED\xA0\x80"
                                           "E\xFF");
    EXPECT_EQ(StringUtil::ToLower(StringUtil::ToUpper(broken)), broken);
    // Two different bad bytes stay different; turning both into a replacement character before
    // comparing would make them equal.
    EXPECT_FALSE(StringUtil::EqualsIgnoreCase("\x80", "\x81"));
    EXPECT_TRUE(StringUtil::EqualsIgnoreCase("x\x80", "X\x80"));
}

// Positions and lengths count code points, not bytes: the sample takes 1 + 2 + 3 + 4 + 1 = 11
// bytes but has length 5. Each invalid byte counts as one.
TEST(StringUtilUtf8, LengthSubstringAndConversions) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"; // a é € 😀 z
    EXPECT_EQ(StringUtil::Utf8Length(text), 5u);
    EXPECT_EQ(StringUtil::Utf8Length(""), 0u);
    EXPECT_EQ(StringUtil::Utf8Length("\xFF\xFE"), 2u);
    // Skips one code point and takes two, which are bytes 1 to 5.
    EXPECT_EQ(StringUtil::Utf8Substring(text, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(StringUtil::Utf8Substring(text, 3), "\xF0\x9F\x98\x80z");
    // A count that runs past the end is cut to what is left, and a start past the end gives empty
    // text.
    EXPECT_EQ(StringUtil::Utf8Substring(text, 4, 100), "z");
    EXPECT_EQ(StringUtil::Utf8Substring(text, 9, 1), "");
    EXPECT_EQ(StringUtil::Utf8Substring(text, 0, 0), "");

    EXPECT_EQ(StringUtil::ToUtf32(text), U"a\u00E9\u20AC\U0001F600z");
    EXPECT_EQ(StringUtil::FromUtf32(U"a\u00E9\u20AC\U0001F600z"), text);
    // Conversion to UTF-32 loses bad bytes, as each turns into U+FFFD; the case functions above
    // keep them.
    EXPECT_EQ(StringUtil::ToUtf32("x\xFFy"), U"x\uFFFDy");
    EXPECT_EQ(StringUtil::FromUtf32(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
