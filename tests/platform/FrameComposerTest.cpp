/*
 * Renders whole frames of small scenes and checks the pixels that come out: sprites, meshes, text
 * meshes, canvas graphics and immediate GUI drawing, with their order, clipping, tint and
 * placement. Each test builds a scene, runs one frame, and then reads single pixels or the bounds
 * of the lit ones from the framebuffer. The fixture's camera and screen size fix the scale, from
 * which the expected positions are worked out. World and canvas positions grow upwards, as do
 * framebuffer rows, while GUI rectangles are measured downwards from the top.
 */
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Framebuffer.h"
#include "platform/GUI.h"
#include "platform/GUIStyle.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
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
#include <string>

namespace {

using namespace Ostra;

// A single colour in all four pixels, so that stretching or filtering the texture cannot change
// the colour a test looks for.
std::shared_ptr<Texture2D> Plain(Color colour) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixels({colour, colour, colour, colour});
    texture->Apply();
    return texture;
}

class Painter : public ScriptBehaviour {
public:
    // Calling an empty std::function would throw, so OnGUI checks it first; a painter without a
    // closure draws nothing.
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

// The screen is 40x20 pixels; the orthographic camera shows 10 world units up and 20 across.
class FramePicture : public KelTest::EngineTest {
protected:
    // The orthographic size is half the height, so 10 units fill 20 pixels: two pixels a unit,
    // with the world's origin at pixel (20, 10). The camera stands at z -10 and looks towards +z,
    // so a smaller z is nearer to it.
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
        // In this mode the picture takes its extent from size, in world units, and not from the
        // two-pixel texture.
        renderer->drawMode = SpriteDrawMode::Sliced;
        renderer->size = size;
        renderer->sortingOrder = order;
        return renderer;
    }

    // Going through Color32 lets the tests compare exact bytes. Here y counts from the bottom row.
    static Color32 At(int x, int y) { return Color32(Framebuffer::GetPixel(x, y)); }
};

TEST_F(FramePicture, SpritesAreDrawnByOrderThroughTheCamera) {
    Picture({0, 0, 0}, {10, 5}, Color::red(), 1);
    Picture({5, 0, 0}, {10, 5}, Color::green(), 0);
    // Enabled, it would cover x 2..6 and y 8..12 with the highest order of all, so pixel (4, 10)
    // below is its middle.
    SpriteRenderer* hidden = Picture({-8, 0, 0}, {2, 2}, Color::blue(), 5);
    hidden->SetEnabled(false);
    RunFrames(1);
    // The red picture spans x 10..30 and y 5..15 in pixels; the green one lies under it.
    EXPECT_EQ(At(20, 10), Color32(255, 0, 0, 255));
    // Outside the red picture but inside the green one, which spans x 20..40. At (20, 10) both
    // overlap and the higher order wins.
    EXPECT_EQ(At(32, 10), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(20, 2), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(4, 10), Color32(0, 0, 0, 255));
}

TEST_F(FramePicture, PicturesOfOneOrderAreDrawnFarToNear) {
    // The nearer one is made first: a player who walks into a room drawn after him stays in front.
    Picture({0, 0, 0}, {10, 5}, Color::red(), 0);
    // One unit farther away and large enough to fill the screen, so it would hide the red picture
    // if creation order decided.
    Picture({0, 0, 1}, {20, 10}, Color::green(), 0);
    // Nearest of the three, but with a lower sorting order: the order is compared before the
    // distance, so it is drawn first and ends up hidden.
    Picture({0, 0, -1}, {10, 5}, Color::blue(), -1);
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(2, 10), Color32(0, 255, 0, 255)) << "the far one shows around the near one";
}

TEST_F(FramePicture, TheRepaintPassDrawsOverTheWorld) {
    Picture({0, 0, 0}, {20, 10}, Color::red(), 0);
    auto* painter = SceneObject::Create("Painter")->AddComponent<Painter>();
    auto white = Plain(Color::white());
    // The closure holds its own shared pointer to the texture, so the texture lives as long as the
    // closure may be called. Its five rows from the top are framebuffer rows 15 to 19, which
    // include the 17 checked below.
    painter->draw = [white] { GUI::DrawTexture(Rect(0, 0, 10, 5), white); };
    RunFrames(1);
    // GUI rectangles are measured from the top: the texture covers the top-left corner.
    EXPECT_EQ(At(5, 17), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(5, 2), Color32(255, 0, 0, 255));
}

