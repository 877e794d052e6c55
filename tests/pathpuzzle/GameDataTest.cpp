// Reading a level into the board state, the level line's edge cases, and progress from the
// preference store.

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/Datas.h"
#include "pathpuzzle/DotLevel.h"
#include "pathpuzzle/Level.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "tests/support/EngineTest.h"

#include <memory>

namespace Zarnet_Varrows {
namespace {

// The tests put a level in place, as a registered file or as testData, call Init and then read the
// board fields or the log. Lines of a level file are picked by cLevel, counted from 0.
class GameDataTest : public KelTest::EngineTest {
protected:
    // The resources root outlives the world: without this, a test that ran before in the same
    // program would leave the shipped level files in reach.
    void SetUp() override {
        EngineTest::SetUp();
        // Set after the base class has prepared the engine, so that the test's own folder is the
        // root in force when a level is looked up.
        Ostra::Resources::SetRoot(dataFolder);
    }
    // Registers a level file for difficulty 0 holding the given lines.
    static void LevelFile(const std::string& text) {
        Ostra::Resources::Add("varrows/0", std::make_shared<Ostra::TextAsset>("0", text));
    }
};

TEST_F(GameDataTest, ReadsTheLevelOfTheCurrentDifficultyAndIndex) {
    // The second line mixes numbers and numeric strings on purpose: the size "8" and the cell
    // ("7", "6") must read the same as plain numbers.
    LevelFile("{\"r\":5,\"c\":5,\"l\":[{\"v\":[{\"x\":0,\"y\":0}]}]}\n"
              "{\"r\":\"8\",\"l\":[{\"v\":[{\"x\":0,\"y\":0},{\"x\":1,\"y\":0},{\"x\":1,\"y\":1}]},"
              "{\"v\":[{\"x\":7,\"y\":7},{\"x\":\"7\",\"y\":\"6\"}]}]}\n");
    GameData& data = GameData::GetInstance();
    // Picks the second line; the first has size 5, so reading the wrong one shows up in bsize.
    data.cLevel = 1;
    ASSERT_TRUE(data.Init());
    EXPECT_EQ(data.bsize, 8);
    EXPECT_EQ(data.winLinkCount, 2);
    ASSERT_EQ(data.dotColorData.size(), 64u);
    EXPECT_EQ(data.dotColorData[0], 1);
    // Ids run along a row first, y * size + x: (1, 1) is 9 here and (7, 6) is 55.
    EXPECT_EQ(data.dotColorData[data.CellId(1, 1)], 1);
    EXPECT_EQ(data.dotColorData[63], 2) << "cell (7, 7) is the top right, id 63";
    EXPECT_EQ(data.dotColorData[data.CellId(7, 6)], 2);
    EXPECT_EQ(data.dotColorData[data.CellId(1, 0)], 0) << "only the ends of a path are dots";
    // Two colours give three paths, because colours count from 1 and index 0 stands for no colour.
    EXPECT_EQ(data.paths.size(), 3u);
    for (const auto& path : data.paths)
        EXPECT_TRUE(path.empty());
    EXPECT_EQ(data.linkedLines, (std::vector<int>{0, 0, 0, 0}));
    for (int c : data.colorData)
        EXPECT_EQ(c, 0);
}

TEST_F(GameDataTest, EmptyOrMissingCoordinatesAreZero) {
    // The first cell has an empty x and reads as (0, 3), id 15. The second has no y and reads as
    // (2, 0), id 2. Both are ends of the one path, so both become dots of colour 1.
    LevelFile("{\"r\":5,\"l\":[{\"v\":[{\"x\":\"\",\"y\":3},{\"x\":2}]}]}");
    GameData& data = GameData::GetInstance();
    ASSERT_TRUE(data.Init());
    EXPECT_EQ(data.dotColorData[data.CellId(0, 3)], 1);
    EXPECT_EQ(data.dotColorData[data.CellId(2, 0)], 1);
}

TEST_F(GameDataTest, BadLevelsAreLoggedAndLeaveAnEmptyBoard) {
    // Each case breaks one thing, and its reason is just the part of the log message that tells it
    // from the others. Note that an empty colour list is not among them, while a missing one is.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"{\"l\":[]}", "board size"},
        {"{\"r\":\"five\",\"l\":[]}", "board size"},
        {"{\"r\":0,\"l\":[]}", "board size"},
        {"{\"r\":5}", "colour list"},
        {"{\"r\":5,\"l\":[{\"v\":[]}]}", "colour 1 has no cells"},
        {"{\"r\":5,\"l\":[{\"v\":[{\"x\":5,\"y\":0}]}]}", "off the board"},
        {"{\"r\":5,\"l\":[{\"v\":[{\"x\":-1,\"y\":0}]}]}", "off the board"},
        {"{\"r\":5,\"l\":[{\"v\":[{\"x\":1.5,\"y\":0}]}]}", "integer"},
        {"[1,2]", "not a JSON object"},
    };
    GameData& data = GameData::GetInstance();
    // Makes Init read testData instead of a level file, which also changes the wording of the
    // error checked below.
    data.isTesting = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this, a message left by an earlier case with the same reason would satisfy the
        // check.
        log.Clear();
        // A good level first, so a failure must also forget the previous board.
        data.testData = nlohmann::json::parse(R"({"r":5,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0}]}]})");
        ASSERT_TRUE(data.Init());
        data.testData = nlohmann::json::parse(c.line);
        EXPECT_FALSE(data.Init());
        EXPECT_TRUE(log.Contains(c.reason)) << "reason logged";
        EXPECT_TRUE(log.Contains("Cannot read the editor's test level"));
        EXPECT_EQ(data.winLinkCount, 0);
        // The good level filled 25 cells, so an empty list proves that the failed read dropped
        // them.
        EXPECT_TRUE(data.colorData.empty());
        EXPECT_TRUE(data.dotColorData.empty());
    }
}

