/*
 * Converts between text and numbers, splits, trims and searches strings, and maps case, all on
 * UTF-8 bytes. The functions that work by character walk the text through DecodeAt, which yields
 * one code point or one invalid byte and the length to move on by; AppendUtf8 writes code points
 * back. Parsing goes through one template for integers and one for floating point, and both write
 * their result only on success, which the Parse functions rely on for their defaults. Case mapping
 * searches two sorted tables of ranges. No state is kept between calls.
 */
#include "platform/StringUtil.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Ostra {

namespace {

// --- UTF-8 -------------------------------------------------------------------------------------

// One step through a UTF-8 text: a code point, or a single byte that is not valid UTF-8.
struct Utf8Unit {
    // Holds the raw byte when valid is false, so check valid before using it as a character.
    char32_t codePoint;
    // At least 1, even for an invalid byte, so a loop that adds it to its position always ends.
    std::size_t length;
    bool valid;
};

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Strict decoding: overlong forms, surrogates and values above U+10FFFF are invalid.
Utf8Unit DecodeAt(std::string_view text, std::size_t pos) {
    // The caller must pass pos < text.size(), because the first byte is read without a check.
    // Later bytes are read only after left has been compared with the length the lead byte asks
    // for.
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char b0 = byteAt(0);
    const std::size_t left = text.size() - pos;
    if (b0 < 0x80) return {b0, 1, true};
    // Only the lead byte is given up, so decoding resumes at the very next byte and a valid
    // character after a broken sequence is not lost.
    const Utf8Unit invalid{b0, 1, false};
    // The lead bytes C0 and C1 are left out because they could only encode values below 0x80,
    // which would be overlong. Example: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (left < 2 || !IsContinuation(byteAt(1))) return invalid;
        return {static_cast<char32_t>(((b0 & 0x1F) << 6) | (byteAt(1) & 0x3F)), 2, true};
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3) return invalid;
        const unsigned char b1 = byteAt(1);
        // The range of the second byte does the strict checks. After E0 it starts at A0, as
        // anything lower would encode a value below U+0800; after ED it stops at 9F, as A0 would
        // begin the surrogates at U+D800.
        const unsigned char low = b0 == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = b0 == 0xED ? 0x9F : 0xBF;
        if (b1 < low || b1 > high || !IsContinuation(byteAt(2))) return invalid;
        return {static_cast<char32_t>(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (byteAt(2) & 0x3F)), 3,
                true};
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4) return invalid;
        const unsigned char b1 = byteAt(1);
        // The same idea for four bytes: F0 90 starts at U+10000, the first value that needs four,
        // and F4 8F ends at U+10FFFF.
        const unsigned char low = b0 == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = b0 == 0xF4 ? 0x8F : 0xBF;
        if (b1 < low || b1 > high || !IsContinuation(byteAt(2)) || !IsContinuation(byteAt(3))) return invalid;
        return {static_cast<char32_t>(((b0 & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((byteAt(2) & 0x3F) << 6) |
                                      (byteAt(3) & 0x3F)),
                4, true};
    }
    return invalid;
}

// Appends one to four bytes, by the size of the code point. U+20AC takes the three-byte branch and
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values beyond Unicode have no valid encoding; replacing them first means that
    // the bytes added here are well-formed UTF-8 for any input.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// --- Case mapping --------------------------------------------------------------------------------

// A run of code points that map by a fixed offset. With step 2 only every other code point of
// the run maps (alternating capital/small pairs); the others are left alone.
struct CaseRange {
    char32_t first;
    char32_t last;
    // Signed distance from the code point to its counterpart, added as it is.
    int delta;
    int step;
};

