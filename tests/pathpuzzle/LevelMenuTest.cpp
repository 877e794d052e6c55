// The level menu: buttons, labels, locks and the slide into the game.

#include "pathpuzzle/LevelMenu.h"
#include "pathpuzzle/GameData.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "tests/pathpuzzle/GameFixture.h"
#include "tests/pathpuzzle/Press.h"

namespace Zarnet_Varrows {
namespace {

class LevelMenuTest : public GameTest {
protected:
    void Open() {
        Ostra::SceneManager::LoadScene("LevelMenu");
        RunFrames(3);
    }
    static LevelMenu& Menu() { return *Ostra::SceneObject::Find("LevelCanvas")->GetComponent<LevelMenu>(); }
    static Ostra::SceneObject& Button(int number) {
        return *Menu().buttonArray[static_cast<std::size_t>(number - 1)];
    }
    int Started() const {
        int count = 0;
        for (const auto& e : log.entries())
            count += e.message == "touchdots started" ? 1 : 0;
        return count;
    }
    static bool Locked(int number) {
        return Button(number).transform().Find("lock")->sceneObject().activeSelf();
    }
};

TEST_F(LevelMenuTest, ButtonsAreNumberedWithTheirFontSizes) {
    Open();
    ASSERT_EQ(Menu().buttonArray.size(), 100u);
    const struct {
        int number;
        int size;
    } cases[] = {{1, 33}, {9, 33}, {99, 33}, {100, 25}};
    for (const auto& c : cases) {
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
    Ostra::Prefs::SetInt("varrow_0_3", 1);
    Open();
    Menu().RefreshView();
    EXPECT_FALSE(Locked(1));
    EXPECT_TRUE(Locked(2));
    EXPECT_FALSE(Button(2).transform().Find("Text")->sceneObject().activeSelf());
    const Ostra::Color solved{1.0f, 0.49333334f, 0.0f, 1.0f};
    EXPECT_EQ(Button(4).GetComponent<Ostra::UI::Image>()->color, solved) << "solved, though locked";
    EXPECT_EQ(Button(1).GetComponent<Ostra::UI::Image>()->color, Ostra::Color(0.5f, 0.5f, 0.5f, 1.0f));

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
        EXPECT_EQ(grid.GetChild(grid.childCount() - 1)->name(), "level" + std::to_string(expected[d]));
        RunFrames(60, 0.02f); // the chooser's slide holds the lock
    }
}

TEST_F(LevelMenuTest, TheLockHoldsForTheWholeSlideAndTheBoardIsBuiltOnce) {
    Open();
    GameData& data = GameData::GetInstance();
    Press(&Button(1));
    EXPECT_TRUE(data.isLock);
    RunFrames(25, 0.02f);
    EXPECT_TRUE(data.isLock) << "still sliding";
    Press("confirm");
    RunFrames(30, 0.02f);
    EXPECT_FALSE(data.isLock);
    EXPECT_EQ(Started(), data.bsize * data.bsize) << "one board";
    EXPECT_EQ(Ostra::SceneObject::Find("all_game")->transform().localPosition().x, 0.0f);
    EXPECT_EQ(Ostra::SceneObject::Find("lb_level")->GetComponent<Ostra::UI::Text>()->text, "1");
}

TEST_F(LevelMenuTest, ContinueOpensTheFirstUnsolvedLevelOrTheLast) {
    const struct { int passed, level; } cases[] = {{3, 3}, {100, 99}};
    for (const auto& c : cases) {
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
        log.Clear();
    }
}

} // namespace
} // namespace Zarnet_Varrows