TEST_F(GameDataTest, BoardSizesBeyondTheScreenAndSharedDotsAreRefused) {
    // Here the reasons are whole sentences, since the exact wording is checked. A size given as a
    // string is quoted back in its quotes, a number as it was written. The last cases let two
    // colours share a dot: at the first cell of the later path, and at its last one, where (3, 4)
    // ends both colour 2 and colour 3.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {R"({"r":21,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0}]}]})",
         "the level's board size \"r\" is 21, not a whole number from 1 to 20"},
        // Its square overflows an int.
        {R"({"r":46341,"l":[]})", "the level's board size \"r\" is 46341, not a whole number from 1 to 20"},
        // Its square wraps to one cell.
        {R"({"r":2147483647,"l":[]})",
         "the level's board size \"r\" is 2147483647, not a whole number from 1 to 20"},
        {R"({"r":"2147483648","l":[]})",
         "the level's board size \"r\" is \"2147483648\", not a whole number from 1 to 20"},
        {R"({"r":18446744073709551615,"l":[]})",
         "the level's board size \"r\" is 18446744073709551615, not a whole number from 1 to 20"},
        {R"({"r":-5,"l":[]})", "the level's board size \"r\" is -5, not a whole number from 1 to 20"},
        {R"({"r":5.5,"l":[]})", "the level's board size \"r\" is 5.5, not a whole number from 1 to 20"},
        {R"({"l":[]})", "the level has no board size \"r\""},
        {R"({"r":5,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0}]},{"v":[{"x":1,"y":0},{"x":2,"y":0}]}]})",
         "colour 2 has a dot on the cell (1, 0), where colour 1 has one"},
        {R"({"r":5,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0}]},{"v":[{"x":0,"y":0},{"x":0,"y":1}]}]})",
         "colour 2 has a dot on the cell (0, 0), where colour 1 has one"},
        {R"({"r":5,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0}]},{"v":[{"x":3,"y":3},{"x":3,"y":4}]},)"
         R"({"v":[{"x":4,"y":4},{"x":3,"y":4}]}]})",
         "colour 3 has a dot on the cell (3, 4), where colour 2 has one"},
    };
    // Line 0 is a good level, so each failure must also forget the previous board.
    std::string file = R"({"r":5,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0}]}]})";
    // Case i lands on line i + 1 of the file, behind the good level.
    for (const auto& c : cases)
        file += std::string("\n") + c.line;
    LevelFile(file);
    GameData& data = GameData::GetInstance();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.line);
        log.Clear();
        data.cLevel = 0;
        ASSERT_TRUE(data.Init());
        data.cLevel = static_cast<int>(i) + 1;
        EXPECT_FALSE(data.Init());
        // The level number in the message is the line index, so the first case is reported as
        // level 1. The closing full stop pins the end of the reason.
        EXPECT_TRUE(log.Contains("Cannot read level " + std::to_string(i + 1) +
                                 " of difficulty 0: " + c.reason + "."))
            << log.Dump();
        EXPECT_EQ(data.winLinkCount, 0);
        EXPECT_TRUE(data.colorData.empty());
        EXPECT_TRUE(data.dotColorData.empty());
    }
}

TEST_F(GameDataTest, TheSmallestAndLargestBoardsAreRead) {
    // The two ends of the allowed range, 1 and 20. The cell (19, 19) is the last of 400, id 399.
    // On the board of one cell the path starts and ends on the same cell, which is accepted
    // because both ends belong to one colour.
    const struct {
        const char* line;
        int size;
    } cases[] = {
        {R"({"r":20,"l":[{"v":[{"x":19,"y":19},{"x":18,"y":19}]}]})", 20},
        {R"({"r":"1","l":[{"v":[{"x":0,"y":0}]}]})", 1},
    };
    GameData& data = GameData::GetInstance();
    data.isTesting = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        data.testData = nlohmann::json::parse(c.line);
        ASSERT_TRUE(data.Init()) << log.Dump();
        EXPECT_EQ(data.bsize, c.size);
        EXPECT_EQ(data.dotColorData.size(), static_cast<std::size_t>(c.size * c.size));
    }
}

