// The level menu: buttons, labels, locks and the slide into the game.

#include "pathpuzzle/LevelMenu.h"
#include "pathpuzzle/GameData.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "tests/pathpuzzle/GameFixture.h"
#include "tests/pathpuzzle/Press.h"

namespace Zarnet_Varrows {
namespace {

// Opens the level menu scene and drives it by button presses, by direct calls to its page methods
// and by a simulated mouse. Results are read from the scene objects, the shared GameData and the
// log. Slides take time, so the tests run frames of 0.02 seconds and look at the state during a
// slide as well as after it. The isLock flag in GameData holds during the slide into a game, and
// the menu's canmove is false while a page moves.
class LevelMenuTest : public GameTest {
protected:
    void Open() {
        Ostra::SceneManager::LoadScene("LevelMenu");
        RunFrames(3);
    }
    static LevelMenu& Menu() { return *Ostra::SceneObject::Find("LevelCanvas")->GetComponent<LevelMenu>(); }
    // Takes the number shown on the button, from 1, while buttonArray counts from 0.
    static Ostra::SceneObject& Button(int number) {
        return *Menu().buttonArray[static_cast<std::size_t>(number - 1)];
    }
    // Counts the log lines that the cells of a board write as they start. One board of size n
    // gives n * n of them, so a board built twice shows as double the count.
    int Started() const {
        int count = 0;
        for (const auto& e : log.entries())
            count += e.message == "touchdots started" ? 1 : 0;
        return count;
    }
    static bool Locked(int number) {
        return Button(number).transform().Find("lock")->sceneObject().activeSelf();
    }
    // The strip's x is 0 when page 0 rests and minus one screen width when page 1 does.
    static float StripX() { return Ostra::SceneObject::Find("strip")->transform().localPosition().x; }
    static Ostra::SceneObject& Dot(int page) {
        return Ostra::SceneObject::Find("page" + std::to_string(page))
            ->transform()
            .Find("dot")
            ->sceneObject();
    }
    static Ostra::Color DotColor(int page) { return Dot(page).GetComponent<Ostra::UI::Image>()->color; }
    static Ostra::Vector2 ScreenPointOf(Ostra::SceneObject& object) {
        return object.GetComponent<Ostra::UI::RectTransform>()->GetScreenRect(Ostra::Camera::main()).center();
    }
    // Real time runs with the frames: a page move takes 0.3 seconds of it.
    void SettlePage() { RunFrames(20, 0.02f); }
    // The mouse pressed at `from`, moved to `to` in steps of a frame, and let go unless asked.
    void DragMouse(Ostra::Vector2 from, Ostra::Vector2 to, bool release = true, int steps = 8) {
        Ostra::InputDriver::SetMousePosition(from);
        Ostra::InputDriver::PressMouse(0);
        RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            // Moves an even share of the way each frame: 400 pixels in 8 steps are 50 a frame.
            Ostra::InputDriver::SetMousePosition(from + (to - from) * (static_cast<float>(i) / steps));
            RunFrames(1);
        }
        // The button stays down here, so the caller must release it before the next drag.
        if (!release) return;
        Ostra::InputDriver::ReleaseMouse(0);
        RunFrames(1);
    }