// Simple mappings of the Unicode character database for Basic Latin, Latin-1 Supplement,
// Latin Extended-A, Greek and Coptic, Cyrillic, Cyrillic Supplement, and capital sharp s.
constexpr CaseRange lowerRanges[] = {
    {0x0041, 0x005A, 32, 1},   {0x00C0, 0x00D6, 32, 1},    {0x00D8, 0x00DE, 32, 1}, {0x0100, 0x012E, 1, 2},
    {0x0130, 0x0130, -199, 1}, {0x0132, 0x0136, 1, 2},     {0x0139, 0x0147, 1, 2},  {0x014A, 0x0176, 1, 2},
    {0x0178, 0x0178, -121, 1}, {0x0179, 0x017D, 1, 2},     {0x0370, 0x0372, 1, 2},  {0x0376, 0x0376, 1, 1},
    {0x037F, 0x037F, 116, 1},  {0x0386, 0x0386, 38, 1},    {0x0388, 0x038A, 37, 1}, {0x038C, 0x038C, 64, 1},
    {0x038E, 0x038F, 63, 1},   {0x0391, 0x03A1, 32, 1},    {0x03A3, 0x03AB, 32, 1}, {0x03CF, 0x03CF, 8, 1},
    {0x03D8, 0x03EE, 1, 2},    {0x03F4, 0x03F4, -60, 1},   {0x03F7, 0x03F7, 1, 1},  {0x03F9, 0x03F9, -7, 1},
    {0x03FA, 0x03FA, 1, 1},    {0x03FD, 0x03FF, -130, 1},  {0x0400, 0x040F, 80, 1}, {0x0410, 0x042F, 32, 1},
    {0x0460, 0x0480, 1, 2},    {0x048A, 0x04BE, 1, 2},     {0x04C0, 0x04C0, 15, 1}, {0x04C1, 0x04CD, 1, 2},
    {0x04D0, 0x052E, 1, 2},    {0x1E9E, 0x1E9E, -7615, 1},
};

// Not a mirror of lowerRanges: several small letters can share one capital. Both U+03C3 (-32) and
// the final sigma U+03C2 (-31) go to U+03A3, and U+00B5 goes to U+039C, the capital of U+03BC.
constexpr CaseRange upperRanges[] = {
    {0x0061, 0x007A, -32, 1}, {0x00B5, 0x00B5, 743, 1}, {0x00E0, 0x00F6, -32, 1},  {0x00F8, 0x00FE, -32, 1},
    {0x00FF, 0x00FF, 121, 1}, {0x0101, 0x012F, -1, 2},  {0x0131, 0x0131, -232, 1}, {0x0133, 0x0137, -1, 2},
    {0x013A, 0x0148, -1, 2},  {0x014B, 0x0177, -1, 2},  {0x017A, 0x017E, -1, 2},   {0x017F, 0x017F, -300, 1},
    {0x0371, 0x0373, -1, 2},  {0x0377, 0x0377, -1, 1},  {0x037B, 0x037D, 130, 1},  {0x03AC, 0x03AC, -38, 1},
    {0x03AD, 0x03AF, -37, 1}, {0x03B1, 0x03C1, -32, 1}, {0x03C2, 0x03C2, -31, 1},  {0x03C3, 0x03CB, -32, 1},
    {0x03CC, 0x03CC, -64, 1}, {0x03CD, 0x03CE, -63, 1}, {0x03D0, 0x03D0, -62, 1},  {0x03D1, 0x03D1, -57, 1},
    {0x03D5, 0x03D5, -47, 1}, {0x03D6, 0x03D6, -54, 1}, {0x03D7, 0x03D7, -8, 1},   {0x03D9, 0x03EF, -1, 2},
    {0x03F0, 0x03F0, -86, 1}, {0x03F1, 0x03F1, -80, 1}, {0x03F2, 0x03F2, 7, 1},    {0x03F3, 0x03F3, -116, 1},
    {0x03F5, 0x03F5, -96, 1}, {0x03F8, 0x03F8, -1, 1},  {0x03FB, 0x03FB, -1, 1},   {0x0430, 0x044F, -32, 1},
    {0x0450, 0x045F, -80, 1}, {0x0461, 0x0481, -1, 2},  {0x048B, 0x04BF, -1, 2},   {0x04C2, 0x04CE, -1, 2},
    {0x04CF, 0x04CF, -15, 1}, {0x04D1, 0x052F, -1, 2},
};

// Returns the code point unchanged when no range maps it. The search stops at the first range that
// begins beyond cp, so the tables must stay sorted by first; an entry out of order could hide
// those after it.
template <std::size_t N> char32_t MapCase(const CaseRange (&ranges)[N], char32_t cp) {
    for (const auto& r : ranges) {
        if (cp < r.first) break;
        // With step 2 the parity is counted from first: in the run from 0x0100 to 0x012E, 0x0100
        // maps to 0x0101, while 0x0101 has an odd distance and is left alone.
        if (cp <= r.last && (r.step == 1 || (cp - r.first) % 2 == 0))
            return static_cast<char32_t>(static_cast<int>(cp) + r.delta);
    }
    return cp;
}

// Going up and then down merges small letters that share a capital: U+03C2 and U+03C3 both become
// U+03A3 and then U+03C3. Lowering alone would keep them apart.
char32_t FoldCase(char32_t cp) {
    return StringUtil::ToLower(StringUtil::ToUpper(cp));
}

