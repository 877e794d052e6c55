#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Framebuffer.h"
#include "platform/GUI.h"
#include "platform/GUIStyle.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using namespace Ostra;

std::shared_ptr<Texture2D> Plain(Color colour) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixels({colour, colour, colour, colour});
    texture->Apply();
    return texture;
}

class Painter : public ScriptBehaviour {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

// The screen is 40x20 pixels; the orthographic camera shows 10 world units up and 20 across.
class FramePicture : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(40, 20);
        SceneObject* object = SceneObject::Create("Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition({0.0f, 0.0f, -10.0f});
        Camera* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        camera->SetBackgroundColor(Color::black());
    }

    SpriteRenderer* Picture(Vector3 position, Vector2 size, Color colour, int order) {
        SceneObject* object = SceneObject::Create("Picture");
        object->transform().SetPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = Sprite::Create(Plain(colour), Rect(0, 0, 2, 2));
        renderer->drawMode = SpriteDrawMode::Sliced;
        renderer->size = size;
        renderer->sortingOrder = order;
        return renderer;
    }

    static Color32 At(int x, int y) { return Color32(Framebuffer::GetPixel(x, y)); }
};

TEST_F(FramePicture, SpritesAreDrawnByOrderThroughTheCamera) {
    Picture({0, 0, 0}, {10, 5}, Color::red(), 1);
    Picture({5, 0, 0}, {10, 5}, Color::green(), 0);
    SpriteRenderer* hidden = Picture({-8, 0, 0}, {2, 2}, Color::blue(), 5);
    hidden->SetEnabled(false);
    RunFrames(1);
    // The red picture spans x 10..30 and y 5..15 in pixels; the green one lies under it.
    EXPECT_EQ(At(20, 10), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(32, 10), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(20, 2), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(4, 10), Color32(0, 0, 0, 255));
}

TEST_F(FramePicture, TheRepaintPassDrawsOverTheWorld) {
    Picture({0, 0, 0}, {20, 10}, Color::red(), 0);
    auto* painter = SceneObject::Create("Painter")->AddComponent<Painter>();
    auto white = Plain(Color::white());
    painter->draw = [white] { GUI::DrawTexture(Rect(0, 0, 10, 5), white); };
    RunFrames(1);
    // GUI rectangles are measured from the top: the texture covers the top-left corner.
    EXPECT_EQ(At(5, 17), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(5, 2), Color32(255, 0, 0, 255));
}

TEST_F(FramePicture, TheClearColourIsOpaque) {
    Camera::main()->SetBackgroundColor(Color(0.0f, 0.0f, 1.0f, 0.0f));
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(0, 0, 255, 255));
}

TEST_F(FramePicture, AMaskClipsTheGraphicsBelowIt) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<UI::RectTransform>();
    root->AddComponent<UI::Canvas>();
    auto place = [](SceneObject& parent, const char* name, Vector2 position, Vector2 size) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetParent(&parent.transform(), false);
        auto* rect = object->AddComponent<UI::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object;
    };
    // A 20x10 window in the middle of the screen over a picture twice its width.
    SceneObject* window = place(*root, "Window", {0.0f, 0.0f}, {20.0f, 10.0f});
    auto* mask = window->AddComponent<UI::RectMask2D>();
    place(*window, "Picture", {0.0f, 0.0f}, {40.0f, 10.0f})->AddComponent<UI::Image>()->color =
        Color::green();
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(5, 10), Color32(0, 0, 0, 255)) << "outside the mask";
    mask->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(At(5, 10), Color32(0, 255, 0, 255));
}

TEST_F(FramePicture, AControlTintsItsTargetGraphicByItsState) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<UI::RectTransform>();
    root->AddComponent<UI::Canvas>();
    SceneObject* object = SceneObject::Create("Option");
    object->transform().SetParent(&root->transform(), false);
    object->AddComponent<UI::RectTransform>()->SetSizeDelta({40.0f, 20.0f});
    auto* image = object->AddComponent<UI::Image>();
    auto* button = object->AddComponent<UI::Button>();
    button->colors.normalColor = Color(0.0f, 0.0f, 1.0f);
    button->colors.disabledColor = Color(1.0f, 0.0f, 0.0f);
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(255, 255, 255, 255)) << "no target graphic, no tint";
    button->targetGraphic = image;
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(0, 0, 255, 255));
    button->SetInteractable(false);
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(255, 0, 0, 255));
}

// Where a control's text lands: the bounds of its lit pixels, from the top-left corner.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

TEST_F(FramePicture, ControlTextIsPlacedAsItsStyleSays) {
    struct Case {
        TextAnchor alignment;
        int fontSize;
        RectOffset padding;           // left, right, top, bottom
        int left, top, right, bottom; // the ink lies inside these bounds
        int minHeight;                // and is at least this high
    };
    // A 200x100 label, text "####": 4 glyphs of a monospace face.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 16, {}, 0, 0, 60, 25, 8},
        {TextAnchor::UpperLeft, 16, {40, 0, 20, 0}, 40, 20, 100, 45, 8},
        {TextAnchor::MiddleCenter, 16, {}, 70, 30, 130, 70, 8},
        {TextAnchor::LowerRight, 16, {}, 140, 75, 200, 100, 8},
        {TextAnchor::UpperRight, 40, {}, 80, 0, 200, 50, 22},
        {TextAnchor::MiddleLeft, 8, {}, 0, 40, 30, 60, 4},
    };
    Screen::SetSize(200, 100);
    auto* painter = SceneObject::Create("Painter")->AddComponent<Painter>();
    for (const Case& c : cases) {
        GUIStyle style("Test");
        style.alignment = c.alignment;
        style.fontSize = c.fontSize;
        style.padding = c.padding;
        style.normal.textColor = Color::white();
        painter->draw = [&style] { GUI::Label(Rect(0, 0, 200, 100), GUIContent("####"), style); };
        RunFrames(1);
        Ink ink;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (At(x, 99 - y).r > 128) {
                    ink.left = std::min(ink.left, x);
                    ink.top = std::min(ink.top, y);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::max(ink.bottom, y);
                }
        const std::string where = "alignment " + std::to_string(static_cast<int>(c.alignment)) + ", size " +
                                  std::to_string(c.fontSize);
        ASSERT_GE(ink.right, 0) << where;
        EXPECT_GE(ink.left, c.left) << where;
        EXPECT_GE(ink.top, c.top) << where;
        EXPECT_LE(ink.right, c.right) << where;
        EXPECT_LE(ink.bottom, c.bottom) << where;
        EXPECT_GE(ink.bottom - ink.top + 1, c.minHeight) << where;
    }
}

TEST_F(FramePicture, TheFrameIsWrittenAsAPng) {
    Picture({0, 0, 0}, {20, 10}, Color::red(), 0);
    RunFrames(1);
    KelTest::TempFolder folder;
    ASSERT_TRUE(Framebuffer::WritePng(folder.File("frame.png")));
    std::vector<uint8_t> bytes;
    std::ifstream in(folder.File("frame.png"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_FALSE(Framebuffer::WritePng(folder.File("no/such/folder/frame.png")));
    EXPECT_TRUE(log.Contains(LogType::Error, "Cannot write the picture"));
}

} // namespace