// A texture under a turned GUI matrix is painted turned, not over its bounding box.
TEST_F(FramePicture, ATexturePaintedThroughATurnedMatrixKeepsItsShape) {
    auto* painter = SceneObject::Create("Painter")->AddComponent<Painter>();
    auto white = Plain(Color::white());
    // The bar is centred on the pivot, and a positive angle turns it clockwise on the screen.
    // Framebuffer pixel (14, 15) is row 4 from the top, so its centre lies 5.5 left of and 5.5
    // above the pivot, exactly on the diagonal. Pixel (26, 15) lies on the opposite diagonal and
    // must stay black.
    painter->draw = [white] {
        GUIUtility::RotateAroundPivot(45.0f, Vector2(20.0f, 10.0f));
        GUI::DrawTexture(Rect(4, 9, 32, 2), white);
    };
    RunFrames(1);
    // The bar runs from the top left to the bottom right through the middle of the screen.
    EXPECT_EQ(At(20, 9), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(14, 15), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(26, 3), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(26, 15), Color32(0, 0, 0, 255)) << "a corner of its bounding box";
    EXPECT_EQ(At(14, 4), Color32(0, 0, 0, 255)) << "a corner of its bounding box";
}

TEST_F(FramePicture, TheClearColourIsOpaque) {
    // The background has alpha 0, yet the cleared pixel must read 255.
    Camera::main()->SetBackgroundColor(Color(0.0f, 0.0f, 1.0f, 0.0f));
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(0, 0, 255, 255));
}

TEST_F(FramePicture, AMaskClipsTheGraphicsBelowIt) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<UI::RectTransform>();
    root->AddComponent<UI::Canvas>();
    // Makes a child rectangle under the given parent. Passing false to SetParent keeps the local
    // placement, so position and size are measured in the canvas and not carried over from the
    // world.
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
    // The window spans x 10..30 and the picture 0..40, so pixel (5, 10) lies in the picture but
    // outside the mask.
    place(*window, "Picture", {0.0f, 0.0f}, {40.0f, 10.0f})->AddComponent<UI::Image>()->color =
        Color::green();
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(5, 10), Color32(0, 0, 0, 255)) << "outside the mask";
    // Disabling the mask lifts only the clipping; the picture below it goes on being drawn.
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
    // The three colours white, blue and red tell apart the untinted, normal and disabled states.
    button->colors.normalColor = Color(0.0f, 0.0f, 1.0f);
    button->colors.disabledColor = Color(1.0f, 0.0f, 0.0f);
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(255, 255, 255, 255)) << "no target graphic, no tint";
    // The control does not pick up the image on its own object by itself; it tints only the
    // graphic assigned here.
    button->targetGraphic = image;
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(0, 0, 255, 255));
    button->SetInteractable(false);
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(255, 0, 0, 255));
}

TEST_F(FramePicture, GraphicsAreDrawnInHierarchyOrder) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<UI::RectTransform>();
    root->AddComponent<UI::Canvas>();
    // Anchors at the parent's corners with a size delta of zero stretch the child over its whole
    // parent. Every panel therefore covers pixel (20, 10), and its colour shows which one was
    // drawn last.
    auto cover = [](SceneObject& parent, const char* name, Color colour) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetParent(&parent.transform(), false);
        auto* rect = object->AddComponent<UI::RectTransform>();
        rect->SetAnchorMin(Vector2::zero());
        rect->SetAnchorMax(Vector2::one());
        rect->SetSizeDelta(Vector2::zero());
        object->AddComponent<UI::Image>()->color = colour;
        return object;
    };
    SceneObject* back = cover(*root, "Back", Color::blue());
    SceneObject* front = cover(*root, "Front", Color::red());
    // Made last but under the front panel, as a list filled in after the screen is built.
    cover(*back, "Filled", Color::green());
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(255, 0, 0, 255));
    // The walk visits a parent, then its children, then the next sibling. Before the move the
    // order is Back, Filled, Front; after it Front, Back, Filled, so green comes out on top.
    front->transform().SetSiblingIndex(0);
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(0, 255, 0, 255)) << "a child is drawn over its parent";
}

