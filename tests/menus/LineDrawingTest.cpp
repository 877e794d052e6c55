#include "tests/menus/MenusFixture.h"

#include "menus/DrawStraightLine.h"
#include "platform/Color.h"
#include "platform/Framebuffer.h"
#include "platform/GUI.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Ostra::Color32;
using Ostra::Vector2;

class Painter : public Ostra::ScriptBehaviour {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

// A 200 x 100 screen on black, painted by what the test draws in the repaint pass.
class LineDrawing : public KelTest::KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        Ostra::Screen::SetSize(200, 100);
        Ostra::Framebuffer::SetClearColor(Ostra::Color::black());
        painter = Ostra::SceneObject::Create("Painter")->AddComponent<Painter>();
    }

    void Paint(std::function<void()> draw) {
        painter->draw = std::move(draw);
        RunFrames(1);
    }

    // The painted colour at a point in GUI coordinates (pixels from the top left).
    static Color32 At(Vector2 point) {
        return Color32(Ostra::Framebuffer::GetPixel(
            static_cast<int>(point.x), Ostra::Framebuffer::height() - 1 - static_cast<int>(point.y)));
    }

    Painter* painter = nullptr;
};

const Color32 black(0, 0, 0, 255);
const Color32 green(0, 255, 0, 255);

// A line covers the way from A to B in its width, centred on it, and nothing beside or beyond it,
// whichever way it runs and whether or not it is anti-aliased.
TEST_F(LineDrawing, ALineRunsFromItsFirstPointToItsSecondInItsWidth) {
    struct Case {
        const char* name;
        Vector2 a, b;
        float width;
        bool antiAlias;
    };
    const Case cases[] = {
        {"rightwards", {20, 50}, {180, 50}, 6, false}, {"leftwards", {180, 30}, {20, 30}, 6, false},
        {"downwards", {100, 10}, {100, 90}, 6, false}, {"upwards", {60, 90}, {60, 10}, 6, false},
        {"falling", {20, 10}, {100, 90}, 6, false},    {"rising", {20, 90}, {100, 10}, 6, false},
        {"smoothed", {20, 50}, {180, 50}, 6, true},
    };
    for (const Case& c : cases) {
        Paint([&] { Kel::DrawStraightLine::Draw(c.a, c.b, Ostra::Color::green(), c.width, c.antiAlias); });
        const Vector2 along = (c.b - c.a).normalized();
        const Vector2 across(-along.y, along.x);
        for (float t : {0.1f, 0.5f, 0.9f}) {
            const Vector2 on = Vector2::Lerp(c.a, c.b, t);
            EXPECT_EQ(At(on), green) << c.name << " at " << t;
            EXPECT_EQ(At(on + across * (c.width * 0.5f - 1.5f)), green) << c.name << " inside its width";
            EXPECT_EQ(At(on + across * (c.width * 0.5f + 2.0f)), black) << c.name << " beside it";
            EXPECT_EQ(At(on - across * (c.width * 0.5f + 2.0f)), black) << c.name << " beside it";
        }
        EXPECT_EQ(At(c.b + along * 4.0f), black) << c.name << " beyond its end";
        EXPECT_EQ(At(c.a - along * 4.0f), black) << c.name << " before its start";
    }
}

TEST_F(LineDrawing, ALineRestoresTheColourAndMatrixAndPointsTooCloseDrawNothing) {
    const Ostra::Matrix4x4 shifted = Ostra::Matrix4x4::Translate({5.0f, 0.0f, 0.0f});
    Paint([&] {
        Ostra::GUI::SetColor(Ostra::Color::red());
        Ostra::GUI::SetMatrix(shifted);
        Kel::DrawStraightLine::Draw({10, 10}, {10.005f, 10}, Ostra::Color::green(), 3, false);
        EXPECT_EQ(Ostra::GUI::DrawList().size(), 0u) << "too short to draw";
        Kel::DrawStraightLine::Draw({10, 10}, {50, 10}, Ostra::Color::green(), 3, false);
        EXPECT_EQ(Ostra::GUI::color(), Ostra::Color::red());
        EXPECT_EQ(Ostra::GUI::matrix(), shifted);
    });
}

TEST_F(LineDrawing, ABoxOutlinesItsRectangleOutsideByItsOffset) {
    const Ostra::Rect box(50, 20, 100, 60);
    Paint([&] { Kel::DrawStraightLine::DrawBox(box, Ostra::Color::green(), 2, false, 4); });
    EXPECT_EQ(At({100, 16}), green) << "top";
    EXPECT_EQ(At({100, 84}), green) << "bottom";
    EXPECT_EQ(At({46, 50}), green) << "left";
    EXPECT_EQ(At({154, 50}), green) << "right";
    EXPECT_EQ(At({100, 50}), black) << "inside";
    EXPECT_EQ(At({100, 20}), black) << "on the rectangle itself";
}

class TwoSlots : public TestElement {
public:
    TwoSlots() {
        numSlots = 2;
        slotSize = {40.0f, 20.0f};
        orientation = Kel::ElementOrientation::Horizontal;
        relativeRect = {10.0f, 10.0f, 80.0f, 20.0f};
    }
};

// The colour a one-pixel line leaves on black, where it may cover a pixel only in part.
std::string Hue(Color32 c) {
    const bool r = c.r > 60, g = c.g > 60, b = c.b > 60;
    if (r && g && !b) return "yellow";
    if (r && !g && !b) return "red";
    if (!r && !g && b) return "blue";
    if (!r && !g && !b) return "black";
    return "mixed";
}

// The debug outline marks the first slot yellow, or red when selected, and the others blue, each
// slot at its place in the menu.
TEST_F(LineDrawing, AnElementsOutlineColoursItsFirstSlotBySelection) {
    Kel::Menu menu;
    menu.rect = {40.0f, 30.0f, 120.0f, 50.0f};
    TwoSlots element;
    // The slots lie at x 50 to 90 and 90 to 130, y 40 to 60.
    for (bool selected : {false, true}) {
        Paint([&] { element.DrawOutline(selected, &menu); });
        EXPECT_EQ(Hue(At({70, 40})), selected ? "red" : "yellow");
        EXPECT_EQ(Hue(At({70, 59})), selected ? "red" : "yellow");
        EXPECT_EQ(Hue(At({110, 40})), "blue");
        EXPECT_EQ(Hue(At({129, 50})), "blue");
        EXPECT_EQ(Hue(At({70, 50})), "black") << "inside the first slot";
    }
}

} // namespace
} // namespace MenusTest
