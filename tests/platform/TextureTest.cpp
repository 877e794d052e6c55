/*
 * Exercises textures through writing and reading pixels, resizing, copying from the screen or a
 * render texture, and JPEG encoding. Pixel coordinates start at the bottom left, and blocks are
 * stored row by row from there. Refused calls are checked twice where possible, by the returned or
 * unchanged data and by the error in the log. The screen tests depend on order: set the size and
 * colours, run a frame so that they take effect, then read.
 */
#include "platform/Texture.h"
#include "platform/Camera.h"
#include "platform/Framebuffer.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "tests/platform/MathPrinters.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Ostra;

class Textures : public KelTest::EngineTest {};

// RGBA32 and ARGB32 must return the same four channels although their names order them
// differently. RGB24 has no room for alpha, so 40 is written and 255 comes back.
TEST_F(Textures, PixelsReadBackExactlyPerFormat) {
    struct Case {
        TextureFormat format;
        Color32 written;
        Color32 read;
    };
    const std::vector<Case> cases = {
        {TextureFormat::RGBA32, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {TextureFormat::ARGB32, {255, 0, 128, 7}, {255, 0, 128, 7}},
        {TextureFormat::RGB24, {10, 20, 30, 40}, {10, 20, 30, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        Texture2D texture(4, 3, c.format);
        texture.SetPixel(3, 2, Color(c.written));
        EXPECT_EQ(Color32(texture.GetPixel(3, 2)), c.read);

        std::vector<Color32> block(12);
        // Red equals the index and green twice the index, so entry 5 must read back as 5 and 10; a
        // shifted or reordered block would show at once.
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 2), 9, c.written.a};
        texture.SetPixels32(block);
        const auto back = texture.GetPixels32();
        ASSERT_EQ(back.size(), 12u);
        EXPECT_EQ(back[5].r, 5);
        EXPECT_EQ(back[5].g, 10);
        EXPECT_EQ(back[5].a, c.read.a);
        // Index 5 is x 1 of row 1: rows run from the bottom.
        EXPECT_EQ(Color32(texture.GetPixel(1, 1)), back[5]);
    }
}

TEST_F(Textures, BlocksAndSizeChecks) {
    Texture2D texture(4, 4);
    // The block starts at (1, 1) and fills its lower row first: red at (1, 1), green at (2, 1),
    // blue at (1, 2) and white at (2, 2).
    texture.SetPixels(1, 1, 2, 2, {Color::red(), Color::green(), Color::blue(), Color::white()});
    EXPECT_EQ(texture.GetPixel(2, 1), Color::green());
    EXPECT_EQ(texture.GetPixel(1, 2), Color::blue());
    EXPECT_EQ(texture.GetPixels(1, 1, 2, 2).size(), 4u);

    texture.SetPixels({Color::red()}); // wrong count: refused
    EXPECT_TRUE(log.Contains(LogType::Error, "SetPixels got 1 colours"));
    EXPECT_EQ(texture.GetPixel(0, 0), Color::clear());
    // Columns 3 and 4 are asked for, but the last column is 3. The result is empty, not a partial
    // block.
    EXPECT_TRUE(texture.GetPixels(3, 3, 2, 2).empty());
}

TEST_F(Textures, OutsideCoordinatesFollowTheWrapMode) {
    Texture2D texture(2, 2);
    texture.SetPixel(1, 0, Color::red());
    texture.SetPixel(5, 5, Color::blue()); // ignored
    // Without a mode set, coordinates repeat: -1 wraps to 1 and 2 wraps to 0, which is the red
    // pixel.
    EXPECT_EQ(texture.GetPixel(-1, 2), Color::red());
    texture.wrapMode = TextureWrapMode::Clamp;
    // Clamping takes the nearest edge instead: 7 becomes 1 and -3 becomes 0, the red pixel again.
    EXPECT_EQ(texture.GetPixel(7, -3), Color::red());
}

TEST_F(Textures, ResizeClearsAndUnreadableRefuses) {
    Texture2D texture(2, 2, TextureFormat::RGBA32, true);
    // The mip chain halves down to one pixel: 2x2 has the levels 2 and 1, and 8x4 below has 8, 4,
    // 2 and 1.
    EXPECT_EQ(texture.mipmapCount(), 2);
    texture.SetPixel(0, 0, Color::red());
    EXPECT_TRUE(texture.Reinitialize(8, 4));
    EXPECT_EQ(texture.width(), 8);
    EXPECT_EQ(texture.mipmapCount(), 4);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::clear());
    EXPECT_FALSE(texture.Resize(0, 4));

    // The second argument gives up the readable copy. Reads then return clear, which this pixel
    // already was after the resize, so the log entry is what proves the refusal.
    texture.Apply(false, true);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::clear());
    EXPECT_TRUE(log.Contains(LogType::Error, "is not readable"));
}