// Where a text lands: the bounds of its lit pixels, from the top-left corner.
struct Ink {
    // The bounds start inside out, so that the first lit pixel replaces them all. If nothing is
    // lit, right stays -1, which is how the tests tell an empty frame.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// Looks at the red channel only: white text counts, while a black or blue background does not, nor
// do faint edge pixels. The row is flipped on reading, so that the bounds are measured from the
// top like GUI rectangles.
Ink InkOf(int width, int height) {
    Ink ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Color32(Framebuffer::GetPixel(x, height - 1 - y)).r > 128) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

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
        // The closure refers to this pass's style, so the frame must run before the style goes out
        // of scope at the end of the loop body.
        painter->draw = [&style] { GUI::Label(Rect(0, 0, 200, 100), GUIContent("####"), style); };
        RunFrames(1);
        const Ink ink = InkOf(200, 100);
        const std::string where = "alignment " + std::to_string(static_cast<int>(c.alignment)) + ", size " +
                                  std::to_string(c.fontSize);
        // Without any ink, left and top are huge and right and bottom are -1, which would satisfy
        // the four bounds below.
        ASSERT_GE(ink.right, 0) << where;
        EXPECT_GE(ink.left, c.left) << where;
        EXPECT_GE(ink.top, c.top) << where;
        EXPECT_LE(ink.right, c.right) << where;
        EXPECT_LE(ink.bottom, c.bottom) << where;
        EXPECT_GE(ink.bottom - ink.top + 1, c.minHeight) << where;
    }
}

// A canvas over the 200x100 screen with one text covering it.
class CanvasText : public FramePicture {
protected:
    // The base sets up the 40x20 screen and the camera first; the size is then changed for legible
    // text. The label is stretched over the canvas, so its box is the whole 200x100 screen.
    void SetUp() override {
        FramePicture::SetUp();
        Screen::SetSize(200, 100);
        SceneObject* root = SceneObject::Create("Canvas");
        root->AddComponent<UI::RectTransform>();
        canvas = root->AddComponent<UI::Canvas>();
        SceneObject* label = SceneObject::Create("Label");
        label->transform().SetParent(&root->transform(), false);
        auto* rect = label->AddComponent<UI::RectTransform>();
        rect->SetAnchorMin(Vector2::zero());
        rect->SetAnchorMax(Vector2::one());
        rect->SetSizeDelta(Vector2::zero());
        text = label->AddComponent<UI::Text>();
        text->fontSize = 16;
        text->alignment = TextAnchor::MiddleCenter;
    }

    // A change to the text or the canvas shows only once another frame has run, so each
    // measurement renders one.
    Ink Drawn() {
        RunFrames(1);
        return InkOf(200, 100);
    }

    // Set in SetUp and owned by their scene objects, so they are valid only while the test's world
    // stands.
    UI::Canvas* canvas = nullptr;
    UI::Text* text = nullptr;
};

TEST_F(CanvasText, GrowsWithItsCanvasScale) {
    text->text = "#";
    const Ink plain = Drawn();
    // Both bounds are inclusive, hence the 1.
    const int height = plain.bottom - plain.top + 1;
    ASSERT_GT(height, 4);
    canvas->SetScaleFactor(2.0f);
    const Ink doubled = Drawn();
    // Glyph edges fall on whole pixels, so doubling is not exact: a height of 10 may become
    // anything from 17 to 23.
    EXPECT_GE(doubled.bottom - doubled.top + 1, height * 17 / 10);
    EXPECT_LE(doubled.bottom - doubled.top + 1, height * 23 / 10);
}

TEST_F(CanvasText, BestFitFillsItsBoxWithinItsSizes) {
    text->text = "##########";
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 4;
    // Far too large for ten glyphs in 200 pixels, so the box and not this limit decides the size.
    // The ink must then fill at least 150 pixels without crossing the edges.
    text->resizeTextMaxSize = 200;
    const Ink fitted = Drawn();
    EXPECT_GE(fitted.left, 0);
    EXPECT_LE(fitted.right, 199);
    EXPECT_GE(fitted.right - fitted.left + 1, 150) << "the line spans most of the box";
    // Now the limit decides: ten glyphs at size 10 take no more than 100 pixels, although the box
    // has room for larger ones.
    text->resizeTextMaxSize = 10;
    const Ink capped = Drawn();
    EXPECT_LE(capped.right - capped.left + 1, 100) << "no larger than the largest size";
}

