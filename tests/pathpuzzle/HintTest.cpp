// Hints lay the solution of the next colour and lock the colours they laid.

#include "tests/pathpuzzle/BoardFixture.h"

#include "pathpuzzle/TipPanel.h"
#include "platform/Prefs.h"
#include "platform/UIControls.h"

namespace Zarnet_Varrows {
namespace {

// Checks what hints do to the small board the fixture opens, which has three colours. Drag plays
// the player's moves, giving cells as column and row, and a cell's number in a path is row * 5 +
// column, so {0, 2} is cell 10. ShowTip is called directly on the panel, and its effect is read
// back from the shared game data, the link images and the button.
class HintTest : public BoardTest {
protected:
    static TipPanel& Tips() { return *Ostra::SceneObject::Find("tipPanel")->GetComponent<TipPanel>(); }
    static Ostra::UI::Button& TipButton() {
        return *Ostra::SceneObject::Find("btnTip")->GetComponent<Ostra::UI::Button>();
    }
};

TEST_F(HintTest, AHintErasesEveryPathAndLaysAndLocksTheFirstColour) {
    // Colour 2 is left half drawn and colour 3, whose dots are cells 24 and 19, is joined, so the
    // hint has both kinds of path to erase.
    Drag({{0, 1}, {0, 2}});
    Drag({{4, 4}, {4, 3}});
    Tips().ShowTip();
    EXPECT_EQ(Data().tipRemain, 2);
    EXPECT_EQ(Ostra::Prefs::GetInt("tipRemain"), 2);
    EXPECT_EQ(Data().tipUsed, 1);
    EXPECT_EQ(Path(1), (std::vector<int>{1, 2})) << "each step adds the cell it reaches";
    EXPECT_EQ(Data().colorData[0], 0) << "the first dot is no path cell";
    EXPECT_EQ(Data().dotColorData[0], 1);
    EXPECT_EQ(Data().linkedLines[1], 1);
    EXPECT_TRUE(Path(2).empty()) << "the player's own paths are erased";
    EXPECT_EQ(Data().linkedLines[3], 0);
    EXPECT_EQ(Link("linku0_1").a, 0.0f);
    EXPECT_EQ(Link("linkr0_0"), GameData::colors[1]);
    EXPECT_TRUE(TipButton().interactable());

    // Locked: its dots and path cells ignore presses (the dot still runs "playClick").
    // Without the framework's list manager, running it is refused with the framework's warning.
    log.Clear();
    Drag({{0, 0}, {0, 1}});
    Drag({{1, 0}, {1, 1}});
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 1) << log.Dump();
    EXPECT_TRUE(log.Contains("Cannot run an ActionList asset file"));
    EXPECT_EQ(Path(1), (std::vector<int>{1, 2}));
    // Nor can another colour cut it, or enter its first dot.
    Drag({{0, 1}, {0, 0}});
    // The path stops at its own dot, cell 5: cell 0 reads as 0 in colorData yet still refuses
    // another colour.
    EXPECT_EQ(Path(2), (std::vector<int>{5}));
    EXPECT_EQ(Data().colorData[0], 0);
    // Cell (1, 1) is number 6 and free, so it joins the path; cell (1, 0) is number 1, held by the
    // locked colour.
    Drag({{0, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(Path(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(Path(2), (std::vector<int>{5, 6}));
}

TEST_F(HintTest, TheSecondHintLaysTwoColoursAndDisablesTheButtonWhileHintsRemain) {
    Tips().ShowTip();
    Tips().ShowTip();
    EXPECT_EQ(Data().tipUsed, 2);
    EXPECT_EQ(Path(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(Path(2), (std::vector<int>{10, 11}));
    EXPECT_EQ(Link("linku0_1"), GameData::colors[2]);
    EXPECT_EQ(Link("linkr0_2"), GameData::colors[2]);
    // After one hint 2 are left against 1 used and the button stays on; after two, 1 is left
    // against 2 used and it goes off.
    EXPECT_FALSE(TipButton().interactable()) << "3 - 2 = 1 <= tipUsed";
    EXPECT_FALSE(Data().isWin);
}

TEST_F(HintTest, HintsThatLayEveryColourWinTheBoard) {
    // Calling ShowTip directly goes past the button, which is already off after the second hint.
    for (int i = 0; i < 3; ++i)
        Tips().ShowTip();
    EXPECT_EQ(Data().tipRemain, 0);
    EXPECT_TRUE(Data().isWin);
    EXPECT_TRUE(log.Contains("game win!!"));
}

TEST_F(HintTest, ThePlayerWinsByDrawingTheColoursAHintLeft) {
    Tips().ShowTip();
    EXPECT_FALSE(Data().isWin);
    Drag({{0, 1}, {0, 2}, {1, 2}});
    Drag({{4, 4}, {4, 3}});
    EXPECT_TRUE(Data().isWin) << "the laid colour counts as joined without its first dot in its path";
    EXPECT_TRUE(log.Contains("game win!!"));
}

TEST_F(HintTest, RetryAfterHintsGivesAnUnlockedEmptyBoardAndSpentHintsStaySpent) {
    Tips().ShowTip();
    Ostra::SceneObject::Find("GameCanvas")->GetComponent<MainScript>()->OnRetryClick();
    EXPECT_EQ(Data().tipUsed, 0);
    EXPECT_TRUE(Path(1).empty());
    EXPECT_EQ(Data().tipRemain, 2);
    // The drawn path holds its first dot, {0, 1}, where the hint's path was {1, 2}, so this is the
    // player's own line on an unlocked colour.
    Drag({{0, 0}, {1, 0}});
    EXPECT_EQ(Path(1), (std::vector<int>{0, 1}));
}

TEST_F(HintTest, YesWithNoHintLeftOnlyClosesThePanel) {
    Ostra::Prefs::SetInt("tipRemain", 0);
    Ostra::SceneObject::Find("GameCanvas")->GetComponent<MainScript>()->OnRetryClick();
    Tips().ShowTipPanel();
    EXPECT_TRUE(Data().isLock);
    // The board locks as soon as the panel is asked for, but isShowed is read only after 12 frames
    // of 0.02, or 0.24 seconds.
    RunFrames(12, 0.02f);
    EXPECT_TRUE(Tips().isShowed);
    Tips().YesHandler();
    RunFrames(12, 0.02f);
    EXPECT_FALSE(Tips().isShowed);
    EXPECT_FALSE(Data().isLock);
    EXPECT_EQ(Data().tipUsed, 0);
}

} // namespace
} // namespace Zarnet_Varrows
