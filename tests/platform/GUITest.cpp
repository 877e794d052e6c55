/*
 * Drives the immediate-mode GUI through simulated frames and checks what comes out: the events
 * seen by OnGUI, the draw list and the measured sizes of text. A fixture test puts its GUI calls
 * in the drawer's lambda, queues input through InputDriver, calls RunFrames, then reads
 * GUI::DrawList() or the log. The drawing runs once per pass, so a frame calls the lambda at least
 * twice, for Layout and for Repaint. The TextMetrics tests run no frames: they reset the engine
 * and query a GUIStyle directly.
 */
#include "platform/GUI.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Texture.h"
#include "tests/platform/MathPrinters.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace Ostra;

namespace {

// Runs a drawing function in every pass and notes the events it saw.
class Drawer : public ScriptBehaviour {
public:
    std::function<void()> draw;
    std::vector<Event> events;
    // Copies the current event before drawing, so a pass is logged even when no draw function is
    // set, as in the key event test.
    void OnGUI() override {
        events.push_back(Event::current());
        if (draw) draw();
    }
};

class GUITest : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::SetSimulateMouseWithTouches(false);
        drawer = SceneObject::Create("Drawer")->AddComponent<Drawer>();
    }
    // Reduces the log to event types so that a whole frame can be compared as one sequence.
    std::vector<EventType> Types() const {
        std::vector<EventType> types;
        for (const Event& e : drawer->events)
            types.push_back(e.type);
        return types;
    }
    // GUI coordinates are from the top left; the mouse is from the bottom left.
    static Vector2 Mouse(float guiX, float guiY) {
        // Flips y about the screen height: GUI y 120 becomes height - 120.
        return {guiX, static_cast<float>(Screen::height()) - guiY};
    }

    // Set again in SetUp for each test, after the base set-up. The fixture never deletes it.
    Drawer* drawer = nullptr;
};

TEST_F(GUITest, KeyEventsReachTheDrawingPasses) {
    RunFrames(1);
    EXPECT_EQ(Types(), (std::vector<EventType>{EventType::Layout, EventType::Repaint}));
    // Emptied between frames so that the indices below count passes from the start of the next
    // frame.
    drawer->events.clear();
    InputDriver::PressKey(KeyCode::A);
    InputDriver::TypeText("x");
    RunFrames(1);
    // The pressed key and the typed text arrive as two separate KeyDown passes, in the order they
    // were queued, between Layout and Repaint. This is an ASSERT because events[1] and events[2]
    // are read next.
    ASSERT_EQ(Types(), (std::vector<EventType>{EventType::Layout, EventType::KeyDown, EventType::KeyDown,
                                               EventType::Repaint}));
    EXPECT_EQ(drawer->events[1].keyCode, KeyCode::A);
    // A key press carries both its key code and its character, whereas typed text carries a
    // character with KeyCode::None.
    EXPECT_EQ(drawer->events[1].character, 'a');
    EXPECT_EQ(drawer->events[2].keyCode, KeyCode::None);
    EXPECT_EQ(drawer->events[2].character, 'x');
    drawer->events.clear();
    InputDriver::ReleaseKey(KeyCode::A);
    RunFrames(1);
    ASSERT_EQ(Types(), (std::vector<EventType>{EventType::Layout, EventType::KeyUp, EventType::Repaint}));
    EXPECT_EQ(Event::current().type, EventType::Ignore) << "no event outside the passes";
}