// A square facing the camera, `size` units across, centred on its object.
std::shared_ptr<Mesh> Square(float size) {
    // Two triangles share the diagonal from vertex 0 to vertex 2. The vertices lie around the
    // origin in the plane z = 0, so the object's position is the middle of the square.
    auto mesh = std::make_shared<Mesh>("Square");
    const float h = size / 2.0f;
    mesh->vertices = {{-h, -h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}, {-h, h, 0.0f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

MeshRenderer* Panel(Vector3 position, float size, Color colour) {
    SceneObject* object = SceneObject::Create("Panel");
    object->transform().SetPosition(position);
    object->AddComponent<MeshFilter>()->mesh = Square(size);
    auto* renderer = object->AddComponent<MeshRenderer>();
    // Every panel gets a material of its own, so a test can recolour one without touching another.
    auto material = std::make_shared<Material>();
    material->SetColor(colour);
    renderer->SetSharedMaterial(material);
    return renderer;
}

TEST_F(FramePicture, MeshesArePaintedThroughTheCameraFarToNear) {
    // Made first, the near panel would be painted under the far one in creation order.
    Panel({0.0f, 0.0f, -1.0f}, 4.0f, Color::red());
    Panel({2.0f, 0.0f, 1.0f}, 4.0f, Color::green());
    // Turned by 60 degrees, its width of 4 units shrinks to 4 * cos 60 = 2, so it covers about x
    // 4..8, with pixel (6, 10) in its middle.
    MeshRenderer* tilted = Panel({-7.0f, 0.0f, 0.0f}, 4.0f, Color::white());
    // Turned 60 degrees from the camera: lit at 0.4 + 0.6 * cos 60 of its colour.
    tilted->transform().SetRotation(Quaternion::Euler(0.0f, 60.0f, 0.0f));
    RunFrames(1);
    // Two pixels a unit: the red square spans x 16..24, the green one 20..28.
    EXPECT_EQ(At(18, 10), Color32(255, 0, 0, 255));
    // The two squares overlap at x 20..24. The red one is at z -1 and the green one at z 1, so red
    // must be painted later although it was made earlier.
    EXPECT_EQ(At(22, 10), Color32(255, 0, 0, 255)) << "the near panel covers the far one";
    EXPECT_EQ(At(26, 10), Color32(0, 255, 0, 255));
    // 0.4 + 0.6 * 0.5 is 0.7, and 0.7 * 255 is 178.5; the tolerance of 1 covers rounding either
    // way.
    EXPECT_NEAR(At(6, 10).r, 178, 1);
    EXPECT_EQ(At(20, 2), Color32(0, 0, 0, 255));
}

TEST_F(FramePicture, ARendererOwnMaterialGivesItsColour) {
    MeshRenderer* panel = Panel({0.0f, 0.0f, 0.0f}, 4.0f, Color::red());
    // The colour set through material() must win over the red that the renderer was given with its
    // shared material.
    panel->material()->SetColor(Color::blue());
    RunFrames(1);
    EXPECT_EQ(At(20, 10), Color32(0, 0, 255, 255));
}

TEST_F(FramePicture, MeshesTheCameraCannotShowAreLeftOut) {
    struct Case {
        const char* what;
        std::function<void(MeshRenderer&)> change;
    };
    // Each entry changes one thing about a red panel that would otherwise cover the middle of the
    // screen, so a black pixel there can be put down to that change.
    const Case cases[] = {
        {"a disabled renderer", [](MeshRenderer& r) { r.SetEnabled(false); }},
        {"an inactive object", [](MeshRenderer& r) { r.sceneObject().SetActive(false); }},
        {"no mesh", [](MeshRenderer& r) { r.GetComponent<MeshFilter>()->mesh.reset(); }},
        {"a clear material", [](MeshRenderer& r) { r.sharedMaterial()->SetColor(Color(1, 0, 0, 0)); }},
        {"a layer the camera leaves out",
         [](MeshRenderer& r) {
             // Setting all mask bits but bit 5 hides layer 5 from the camera and leaves the other
             // layers visible.
             r.sceneObject().SetLayer(5);
             Camera::main()->SetCullingMask(~(1 << 5));
         }},
        {"behind the camera",
         [](MeshRenderer& r) {
             // The camera stands at z -10 and looks towards +z, so z -20 is behind its back.
             r.transform().SetPosition({0.0f, 0.0f, -20.0f});
         }},
        {"a vertex index out of range",
         [](MeshRenderer& r) { r.GetComponent<MeshFilter>()->mesh->triangles = {0, 1, 7, 0, -1, 2}; }},
    };
    for (const Case& c : cases) {
        MeshRenderer* panel = Panel({0.0f, 0.0f, 0.0f}, 4.0f, Color::red());
        c.change(*panel);
        RunFrames(1);
        EXPECT_EQ(At(20, 10), Color32(0, 0, 0, 255)) << c.what;
        // The panel goes before the next case adds its own, and the mask is set back to all
        // layers, since the camera is shared by all the cases.
        DestroyImmediate(&panel->sceneObject());
        Camera::main()->SetCullingMask(-1);
    }
}

TEST_F(FramePicture, TextMeshesStandAtTheirTransformByTheirAnchor) {
    struct Case {
        TextAnchor anchor;
        int left, top, right, bottom; // the ink lies inside these bounds
    };
    // Ten pixels a unit; a character is 1.6 units, "####" under 4 across, about the point (100, 50).
    const Case cases[] = {
        {TextAnchor::MiddleCenter, 70, 35, 130, 65},
        {TextAnchor::UpperLeft, 100, 50, 160, 75},
        {TextAnchor::LowerRight, 40, 25, 100, 50},
    };
    Screen::SetSize(200, 100);
    SceneObject* object = SceneObject::Create("Words");
    auto* text = object->AddComponent<TextMesh>();
    text->text = "####";
    // The text mesh is drawn through this renderer, with no mesh filter and no material assigned.
    auto* renderer = object->AddComponent<MeshRenderer>();
    for (const Case& c : cases) {
        text->anchor = c.anchor;
        RunFrames(1);
        const Ink ink = InkOf(200, 100);
        const std::string where = "anchor " + std::to_string(static_cast<int>(c.anchor));
        ASSERT_GE(ink.right, 0) << where;
        EXPECT_GE(ink.left, c.left) << where;
        EXPECT_GE(ink.top, c.top) << where;
        EXPECT_LE(ink.right, c.right) << where;
        EXPECT_LE(ink.bottom, c.bottom) << where;
        EXPECT_GE(ink.bottom - ink.top + 1, 8) << where;
    }
    // Behind a panel the text is hidden; in front of it, it is painted over it.
    Panel({0.0f, 0.0f, -1.0f}, 10.0f, Color::blue());
    RunFrames(1);
    // The panel is 100 pixels wide and covers the text. It is blue, with no red in it, so it does
    // not count as ink itself and right stays at -1.
    EXPECT_LT(InkOf(200, 100).right, 0);
    // At z -2 the text is nearer than the panel at z -1, so it is painted after it.
    object->transform().SetPosition({0.0f, 0.0f, -2.0f});
    RunFrames(1);
    EXPECT_GE(InkOf(200, 100).right, 0);
    renderer->SetEnabled(false);
    RunFrames(1);
    EXPECT_LT(InkOf(200, 100).right, 0) << "a text mesh shows only through its renderer";
}

TEST_F(FramePicture, TheFrameIsWrittenAsAPng) {
    Picture({0, 0, 0}, {20, 10}, Color::red(), 0);
    RunFrames(1);
    // The folder must outlive the reading below, since the picture is written inside it.
    KelTest::TempFolder folder;
    ASSERT_TRUE(Framebuffer::WritePng(folder.File("frame.png")));
    std::vector<uint8_t> bytes;
    std::ifstream in(folder.File("frame.png"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A PNG begins with a signature of eight bytes, the second of which is 'P'. More than eight
    // means that something follows the signature.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    // A missing folder makes the call return false and log an error; the folder is not created on
    // the way.
    EXPECT_FALSE(Framebuffer::WritePng(folder.File("no/such/folder/frame.png")));
    EXPECT_TRUE(log.Contains(LogType::Error, "Cannot write the picture"));
}

} // namespace