    // The two dot colours differ only in alpha.
    static constexpr Ostra::Color current{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Ostra::Color other{1.0f, 1.0f, 1.0f, 0.5f};
};

TEST_F(LevelMenuTest, ButtonsAreNumberedWithTheirFontSizes) {
    Open();
    ASSERT_EQ(Menu().buttonArray.size(), 100u);
    const struct {
        int number;
        int size;
    } cases[] = {{1, 33}, {9, 33}, {99, 33}, {100, 25}};
    for (const auto& c : cases) {
        // The true argument takes in inactive children: the label of a locked level is hidden but
        // must still be found.
        const auto* text = Button(c.number).GetComponentInChildren<Ostra::UI::Text>(true);
        EXPECT_EQ(text->text, std::to_string(c.number));
        EXPECT_EQ(text->fontSize, c.size);
        EXPECT_EQ(Button(c.number).name(), "level" + std::to_string(c.number));
    }
    EXPECT_TRUE(Ostra::SceneObject::Find("mainContainer")->activeSelf());
    EXPECT_EQ(Ostra::SceneObject::Find("txttitle")->GetComponent<Ostra::UI::Text>()->text, "levelTitle")
        << "no language table in this scene: the key shows";
}

TEST_F(LevelMenuTest, LocksFollowProgressAndTintsFollowSolvedLevels) {
    // The key names difficulty 0 and level 3 counted from 0, which is the button numbered 4.
    Ostra::Prefs::SetInt("varrow_0_3", 1);
    Open();
    Menu().RefreshView();
    EXPECT_FALSE(Locked(1));
    EXPECT_TRUE(Locked(2));
    EXPECT_FALSE(Button(2).transform().Find("Text")->sceneObject().activeSelf());
    const Ostra::Color solved{1.0f, 0.49333334f, 0.0f, 1.0f};
    EXPECT_EQ(Button(4).GetComponent<Ostra::UI::Image>()->color, solved) << "solved, though locked";
    EXPECT_EQ(Button(1).GetComponent<Ostra::UI::Image>()->color, Ostra::Color(0.5f, 0.5f, 0.5f, 1.0f));

    // With one level passed, the buttons up to 2 are open: a button is locked when its number is
    // above levelPass + 1.
    GameData::GetInstance().levelPass[0] = 1;
    Menu().RefreshView();
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Locked(3));