// A negative width does not throw: the object exists with width 0, and reading it gives clear.
TEST_F(Textures, BadSizeGivesAnEmptyTexture) {
    Texture2D texture(-3, 5);
    EXPECT_EQ(texture.width(), 0);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::clear());
    EXPECT_TRUE(log.Contains(LogType::Error, "is not valid"));
}

TEST_F(Textures, ReadPixelsTakesTheFramebufferClearedEachFrame) {
    Screen::SetSize(16, 8);
    Framebuffer::SetClearColor(Color(0.0f, 0.5f, 1.0f, 1.0f));
    RunFrames(1);
    // Drawn after the frame has run, because a frame begins by clearing the screen and would wipe
    // it.
    Framebuffer::SetPixel(3, 2, Color::red());

    Texture2D shot(4, 4, TextureFormat::RGB24);
    shot.ReadPixels(Rect(2, 1, 4, 4), 0, 0);
    // The rectangle starts at screen (2, 1), so the red pixel at (3, 2) lands at (1, 1) while (0,
    // 0) shows the clear colour. Green 0.5 is 127.5 of 255 and rounds to 128.
    EXPECT_EQ(Color32(shot.GetPixel(0, 0)), Color32(0, 128, 255, 255));
    EXPECT_EQ(shot.GetPixel(1, 1), Color::red());
    EXPECT_EQ(log.Count(LogType::Error), 0);

    RunFrames(1); // the next frame's drawing starts from the clear colour again
    shot.ReadPixels(Rect(2, 1, 4, 4), 0, 0);
    EXPECT_EQ(Color32(shot.GetPixel(1, 1)), Color32(0, 128, 255, 255));

    // On a 16x8 screen only columns 14 and 15 and rows 6 and 7 exist, a quarter of the requested
    // area.
    shot.ReadPixels(Rect(14, 6, 4, 4), 0, 0); // runs off the screen: the rest is skipped
    EXPECT_TRUE(log.Contains(LogType::Error, "out of bounds"));
}

TEST_F(Textures, ReadPixelsTakesTheActiveRenderTexture) {
    auto target = std::make_shared<RenderTexture>(4, 4, 16);
    target->Fill(Color::green());
    target->SetPixel(0, 0, Color::blue());
    // SetActive receives a plain pointer, so being active does not keep the target alive; target
    // is its owner in this test.
    RenderTexture::SetActive(target.get());
    ASSERT_EQ(RenderTexture::active(), target.get());

    Texture2D copy(4, 4);
    copy.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_EQ(copy.GetPixel(0, 0), Color::blue());
    EXPECT_EQ(copy.GetPixel(3, 3), Color::green());

    target.reset(); // a destroyed target falls back to the screen
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(Textures, TheScreenHoldsTheMainCamerasBackground) {
    Screen::SetSize(8, 4);
    auto* camera = SceneObject::Create("Main")->AddComponent<Camera>();
    camera->sceneObject().SetTag("MainCamera");
    camera->SetBackgroundColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    RunFrames(1);
    EXPECT_EQ(Framebuffer::width(), 8);
    Texture2D shot(8, 4, TextureFormat::RGB24);
    shot.ReadPixels(Rect(0, 0, 8, 4), 0, 0);
    // The far corner is read, so the background must have reached the whole screen and not just
    // its origin.
    EXPECT_EQ(Color32(shot.GetPixel(7, 3)), Color32(255, 0, 0, 255));
}

TEST_F(Textures, JpegRoundTripKeepsSizeAndColoursClose) {
    Texture2D picture(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            picture.SetPixel(x, y, Color(x / 31.0f, y / 15.0f, 0.5f, 1.0f));
    const auto bytes = picture.EncodeToJPG(90);
    ASSERT_FALSE(bytes.empty());
    // Starts at 2x2 on purpose: LoadImage has to take the size from the data.
    Texture2D loaded(2, 2);
    ASSERT_TRUE(loaded.LoadImage(bytes));
    EXPECT_EQ(loaded.width(), 32);
    EXPECT_EQ(loaded.height(), 16);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {31, 15}, {16, 8}, {5, 12}}) {
        const Color a = picture.GetPixel(x, y), b = loaded.GetPixel(x, y);
        // JPEG is lossy; 0.06 allows about 15 of 255 steps per channel.
        EXPECT_NEAR(a.r, b.r, 0.06f) << x << "," << y;
        EXPECT_NEAR(a.g, b.g, 0.06f) << x << "," << y;
        EXPECT_NEAR(a.b, b.b, 0.06f) << x << "," << y;
    }
    EXPECT_FALSE(loaded.LoadImage({0x00, 0x01, 0x02}));
    EXPECT_EQ(loaded.width(), 32) << "bad data leaves the texture as it was";
}

} // namespace
