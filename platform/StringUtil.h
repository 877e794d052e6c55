#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

// Text helpers. Strings are UTF-8; comparisons are ordinal (byte order, which is code point order).
// Number texts are invariant: "." as the decimal separator, no digit grouping.
class StringUtil {
public:
    // Shortest text that reads back to the same value: "100", "0.5", "1E-05", "1.5E+20", "-0",
    // "NaN", "Infinity", "-Infinity".
    static std::string FloatToString(float value);
    static std::string DoubleToString(double value);
    static std::string IntToString(int value);

    // Whole-string parsing: ASCII blanks around the text and a leading sign are allowed; anything
    // else fails. Floats also take exponents, ".5", "5.", "Infinity" and "NaN"; a float too large
    // becomes infinity and one too small zero, while an integer out of range fails.
    // TryParse leaves `out` untouched on failure; Parse returns `defaultValue`.
    static bool TryParseInt(std::string_view text, int& out);
    static bool TryParseLong(std::string_view text, std::int64_t& out);
    static bool TryParseFloat(std::string_view text, float& out);
    static bool TryParseDouble(std::string_view text, double& out);
    static int ParseInt(std::string_view text, int defaultValue);
    static std::int64_t ParseLong(std::string_view text, std::int64_t defaultValue);
    static float ParseFloat(std::string_view text, float defaultValue);
    static double ParseDouble(std::string_view text, double defaultValue);
    // "True" / "False" in any case.
    static bool ParseBool(std::string_view text, bool defaultValue);

    // Keeps empty pieces; an empty separator gives the whole text as one piece.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    // Splits at every character (code point) of `separators`.
    static std::vector<std::string> SplitAny(std::string_view text, std::string_view separators);
    static std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

    // Remove ASCII and Unicode white space.
    static std::string Trim(std::string_view text);
    static std::string TrimStart(std::string_view text);
    static std::string TrimEnd(std::string_view text);

    // Replaces every occurrence, left to right; an empty `from` leaves the text as it is.
    static std::string Replace(std::string_view text, std::string_view from, std::string_view to);
    static bool StartsWith(std::string_view text, std::string_view prefix);
    static bool EndsWith(std::string_view text, std::string_view suffix);
    static bool Contains(std::string_view text, std::string_view value);
    // Byte offset of the first occurrence at or after `start`, or -1.
    static int IndexOf(std::string_view text, std::string_view value, std::size_t start = 0);
    // Negative, zero or positive, by bytes.
    static int CompareOrdinal(std::string_view a, std::string_view b);
    // Ordinal comparison of case-folded code points.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

    // Culture-invariant simple case mapping (one code point to one code point, so "ß" stays "ß"
    // in upper case, "İ" lowers to "i" and "ı" uppers to "I"). Bytes that are not valid UTF-8 are
    // kept as they are.
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    static char32_t ToLower(char32_t codePoint);
    static char32_t ToUpper(char32_t codePoint);

    // Code point counts and slices; each byte that is not valid UTF-8 counts as one code point.
    // A slice past the end is clamped.
    static std::size_t Utf8Length(std::string_view text);
    static std::string Utf8Substring(std::string_view text, std::size_t start,
                                     std::size_t count = std::string_view::npos);
    // Invalid bytes and invalid code points become U+FFFD.
    static std::u32string ToUtf32(std::string_view text);
    static std::string FromUtf32(std::u32string_view text);
};

} // namespace Ostra