// Applies map to each code point and copies invalid bytes through untouched, so damaged text
// survives a case change.
template <class Map> std::string MapText(std::string_view text, Map map) {
    std::string out;
    // An estimate only, since a mapping can change the byte length: U+0130 takes two bytes and its
    // small letter "i" takes one.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Unit unit = DecodeAt(text, pos);
        if (unit.valid)
            AppendUtf8(out, map(unit.codePoint));
        else
            out += text[pos];
        pos += unit.length;
    }
    return out;
}

// --- White space -----------------------------------------------------------------------------------

bool IsWhiteSpace(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// An invalid byte never counts as white space. Without the valid test a stray 0x85 or 0xA0 byte
// would match, as codePoint then holds the raw byte.
bool IsWhiteUnit(const Utf8Unit& unit) {
    return unit.valid && IsWhiteSpace(unit.codePoint);
}

// Returns text.size() when everything is white space, which is still a valid start for substr.
std::size_t FirstNonWhite(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf8Unit unit = DecodeAt(text, pos);
        if (!IsWhiteUnit(unit)) break;
        pos += unit.length;
    }
    return pos;
}

// End of the last unit that is not white space (0 when there is none).
std::size_t EndOfNonWhite(std::string_view text) {
    // Scans forward over the whole text instead of back from the end, so that it sees the same
    // unit boundaries as every other function here.
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Unit unit = DecodeAt(text, pos);
        pos += unit.length;
        if (!IsWhiteUnit(unit)) end = pos;
    }
    return end;
}

// --- Numbers ---------------------------------------------------------------------------------------