TEST_F(GameDataTest, ALineThatIsNotJsonIsLogged) {
    LevelFile("not json");
    EXPECT_FALSE(GameData::GetInstance().Init());
    EXPECT_TRUE(log.Contains("Cannot read level 0 of difficulty 0: the line is not valid JSON."));
}

TEST_F(GameDataTest, MoreThanTwentySevenColoursCannotBeBuilt) {
    // Gives 28 colours one cell each, one colour over the limit. They fill the 6 x 6 board row by
    // row, the last on (3, 4), so no two share a dot and the number of colours is the only thing
    // wrong.
    DotLevel level{6, 6, {}};
    for (int i = 0; i < 28; ++i)
        level.l.push_back({{{i % 6, i / 6}}});
    LevelFile(level.SaveToJSON().dump());
    EXPECT_FALSE(GameData::GetInstance().Init());
    EXPECT_TRUE(log.Contains("28 colours, more than 27"));
}

TEST_F(GameDataTest, LevelIndexBeyondTheFileOrNoFileIsLogged) {
    GameData& data = GameData::GetInstance();
    // No file is registered yet, so this first call fails on the lookup itself.
    EXPECT_FALSE(data.Init());
    EXPECT_TRUE(log.Contains("The level file 'varrows/0' was not found."));
    // The line feed at the end does not add an empty second line: the file counts as 1 line, and
    // index 1 is the first one past it.
    LevelFile("{\"r\":5,\"l\":[]}\n");
    data.cLevel = 1;
    EXPECT_FALSE(data.Init());
    EXPECT_TRUE(log.Contains("the level file has 1 lines"));
}

// No level file is registered here, so Init can succeed only by taking testData. Id 1 is the cell
// (1, 0), the far end of the path.
TEST_F(GameDataTest, TestingReadsTheEditorsLevel) {
    GameData& data = GameData::GetInstance();
    data.isTesting = true;
    data.testData = nlohmann::json::parse(R"({"r":5,"c":5,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0}]}]})");
    ASSERT_TRUE(data.Init());
    EXPECT_EQ(data.bsize, 5);
    EXPECT_EQ(data.dotColorData[1], 1);
}

TEST_F(GameDataTest, WithNoStoredKeysNothingIsSolvedAndThreeHintsAreLeft) {
    GameData& data = GameData::GetInstance();
    data.ResetData();
    ASSERT_EQ(data.levelStates.size(), 5u);
    for (int d = 0; d < 5; ++d) {
        // Each difficulty has its own number of levels, so the state lists are sized one by one
        // from totalLevel.
        EXPECT_EQ(static_cast<int>(data.levelStates[static_cast<std::size_t>(d)].size()),
                  GameData::totalLevel[static_cast<std::size_t>(d)]);
        EXPECT_EQ(data.levelPass[static_cast<std::size_t>(d)], 0);
    }
    EXPECT_EQ(data.CountSolved(), 0);
    EXPECT_EQ(data.tipRemain, 3);
    EXPECT_EQ(data.isSoundOn, 0);
    // Zero is the setting with sound effects on, despite the name: a dot clicks at 0 and stays
    // silent at 1.
    EXPECT_EQ(data.isSfxOn, 0);
}

TEST_F(GameDataTest, ResetReadsStoredProgressAndKeepsTheLock) {
    // The key holds the difficulty and then the level index, both from 0, so this marks
    // levelStates[1][98]. The keys must be stored before ResetData, which reads them.
    Ostra::Prefs::SetInt("varrow_1_98", 1);
    Ostra::Prefs::SetInt("tipRemain", 1);
    GameData& data = GameData::GetInstance();
    // Both flags are raised first, to show that the reset clears one and leaves the other.
    data.isWin = true;
    data.isLock = true;
    data.ResetData();
    EXPECT_EQ(data.levelStates[1][98], 1);
    EXPECT_EQ(data.CountSolved(), 1);
    EXPECT_EQ(data.tipRemain, 1);
    EXPECT_FALSE(data.isWin);
    EXPECT_TRUE(data.isLock) << "a slide in progress keeps its lock";
}

TEST_F(GameDataTest, LinesSplitOnLineFeedsOnly) {
    // The carriage return stays at the end of its line, and the empty line in the middle is kept.
    // Dropping it would shift the index of the levels after it.
    LevelFile("a\r\n\nb");
    EXPECT_EQ(Datas::GetData("varrows"), (std::vector<std::string>{"a\r", "", "b"}));
}

} // namespace
} // namespace Zarnet_Varrows