// Recorded rects are in screen space: group offsets are added first, then the GUI matrix is
// applied.
TEST_F(GUITest, DrawListRecordsRectsAfterGroupsAndMatrix) {
    auto texture = std::shared_ptr<Texture>();
    drawer->draw = [] {
        GUI::BeginGroup(Rect(100, 50, 200, 200));
        GUI::Label(Rect(10, 10, 50, 20), "hi");
        // Nested groups add up: this one starts at (100 + 20, 50 + 30) = (120, 80), so the box at
        // (1, 2) inside it is recorded at (121, 82).
        GUI::BeginGroup(Rect(20, 30, 40, 40));
        GUI::Box(Rect(1, 2, 3, 4), "inner");
        GUI::EndGroup();
        GUI::EndGroup();
        // Runs after both groups are closed, so just the last box is scaled. A point maps to 10 +
        // 2 * (p - 10): the box edges 10 and 20 become 10 and 30, which gives the size of 20
        // checked below.
        GUIUtility::ScaleAroundPivot(Vector2(2, 2), Vector2(10, 10));
        GUI::SetColor(Color(1, 0, 0, 1));
        GUI::Box(Rect(10, 10, 10, 10), "scaled");
    };
    RunFrames(1);
    const auto& list = GUI::DrawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, GUIDrawKind::Label);
    EXPECT_EQ(list[0].rect, Rect(110, 60, 50, 20));
    EXPECT_EQ(list[0].clipRect, Rect(100, 50, 200, 200));
    EXPECT_EQ(list[0].style, "label");
    EXPECT_EQ(list[1].rect, Rect(121, 82, 3, 4));
    // The inner group lies wholly within the outer one, so its clip rect is its own full rect.
    EXPECT_EQ(list[1].clipRect, Rect(120, 80, 40, 40));
    EXPECT_EQ(list[2].rect, Rect(10, 10, 20, 20)) << "scaled about (10, 10)";
    EXPECT_EQ(list[2].color, Color(1, 0, 0, 1));
    EXPECT_EQ(list[2].matrix(0, 0), 2.0f);
    RunFrames(1);
    EXPECT_EQ(GUI::DrawList().size(), 3u) << "the list is rebuilt each frame";
}

// The list is ordered by falling depth, not by call order: calls at depths -1, 5 and 0 come out as
// 5, 0, -1, so the lowest depth is painted last and ends up on top.
TEST_F(GUITest, LowerDepthDrawsLater) {
    drawer->draw = [] {
        GUI::SetDepth(-1);
        GUI::Label(Rect(0, 0, 1, 1), "front");
        GUI::SetDepth(5);
        GUI::Label(Rect(0, 0, 1, 1), "back");
        GUI::SetDepth(0);
        GUI::Label(Rect(0, 0, 1, 1), "middle");
    };
    RunFrames(1);
    const auto& list = GUI::DrawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].text, "back");
    EXPECT_EQ(list[1].text, "middle");
    EXPECT_EQ(list[2].text, "front");
}

TEST_F(GUITest, ButtonClicksOnlyWhenReleasedInside) {
    // Counted over all passes of a frame, so a button returning true in more than one pass would
    // give 2 and fail the test.
    int clicks = 0;
    drawer->draw = [&clicks] {
        GUI::BeginGroup(Rect(100, 100, 300, 300));
        if (GUI::Button(Rect(0, 0, 100, 40), "OK")) ++clicks;
        GUI::EndGroup();
    };
    // Points are in GUI screen coordinates. With the group offset the button covers x 100 to 200
    // and y 100 to 140, so (150, 120) is inside and (50, 50) is outside.
    struct Case {
        const char* name;
        Vector2 press;
        Vector2 release;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"inside", {150, 120}, {160, 130}, 1},
        {"released outside", {150, 120}, {50, 50}, 0},
        {"pressed outside", {50, 50}, {150, 120}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        InputDriver::SetMousePosition(Mouse(c.press.x, c.press.y));
        InputDriver::PressMouse(0);
        // Press and release go in separate frames, so the button has to remember between frames
        // that the press began on it.
        RunFrames(1);
        EXPECT_EQ(clicks, 0) << c.name << ": a press is not a click";
        InputDriver::SetMousePosition(Mouse(c.release.x, c.release.y));
        InputDriver::ReleaseMouse(0);
        RunFrames(1);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
    // Reads the list left by the last frame. The button is recorded with the group's offset added.
    ASSERT_FALSE(GUI::DrawList().empty());
    EXPECT_EQ(GUI::DrawList()[0].kind, GUIDrawKind::Button);
    EXPECT_EQ(GUI::DrawList()[0].rect, Rect(100, 100, 100, 40));
}

TEST_F(GUITest, LayoutStacksControlsAndSharesFlexibleSpace) {
    GUIStyle plain("plain");
    plain.fontSize = 20; // 10 px per glyph, 25 px per line
    drawer->draw = [&plain] {
        // The area spans x 50 to 450 and y 50 to 350. "top" takes y 50 to 75 and the 10 px space
        // puts the row at 85. "cd" is 20 px wide, so it starts at 450 - 20 = 430, and "bottom"
        // starts at 350 - 25 = 325. Labels stacked vertically take the full 400 px width, while
        // those in the row keep their text width.
        GUILayout::BeginArea(Rect(50, 50, 400, 300));
        GUILayout::Label("top", plain);
        GUILayout::Space(10);
        GUILayout::BeginHorizontal();
        GUILayout::Label("ab", plain);
        GUILayout::FlexibleSpace();
        GUILayout::Label("cd", plain);
        GUILayout::EndHorizontal();
        GUILayout::FlexibleSpace();
        GUILayout::Label("bottom", plain);
        GUILayout::EndArea();
    };
    RunFrames(1);
    const auto& list = GUI::DrawList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].rect, Rect(50, 50, 400, 25));
    EXPECT_EQ(list[1].rect, Rect(50, 85, 20, 25));
    EXPECT_EQ(list[2].rect, Rect(430, 85, 20, 25)) << "pushed to the right edge";
    EXPECT_EQ(list[3].rect, Rect(50, 325, 400, 25)) << "pushed to the bottom";
}