bool IsAsciiBlank(char c) {
    // Narrower than IsWhiteSpace: number and bool parsing accept only these six characters around
    // the text, so a no-break space beside a number makes it fail.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimAsciiBlanks(std::string_view text) {
    while (!text.empty() && IsAsciiBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds A to Z only and compares other bytes exactly, which is enough for the fixed words it is
// used with.
bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Fixed notation for decimal exponents -5 < e < 15 and "d.dddE+XX" outside, for float and double
// alike: 0.0001 -> "0.0001", 1E-05, 123456789012345 -> "123456789012345", 1E+15.
template <class T> std::string FormatShortest(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // The shortest round-trip digits, as "[-]d[.ddd]e<sign>dd".
    char buffer[64];
    // Without a precision, to_chars gives the fewest digits that read back to the same T, so 0.1f
    // prints as 0.1 and not with the extra digits of its double value. The longest double fits the
    // buffer easily.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));

    std::string out;
    // Taken from the text and not from a comparison with zero, which would lose the sign of -0.
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t ePos = text.find('e');
    // The digits without the point; exponent then says where the point belongs. 1234.5 arrives as
    // "1.2345e+03" and becomes "12345" with exponent 3.
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (c != '.') digits += c;
    std::string_view exponentText = text.substr(ePos + 1);
    const bool negativeExponent = exponentText.front() == '-';
    // The sign is removed by hand because from_chars does not accept a leading '+'.
    exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (negativeExponent) exponent = -exponent;

    if (exponent > -5 && exponent < 15) {
        if (exponent >= 0) {
            const auto intDigits = static_cast<std::size_t>(exponent) + 1;
            // Too few digits to reach the point, so zeros fill the gap: 100 has digits "1" and
            // exponent 2, hence three integer digits and two zeros. Otherwise the point goes
            // inside: "12345" with four integer digits gives "1234.5".
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                out.append(digits, 0, intDigits);
                out += '.';
                out.append(digits, intDigits);
            }
        } else {
            out += "0.";
            // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the
            // digits.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }

    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // Pads the exponent to at least two digits, as in 1E-05; three-digit exponents are written in
    // full.
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

template <class T> bool ParseIntegral(std::string_view text, T& out) {
    text = TrimAsciiBlanks(text);
    if (!text.empty() && text.front() == '+') {
        // from_chars rejects '+', so it is skipped here. The next test is needed because "+-5"
        // would otherwise be read as -5.
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    // Parsed into a local so that out keeps its old value on each failing path.
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The second condition demands that the whole text was used, so "12a" and "1.5" fail instead
    // of giving 12 and 1.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

// True when a decimal text (digits, optional point, optional exponent) is at least 1 in
// magnitude; decides the direction of an out-of-range float.
bool IsLargeMagnitude(std::string_view body) {
    // Works on powers of ten: scale + exponent is the number of digits before the point once the
    // exponent is applied, and zero or less means the value is below 1. "1e400" gives 1 + 400,
    // "0.05e-400" gives -1 - 400.
    std::size_t i = 0;
    long scale = 0;
    bool seenNonZero = false;
    for (; i < body.size() && IsDigit(body[i]); ++i) {
        if (body[i] != '0') seenNonZero = true;
        if (seenNonZero) ++scale;
    }
    if (i < body.size() && body[i] == '.') {
        for (++i; i < body.size() && IsDigit(body[i]); ++i) {
            // After the first non-zero digit further decimals cannot change the magnitude; before
            // it, each zero lowers scale by one.
            if (seenNonZero) continue;
            if (body[i] != '0')
                seenNonZero = true;
            else
                --scale;
        }
    }
    long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
        // The digits are all consumed, but the value stops growing once it reaches a million, so a
        // very long exponent cannot overflow.
        for (; i < body.size() && IsDigit(body[i]); ++i)
            if (exponent < 1'000'000) exponent = exponent * 10 + (body[i] - '0');
        if (negative) exponent = -exponent;
    }
    return scale + exponent > 0;
}

template <class T> bool ParseFloating(std::string_view text, T& out) {
    text = TrimAsciiBlanks(text);
    // The sign is handled here for words and digits alike, as from_chars takes no '+'. It is put
    // back at the end, so "-Infinity" works and a tiny negative number becomes -0.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    T value{};
    if (EqualsAsciiIgnoreCase(text, "Infinity")) {
        value = std::numeric_limits<T>::infinity();
    } else if (EqualsAsciiIgnoreCase(text, "NaN")) {
        value = std::numeric_limits<T>::quiet_NaN();
    } else {
        // from_chars alone would also take "inf", "nan(...)" and a second sign.
        if (!IsDigit(text.front()) && text.front() != '.') return false;
        const auto result =
            std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
        // Tested before the error code, because from_chars moves ptr past the whole number even
        // when it is out of range. "1e999x" therefore fails here instead of becoming infinity.
        if (result.ptr != text.data() + text.size()) return false;
        // On this error value is left unset, and the code does not tell overflow from underflow,
        // so the text itself decides.
        if (result.ec == std::errc::result_out_of_range)
            value = IsLargeMagnitude(text) ? std::numeric_limits<T>::infinity() : T{0};
        else if (result.ec != std::errc{})
            return false;
    }
    out = negative ? -value : value;
    return true;
}

} // namespace

std::string StringUtil::FloatToString(float value) {
    return FormatShortest(value);
}
std::string StringUtil::DoubleToString(double value) {
    return FormatShortest(value);
}

std::string StringUtil::IntToString(int value) {
    char buffer[16];
    // The longest int, "-2147483648", takes 11 characters. to_chars writes no terminator, so the
    // string is built up to ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool StringUtil::TryParseInt(std::string_view text, int& out) {
    return ParseIntegral(text, out);
}
bool StringUtil::TryParseLong(std::string_view text, std::int64_t& out) {
    return ParseIntegral(text, out);
}
bool StringUtil::TryParseFloat(std::string_view text, float& out) {
    return ParseFloating(text, out);
}
bool StringUtil::TryParseDouble(std::string_view text, double& out) {
    return ParseFloating(text, out);
}

int StringUtil::ParseInt(std::string_view text, int defaultValue) {
    // The parameter is a local copy and doubles as the output: a failed parse leaves the default
    // in it, so the result can be ignored. The other number parsers below do the same.
    TryParseInt(text, defaultValue);
    return defaultValue;
}

std::int64_t StringUtil::ParseLong(std::string_view text, std::int64_t defaultValue) {
    TryParseLong(text, defaultValue);
    return defaultValue;
}

float StringUtil::ParseFloat(std::string_view text, float defaultValue) {
    TryParseFloat(text, defaultValue);
    return defaultValue;
}

double StringUtil::ParseDouble(std::string_view text, double defaultValue) {
    TryParseDouble(text, defaultValue);
    return defaultValue;
}

// Text that is neither word, including "1" and the empty string, gives the default.
bool StringUtil::ParseBool(std::string_view text, bool defaultValue) {
    text = TrimAsciiBlanks(text);
    if (EqualsAsciiIgnoreCase(text, "True")) return true;
    if (EqualsAsciiIgnoreCase(text, "False")) return false;
    return defaultValue;
}

// n matches give n + 1 pieces, so "a,,b" gives "a", "" and "b", and an empty text gives one empty
// piece. Matches do not overlap.
std::vector<std::string> StringUtil::Split(std::string_view text, std::string_view separator) {
    // An empty separator would be found at start each time without moving it on, and the loop
    // would never end.
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(separator, start)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::vector<std::string> StringUtil::SplitAny(std::string_view text, std::string_view separators) {
    // Views into separators, one for each character, so that a character of several bytes is
    // compared as a whole and not byte by byte.
    std::vector<std::string_view> units;
    for (std::size_t pos = 0; pos < separators.size();) {
        const std::size_t length = DecodeAt(separators, pos).length;
        units.push_back(separators.substr(pos, length));
        pos += length;
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = DecodeAt(text, pos).length;
        const std::string_view unit = text.substr(pos, length);
        bool isSeparator = false;
        for (const auto& s : units)
            isSeparator = isSeparator || s == unit;
        // Neighbouring separators leave an empty piece between them: "a; b" split at "; " gives
        // "a", "" and "b".
        if (isSeparator) {
            pieces.emplace_back(text.substr(start, pos - start));
            start = pos + length;
        }
        pos += length;
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string StringUtil::Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += separator;
        out += pieces[i];
    }
    return out;
}

std::string StringUtil::Trim(std::string_view text) {
    // For text that is all white space this removes everything, and the next line then returns an
    // empty string.
    text.remove_suffix(text.size() - EndOfNonWhite(text));
    return std::string(text.substr(FirstNonWhite(text)));
}

std::string StringUtil::TrimStart(std::string_view text) {
    return std::string(text.substr(FirstNonWhite(text)));
}

std::string StringUtil::TrimEnd(std::string_view text) {
    return std::string(text.substr(0, EndOfNonWhite(text)));
}

std::string StringUtil::Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(from, start)) != std::string_view::npos;) {
        // Copies the stretch before the match. The search goes on after the match in the source,
        // so replacements are not searched again: "aaa" with "aa" to "a" gives "aa".
        out.append(text, start, found - start);
        out += to;
        start = found + from.size();
    }
    out.append(text, start);
    return out;
}

bool StringUtil::StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}
bool StringUtil::EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

bool StringUtil::Contains(std::string_view text, std::string_view value) {
    return text.find(value) != std::string_view::npos;
}

// A start beyond the end gives -1; an empty value is found at start itself as long as start is
// within the text.
int StringUtil::IndexOf(std::string_view text, std::string_view value, std::size_t start) {
    const std::size_t found = text.find(value, start);
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

int StringUtil::CompareOrdinal(std::string_view a, std::string_view b) {
    // Bytes compare as unsigned, so those above 0x7F sort after ASCII. The result is then reduced
    // to -1, 0 or 1.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool StringUtil::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Two positions are needed, and the sizes cannot be compared up front, because equal
    // characters may differ in length: "İ" has two bytes and equals "i" with one.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const Utf8Unit ua = DecodeAt(a, i);
        const Utf8Unit ub = DecodeAt(b, j);
        if (ua.valid != ub.valid) return false;
        // Invalid bytes have no case and must match exactly.
        if (ua.valid ? FoldCase(ua.codePoint) != FoldCase(ub.codePoint) : a[i] != b[j]) return false;
        i += ua.length;
        j += ub.length;
    }
    // False when one text is only the beginning of the other.
    return i == a.size() && j == b.size();
}

char32_t StringUtil::ToLower(char32_t codePoint) {
    return MapCase(lowerRanges, codePoint);
}
char32_t StringUtil::ToUpper(char32_t codePoint) {
    return MapCase(upperRanges, codePoint);
}

std::string StringUtil::ToLower(std::string_view text) {
    return MapText(text, [](char32_t cp) { return MapCase(lowerRanges, cp); });
}

std::string StringUtil::ToUpper(std::string_view text) {
    return MapText(text, [](char32_t cp) { return MapCase(upperRanges, cp); });
}

std::size_t StringUtil::Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += DecodeAt(text, pos).length)
        ++count;
    return count;
}

// Start and count are in code points and are turned into byte positions by walking from the front,
// so the cost grows with start. In "aéb", start 1 and count 1 select bytes 1 to 3, which is "é".
std::string StringUtil::Utf8Substring(std::string_view text, std::size_t start, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < start && pos < text.size(); ++n)
        pos += DecodeAt(text, pos).length;
    std::size_t end = pos;
    // Also ends at the end of the text, which is what makes the default count of npos mean "the
    // rest".
    for (std::size_t n = 0; n < count && end < text.size(); ++n)
        end += DecodeAt(text, end).length;
    return std::string(text.substr(pos, end - pos));
}

std::u32string StringUtil::ToUtf32(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Unit unit = DecodeAt(text, pos);
        // One replacement for each invalid byte keeps the length equal to Utf8Length, but the
        // original bytes cannot be restored with FromUtf32.
        out += unit.valid ? unit.codePoint : U'\uFFFD';
        pos += unit.length;
    }
    return out;
}

std::string StringUtil::FromUtf32(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text)
        AppendUtf8(out, cp);
    return out;
}

} // namespace Ostra