    // A locked button does nothing.
    Press(&Button(3));
    EXPECT_FALSE(GameData::GetInstance().isLock);
    EXPECT_EQ(GameData::GetInstance().cLevel, 0);
}

TEST_F(LevelMenuTest, EachDifficultyShowsItsLevelCount) {
    Open();
    const Ostra::Transform& grid = *Menu().btnParent;
    const int expected[] = {100, 99, 50, 50, 50};
    const char* names[] = {"btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"};
    for (int d = 0; d < 5; ++d) {
        Press(names[d]);
        EXPECT_EQ(GameData::GetInstance().difficulty, d);
        EXPECT_EQ(grid.childCount(), expected[d]) << names[d];
        // The last button's name shows that the grid was refilled for this difficulty: after 100
        // levels, the second one must end at level99.
        EXPECT_EQ(grid.GetChild(grid.childCount() - 1)->name(), "level" + std::to_string(expected[d]));
        // 60 frames are 1.2 seconds; without the wait the next press would meet the lock.
        RunFrames(60, 0.02f); // the chooser's slide holds the lock
    }
}

TEST_F(LevelMenuTest, TheLockHoldsForTheWholeSlideAndTheBoardIsBuiltOnce) {
    Open();
    GameData& data = GameData::GetInstance();
    Press(&Button(1));
    EXPECT_TRUE(data.isLock);
    // 25 frames are 0.5 seconds, which is still inside the slide.
    RunFrames(25, 0.02f);
    EXPECT_TRUE(data.isLock) << "still sliding";
    // A second way into the game is tried in mid-slide; it must not build another board.
    Press("confirm");
    RunFrames(30, 0.02f);
    EXPECT_FALSE(data.isLock);
    // On a board of size 5 this is 25; a second board would make it 50.
    EXPECT_EQ(Started(), data.bsize * data.bsize) << "one board";
    EXPECT_EQ(Ostra::SceneObject::Find("all_game")->transform().localPosition().x, 0.0f);
    EXPECT_EQ(Ostra::SceneObject::Find("lb_level")->GetComponent<Ostra::UI::Text>()->text, "1");
}

TEST_F(LevelMenuTest, ContinueOpensTheFirstUnsolvedLevelOrTheLast) {
    // Levels count from 0, so 3 passed opens index 3, the fourth level. With all 100 passed there
    // is no index 100, and the last one, 99, opens.
    const struct { int passed, level; } cases[] = {{3, 3}, {100, 99}};
    for (const auto& c : cases) {
        // Each case needs empty prefs and a fresh world, and the content and scenes must be
        // registered again before the menu can be opened.
        Ostra::Prefs::DeleteAll();
        Ostra::Engine::Reset();
        RegisterGame();
        Open();
        GameData::GetInstance().levelPass[0] = c.passed;
        Press("confirm");
        Press("confirm");
        RunFrames(60, 0.02f);
        EXPECT_EQ(GameData::GetInstance().cLevel, c.level);
        EXPECT_EQ(Started(), GameData::GetInstance().bsize * GameData::GetInstance().bsize);
        // Started counts the whole log, so this board's lines must go before the next case.
        log.Clear();
    }
}

TEST_F(LevelMenuTest, PagesTurnWithinTheirBoundsAndTheDotsShowTheCurrentOne) {
    Open();
    LevelMenu& menu = Menu();
    const float pageWidth = static_cast<float>(Ostra::Screen::width());
    ASSERT_EQ(menu.gContainer.size(), 2u);
    // pages holds the index of the last page, not the number of pages: two pages give 1.
    ASSERT_EQ(menu.pages, 1);
    EXPECT_EQ(DotColor(0), current);
    EXPECT_EQ(DotColor(1), other);

    menu.GoLeft();
    EXPECT_EQ(menu.page, 0) << "no page left of the first";
    EXPECT_TRUE(menu.canmove);

    menu.GoRight();
    EXPECT_EQ(menu.page, 1);
    EXPECT_FALSE(menu.canmove);
    // 0.1 seconds of the 0.3 that a page move takes, so the strip must be between its two resting
    // places.
    RunFrames(5, 0.02f);
    EXPECT_LT(StripX(), 0.0f);
    EXPECT_GT(StripX(), -pageWidth) << "still sliding";
    SettlePage();
    EXPECT_FLOAT_EQ(StripX(), -pageWidth);
    EXPECT_TRUE(menu.canmove);
    EXPECT_EQ(DotColor(0), other);
    EXPECT_EQ(DotColor(1), current);

    menu.GoRight();
    EXPECT_EQ(menu.page, 1) << "no page right of the last";
    EXPECT_TRUE(menu.canmove);

    menu.GoLeft();
    SettlePage();
    EXPECT_EQ(menu.page, 0);
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
    EXPECT_EQ(DotColor(0), current);
}

TEST_F(LevelMenuTest, NothingMovesTheStripWhileAPageSlides) {
    Open();
    LevelMenu& menu = Menu();
    const float pageWidth = static_cast<float>(Ostra::Screen::width());
    menu.GoRight();
    // Only 0.04 seconds have passed, so each of the calls below comes while the strip is sliding
    // and must be dropped.
    RunFrames(2, 0.02f);
    menu.GoLeft();
    menu.GoRight();
    menu.ReturnPage();
    menu.ClickDot(Dot(0));
    const float sliding = StripX();
    menu.Move(500.0f);
    EXPECT_EQ(StripX(), sliding) << "no drag while sliding";
    EXPECT_EQ(menu.page, 1);
    SettlePage();
    EXPECT_FLOAT_EQ(StripX(), -pageWidth);

    // Once it rests, a drag takes the strip along, and a return puts it back.
    menu.Move(120.0f);
    // The drag is added to the resting place of page 1, so the strip is 120 right of minus one
    // page width.
    EXPECT_FLOAT_EQ(StripX(), 120.0f - pageWidth);
    menu.ReturnPage();
    // The return is a slide too and blocks other moves until it ends.
    EXPECT_FALSE(menu.canmove);
    SettlePage();
    EXPECT_EQ(menu.page, 1);
    EXPECT_FLOAT_EQ(StripX(), -pageWidth);
    EXPECT_TRUE(menu.canmove);
}

TEST_F(LevelMenuTest, ADotTurnsToThePageItsParentNames) {
    Open();
    LevelMenu& menu = Menu();
    Press(&Dot(1));
    EXPECT_EQ(menu.page, 1);
    SettlePage();
    EXPECT_FLOAT_EQ(StripX(), -static_cast<float>(Ostra::Screen::width()));

    const struct {
        const char* parent;
        // The letters before the number do not matter, as dots0 works like page0. A number outside
        // 0 to 1, a missing number or anything after the digits is refused.
        bool turns;
    } cases[] = {{"page0", true},  {"dots0", true}, {"page2", false}, {"page-1", false},
                 {"pageX", false}, {"page", false}, {"pg", false},    {"page0a", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        log.Clear();
        // Starts from page 1, so that a turn to page 0 can be told from no turn at all.
        menu.page = 1;
        Ostra::SceneObject* parent = Ostra::SceneObject::Create(c.parent);
        Ostra::SceneObject* dot = Ostra::SceneObject::Create("dot");
        dot->transform().SetParent(&parent->transform(), false);
        menu.ClickDot(*dot);
        EXPECT_EQ(menu.page, c.turns ? 0 : 1);
        EXPECT_EQ(log.Count(Ostra::LogType::Warning), c.turns ? 0 : 1) << log.Dump();
        // A slide still running would make the menu drop the next case's click.
        SettlePage();
        Ostra::DestroyImmediate(parent);
    }
    // The log is cleared at the start of each case, so the last case's warning is still there
    // after the loop.
    EXPECT_TRUE(log.Contains("The page dot 'dot' is under 'page0a', which names no page from 0 to 1."));
}

TEST_F(LevelMenuTest, EachPageHoldsFiftyButtonsInPlaceOfTheOneBefore) {
    Open();
    Press("btneasy");
    RunFrames(60, 0.02f);
    // Taken before the page turns, as the place where button 51, the first of the second page,
    // must come to rest.
    const Ostra::Vector2 first = ScreenPointOf(Button(1));
    EXPECT_GT(ScreenPointOf(Button(51)).x, static_cast<float>(Ostra::Screen::width())) << "off screen";
    Menu().GoRight();
    SettlePage();
    const Ostra::Vector2 there = ScreenPointOf(Button(51));
    EXPECT_NEAR(there.x, first.x, 0.01f);
    EXPECT_NEAR(there.y, first.y, 0.01f);
    EXPECT_LT(ScreenPointOf(Button(50)).x, 0.0f) << "the first page has gone left";
}

TEST_F(LevelMenuTest, AFingerDragsThePagesAndAShortDragSpringsBackWithoutOpeningALevel) {
    Open();
    Press("btneasy");
    RunFrames(60, 0.02f);
    GameData& data = GameData::GetInstance();
    LevelMenu& menu = Menu();
    // The drags begin on a level button, so a drag wrongly taken for a click would open a level
    // and set isLock.
    const Ostra::Vector2 start = ScreenPointOf(Button(12));

    // The mouse is kept down, so the strip is seen following it before a release decides the page.
    DragMouse(start, start + Ostra::Vector2(-60.0f, 0.0f), false);
    EXPECT_LT(StripX(), -30.0f) << "the strip follows the finger";
    Ostra::InputDriver::ReleaseMouse(0);
    RunFrames(1);
    // 60 pixels are too short to turn the page, while the 400 of the next drag are enough.
    EXPECT_EQ(menu.page, 0);
    SettlePage();
    EXPECT_FLOAT_EQ(StripX(), 0.0f) << "back to its page";
    EXPECT_FALSE(data.isLock) << "the drag clicked no level";

    DragMouse(start, start + Ostra::Vector2(-400.0f, 0.0f));
    EXPECT_EQ(menu.page, 1);
    SettlePage();
    EXPECT_FLOAT_EQ(StripX(), -static_cast<float>(Ostra::Screen::width()));
    EXPECT_FALSE(data.isLock);

    // The drag is long enough to turn a page, but page 1 is the last, so the strip springs back.
    DragMouse(start, start + Ostra::Vector2(-400.0f, 0.0f));
    EXPECT_EQ(menu.page, 1) << "no page right of the last";
    SettlePage();
    EXPECT_FLOAT_EQ(StripX(), -static_cast<float>(Ostra::Screen::width()));

    DragMouse(start, start + Ostra::Vector2(400.0f, 0.0f));
    EXPECT_EQ(menu.page, 0);
    EXPECT_EQ(data.cLevel, 0);
    EXPECT_FALSE(data.isLock);
}

} // namespace
} // namespace Zarnet_Varrows
