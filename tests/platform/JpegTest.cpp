/*
 * Checks a JPEG encoder and decoder against generated gradients. Images are encoded and decoded
 * again, then compared by size and mean error, because the format loses detail and exact equality
 * cannot be asked for. The remaining tests feed wrong sizes, out-of-range qualities and bad bytes,
 * and look for an empty or false result with a logged error where the input is refused.
 */
#include "platform/Jpeg.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using KelTest::LogCapture;
using Ostra::ImageRGBA;
using Ostra::Jpeg;

// A smooth gradient: red across, green up (row 0 at the bottom), blue constant.
ImageRGBA Gradient(int width, int height) {
    // Both sides must be at least 2, since the ramps divide by the side less one. At width 64, x =
    // 1 gives 1 * 255 / 63 = 4 and x = 63 gives 255.
    ImageRGBA image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<uint8_t>(x * 255 / (width - 1)));
            image.pixels.push_back(static_cast<uint8_t>(y * 255 / (height - 1)));
            image.pixels.push_back(128);
            image.pixels.push_back(255);
        }
    return image;
}

double MeanAbsoluteError(const ImageRGBA& a, const ImageRGBA& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(int{a.pixels[i]} - int{b.pixels[i]});
    return sum / static_cast<double>(a.pixels.size());
}

TEST(Jpeg, RoundTripsAGradientWithinTolerance) {
    ImageRGBA image = Gradient(64, 48);
    for (int quality : {Jpeg::defaultQuality, 95}) {
        SCOPED_TRACE(quality);
        auto bytes = Jpeg::Encode(image, quality);
        ASSERT_GT(bytes.size(), 4u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8);
        ImageRGBA decoded;
        ASSERT_TRUE(Jpeg::Decode(bytes, decoded));
        ASSERT_EQ(decoded.width, 64);
        ASSERT_EQ(decoded.height, 48);
        // Must stop the test on a mismatch, because the error function indexes both images by the
        // first one's size.
        ASSERT_EQ(decoded.pixels.size(), image.pixels.size());
        EXPECT_LT(MeanAbsoluteError(image, decoded), 2.0);
        // Row 0 stays the bottom row: its green is near 0 and the top row's near 255.
        EXPECT_LT(decoded.pixels[1], 12);
        EXPECT_GT(decoded.pixels[(47 * 64) * 4 + 1], 243);
    }
}

TEST(Jpeg, QualityIsClampedAndLowerQualityIsSmaller) {
    ImageRGBA image = Gradient(64, 64);
    auto low = Jpeg::Encode(image, 1);
    auto high = Jpeg::Encode(image, 100);
    EXPECT_LT(low.size(), high.size());
    // -5 is treated as 1 and 500 as 100, down to the same bytes.
    EXPECT_EQ(Jpeg::Encode(image, -5), low);
    EXPECT_EQ(Jpeg::Encode(image, 500), high);
}

TEST(Jpeg, RefusesImagesWhosePixelsDoNotMatchTheirSize) {
    LogCapture log;
    // 4 by 4 at four bytes a pixel needs 64 bytes, not 10. The second image's empty list does
    // match its size, but a zero side is refused too.
    EXPECT_TRUE(Jpeg::Encode(ImageRGBA{4, 4, std::vector<uint8_t>(10)}).empty());
    EXPECT_TRUE(Jpeg::Encode(ImageRGBA{0, 4, {}}).empty());
    EXPECT_EQ(log.Count(Ostra::LogType::Error), 2);
}

TEST(Jpeg, RejectsBadBytesWithALoggedError) {
    auto good = Jpeg::Encode(Gradient(16, 16));
    std::vector<uint8_t> huge = good;
    // Finds the baseline frame header, marker FF C0. Two length bytes and one precision byte
    // follow it, so the height sits at i + 5 and the width at i + 7, high byte first: 0xFFF0 is
    // 65520. The loop bound keeps i + 8 inside the data.
    for (size_t i = 0; i + 8 < huge.size(); ++i) {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 7] = 0xFF; // height and width near 65535
            huge[i + 6] = huge[i + 8] = 0xF0;
            break;
        }
    }
    const std::pair<std::vector<uint8_t>, const char*> cases[] = {
        {{}, "empty"},
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "another format"},
        {std::vector<uint8_t>(100, 0xAB), "noise"},
        {std::vector<uint8_t>(good.begin(), good.begin() + 20), "truncated header"},
        {huge, "dimensions beyond the limit"},
    };
    for (const auto& [bytes, why] : cases) {
        SCOPED_TRACE(why);
        LogCapture log;
        // A recognisable 3 by 3 image (3 * 3 * 4 = 36 bytes) shows whether a failed decode has
        // touched the output.
        ImageRGBA out{3, 3, std::vector<uint8_t>(36, 7)};
        EXPECT_FALSE(Jpeg::Decode(bytes, out));
        EXPECT_EQ(out.width, 3);
        EXPECT_EQ(out.pixels.size(), 36u);
        EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "Jpeg")) << log.Dump();
    }
}

} // namespace
