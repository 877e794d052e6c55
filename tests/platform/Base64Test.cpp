/*
 * Checks that Base64 encoding and decoding undo each other, with the standard alphabet and
 * padding, and that the decoder refuses malformed text instead of guessing at it. Known pairs fix
 * the exact characters, longer inputs exercise the round trip, and a table of bad strings fixes
 * what counts as malformed.
 */
#include "platform/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ostra::Base64;

std::vector<uint8_t> Of(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(std::string(plain));
        EXPECT_EQ(Base64::Encode(Of(plain)), encoded);
        auto decoded = Base64::Decode(encoded);
        // An empty optional must stop the test here, because the next line dereferences it.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, Of(plain));
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<uint8_t>(255 - i));
    // 37 leaves 1 when divided by 3, so the sizes 0, 37, 74 and on to 222 take turns at no, two
    // and one padding characters.
    for (size_t size = 0; size <= bytes.size(); size += 37) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size));
        auto decoded = Base64::Decode(Base64::Encode(part));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, part);
    }
    // The bits 11111011 11111111 split into 62, 63 and 60, which gives '+', '/' and '8': the two
    // symbols that the URL alphabet replaces.
    EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(Base64, RejectsMalformedText) {
    // 'h' is 33, binary 100001, so "Zh==" carries a set bit that no decoded byte would hold;
    // "Zg==" is the only accepted spelling of that byte. The entry with a NUL needs its explicit
    // length, or the view would end at the NUL.
    const std::pair<std::string_view, std::string_view> bad[] = {
        {"Zg=", "length not a multiple of four"},
        {"Zm9vY", "length not a multiple of four"},
        {"Zm9v\n", "line break"},
        {"Zm 9", "blank"},
        {"Zm-_", "URL alphabet"},
        {"Z===", "three padding characters"},
        {"====", "padding only"},
        {"Zg==Zm8=", "padding in the middle"},
        {"Z=g=", "padding before data"},
        {"Zh==", "non-zero bits under the padding"},
        {"Zm9=", "non-zero bits under one padding character"},
        {std::string_view("Zm\0v", 4), "a NUL character"},
        {"Zm\xc3\xa9", "a non-ASCII character"},
    };
    for (const auto& [text, why] : bad) {
        SCOPED_TRACE(std::string(why));
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
}

} // namespace