TEST_F(GUITest, WindowsDrawTheirContentAndCanBeDragged) {
    Rect window(100, 100, 200, 150);
    drawer->draw = [&window] {
        // The returned rect is stored and passed back in on the next pass; a drag would be lost
        // without this round trip.
        window = GUILayout::Window(
            3, window,
            [](int) {
                GUILayout::Label("inside");
                GUI::DragWindow();
            },
            "Status");
    };
    RunFrames(1);
    ASSERT_EQ(GUI::DrawList().size(), 2u);
    EXPECT_EQ(GUI::DrawList()[0].kind, GUIDrawKind::Window);
    EXPECT_EQ(GUI::DrawList()[0].text, "Status");
    // Padding and margin are read from the skin, so the check holds whatever values the skin uses.
    const GUIStyle& ws = GUI::skin().window;
    const GUIStyle& ls = GUI::skin().label;
    EXPECT_EQ(GUI::DrawList()[1].rect.position(),
              Vector2(100.0f + ws.padding.left + ls.margin.left, 100.0f + ws.padding.top + ls.margin.top));

    // The press needs its own frame to start the drag. Moving the mouse from (150, 120) to (170,
    // 150) then shifts the window by (20, 30), from (100, 100) to (120, 130).
    InputDriver::SetMousePosition(Mouse(150, 120));
    InputDriver::PressMouse(0);
    RunFrames(1);
    InputDriver::SetMousePosition(Mouse(170, 150));
    RunFrames(1);
    EXPECT_EQ(window, Rect(120, 130, 200, 150));
    InputDriver::ReleaseMouse(0);
    InputDriver::SetMousePosition(Mouse(400, 400));
    RunFrames(1);
    EXPECT_EQ(window, Rect(120, 130, 200, 150)) << "released: no more dragging";
}

// A misplaced call logs an error, draws nothing and lets the rest of the drawing function go on,
// so one frame collects all four messages.
TEST_F(GUITest, UnbalancedCallsAreReported) {
    drawer->draw = [] {
        GUI::EndGroup();
        GUILayout::EndArea();
        GUI::DragWindow();
        GUI::DrawTexture(Rect(0, 0, 1, 1), nullptr);
    };
    RunFrames(1);
    EXPECT_TRUE(log.Contains(LogType::Error, "EndGroup without a matching BeginGroup"));
    EXPECT_TRUE(log.Contains(LogType::Error, "EndArea without a matching BeginArea"));
    EXPECT_TRUE(log.Contains(LogType::Error, "DragWindow can only be called inside a window"));
    EXPECT_TRUE(log.Contains(LogType::Error, "DrawTexture was given no texture"));
    EXPECT_TRUE(GUI::DrawList().empty());
}

