/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time. Both
 * directions collect 24 bits in one integer with the first byte highest, then cut it into sextets
 * or bytes. Decode looks characters up in a reverse table derived from the alphabet at compile
 * time.
 */
#include "platform/Base64.h"

#include <array>

namespace Ostra {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Cannot clash with a real entry, since those run from 0 to 63.
constexpr uint8_t invalid = 0xFF;

constexpr std::array<uint8_t, 256> DecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table)
        entry = invalid;
    for (size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<uint8_t>(alphabet[i])] = static_cast<uint8_t>(i);
    return table;
}

constexpr std::array<uint8_t, 256> decodeTable = DecodeTable();

} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes 4D 61 6E split into 19, 22, 5 and 46, which gives "TWFu".
        uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += alphabet[group & 63];
    }
    size_t rest = bytes.size() - i;
    // One byte fills two characters, the second with four zero bits at its end: 4D becomes "TQ==".
    if (rest == 1) {
        uint32_t group = uint32_t{bytes[i]} << 16;
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Only the last two characters are counted as padding; an "=" anywhere else fails the table
    // lookup.
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        size_t quadPadding = last ? padding : 0;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            uint8_t sextet = 0;
            if (k < 4 - quadPadding) {
                sextet = decodeTable[static_cast<uint8_t>(text[i + k])];
                if (sextet == invalid) return std::nullopt;
            }
            // Padding shifts in zeros, so the real bits keep their places in the group.
            group = (group << 6) | sextet;
        }
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (quadPadding < 2) bytes.push_back(static_cast<uint8_t>(group >> 8));
        if (quadPadding < 1) bytes.push_back(static_cast<uint8_t>(group));
        // Bits that the padding drops must be zero, or the text is not a canonical encoding.
        if (quadPadding == 2 && (group & 0xFFFF) != 0) return std::nullopt;
        // "TWF=" is refused because F (5, binary 000101) leaves 01 in the dropped bits, while
        // "TWE=" passes.
        if (quadPadding == 1 && (group & 0xFF) != 0) return std::nullopt;
    }
    return bytes;
}

} // namespace Ostra