TEST(TextMetrics, SizesFollowTheFixedAdvanceFont) {
    Engine::Reset();
    GUIStyle style;
    style.fontSize = 20; // 10 px per glyph, 25 px per line
    // Adds 2 + 3 = 5 to the width and 4 + 5 = 9 to the height. "abcd" is therefore 40 + 5 by 25 +
    // 9, and two lines are 50 + 9 = 59 high, as wide as the longer one. Tags take no width, and an
    // empty text still has the height of one line.
    style.padding = {2, 3, 4, 5};
    struct Case {
        const char* text;
        Vector2 size;
    };
    const std::vector<Case> cases = {
        {"abcd", {45, 34}},
        {"ab\ncdef", {45, 59}},
        {"<b>ab</b><color=#ff0000>c</color>", {35, 34}},
        {"", {5, 34}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(style.CalcSize(GUIContent(c.text)), c.size) << c.text;
    style.richText = false;
    // With rich text off the tag is plain text: three glyphs, 30 + 5 = 35.
    EXPECT_EQ(style.CalcSize(GUIContent("<b>")).x, 35.0f);
    // A fixed width replaces the computed one outright, and padding is not added to it.
    style.fixedWidth = 99;
    EXPECT_EQ(style.CalcSize(GUIContent("abcd")).x, 99.0f);
}

TEST(TextMetrics, AnImageWithoutTextIsSizedByTheImage) {
    Engine::Reset();
    GUIStyle style;
    style.fontSize = 20;
    style.padding = {2, 3, 4, 5};
    const auto image = std::make_shared<Texture2D>(64, 32);
    // The image size plus padding: 64 + 5 and 32 + 9.
    EXPECT_EQ(style.CalcSize(GUIContent(image)), Vector2(69.0f, 41.0f));
    EXPECT_EQ(style.CalcSize(GUIContent("ab", image)), Vector2(25.0f, 34.0f)) << "a text is measured as text";
}

TEST(TextMetrics, HeightWrapsWordsAtAWidth) {
    Engine::Reset();
    GUIStyle style;
    style.fontSize = 20;
    style.wordWrap = true;
    struct Case {
        const char* text;
        float width;
        float height;
    };
    // No padding is set, so heights are multiples of 25. At width 40 the ten-letter word splits
    // into 4, 4 and 2 glyphs, making three lines.
    const std::vector<Case> cases = {
        {"aaa bbb ccc", 70, 50},  // "aaa bbb" fits exactly
        {"aaa bbb ccc", 69, 75},  // one word per line
        {"aaa bbb ccc", 500, 25}, // one line
        {"abcdefghij", 40, 75},   // a long word breaks between characters
        {"ab\n\ncd", 500, 75},    // empty paragraphs keep their line
    };
    for (const Case& c : cases)
        EXPECT_EQ(style.CalcHeight(GUIContent(c.text), c.width), c.height) << c.text;
    float minWidth = 0, maxWidth = 0;
    // The minimum is the longest word, "bbbb" at 40 px; the maximum is the whole text on one line,
    // 9 glyphs or 90 px.
    style.CalcMinMaxWidth(GUIContent("a bbbb cc"), minWidth, maxWidth);
    EXPECT_EQ(minWidth, 40.0f);
    EXPECT_EQ(maxWidth, 90.0f);
    style.wordWrap = false;
    // Without word wrap the width is ignored, even one far too small.
    EXPECT_EQ(style.CalcHeight(GUIContent("aaa bbb ccc"), 10), 25.0f);
}

// Sources are added from weakest to strongest, and each overrides the one before: the default of
// 16, the skin's font, the style's own font, then the style's fontSize.
TEST(TextMetrics, SizeComesFromStyleThenFontThenSkin) {
    Engine::Reset();
    GUIStyle style;
    EXPECT_EQ(style.EffectiveFontSize(), 16);
    GUI::skin().font = std::make_shared<Font>("Skin", 12);
    EXPECT_EQ(style.EffectiveFontSize(), 12);
    style.font = std::make_shared<Font>("Own", 30);
    EXPECT_EQ(style.EffectiveFontSize(), 30);
    style.fontSize = 8;
    EXPECT_EQ(style.EffectiveFontSize(), 8);
    // The skin was changed above and is shared, so the engine is reset before other tests run.
    Engine::Reset();
}

} // namespace

namespace {

struct FirstFrameLabel : Ostra::ScriptBehaviour {
    void OnGUI() override { Ostra::GUI::Label(Ostra::Rect(0, 0, 100, 20), "hello"); }
};

// Stays out of the fixture and makes no GUI call before RunFrame. Adding one here would defeat the
// test, which needs the frame itself to be the first use of the drawing code.
TEST(GUIFirstFrame, DrawsEvenWhenNothingTouchedTheDrawingBefore) {
    Ostra::Engine::Reset();
    Ostra::SceneObject::Create("L")->AddComponent<FirstFrameLabel>();
    Ostra::Engine::Instance().RunFrame(0.02f);
    ASSERT_EQ(Ostra::GUI::DrawList().size(), 1u);
    EXPECT_EQ(Ostra::GUI::DrawList().front().text, "hello");
    Ostra::Engine::Reset();
}

} // namespace
