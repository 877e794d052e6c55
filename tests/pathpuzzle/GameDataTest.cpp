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

class GameDataTest : public KelTest::EngineTest {
protected:
    // Registers a level file for difficulty 0 holding the given lines.
    static void LevelFile(const std::string& text) {
        Ostra::Resources::Add("varrows/0", std::make_shared<Ostra::TextAsset>("0", text));
    }
};

TEST_F(GameDataTest, ReadsTheLevelOfTheCurrentDifficultyAndIndex) {
    LevelFile("{\"r\":5,\"c\":5,\"l\":[{\"v\":[{\"x\":0,\"y\":0}]}]}\n"
              "{\"r\":\"8\",\"l\":[{\"v\":[{\"x\":0,\"y\":0},{\"x\":1,\"y\":0},{\"x\":1,\"y\":1}]},"
              "{\"v\":[{\"x\":7,\"y\":7},{\"x\":\"7\",\"y\":\"6\"}]}]}\n");
    GameData& data = GameData::GetInstance();
    data.cLevel = 1;
    ASSERT_TRUE(data.Init());
    EXPECT_EQ(data.bsize, 8);
    EXPECT_EQ(data.winLinkCount, 2);
    ASSERT_EQ(data.dotColorData.size(), 64u);
    EXPECT_EQ(data.dotColorData[0], 1);
    EXPECT_EQ(data.dotColorData[data.CellId(1, 1)], 1);
    EXPECT_EQ(data.dotColorData[63], 2) << "cell (7, 7) is the top right, id 63";
    EXPECT_EQ(data.dotColorData[data.CellId(7, 6)], 2);
    EXPECT_EQ(data.dotColorData[data.CellId(1, 0)], 0) << "only the ends of a path are dots";
    EXPECT_EQ(data.paths.size(), 3u);
    for (const auto& path : data.paths)
        EXPECT_TRUE(path.empty());
    EXPECT_EQ(data.linkedLines, (std::vector<int>{0, 0, 0, 0}));
    for (int c : data.colorData)
        EXPECT_EQ(c, 0);
}

TEST_F(GameDataTest, EmptyOrMissingCoordinatesAreZero) {
    LevelFile("{\"r\":5,\"l\":[{\"v\":[{\"x\":\"\",\"y\":3},{\"x\":2}]}]}");
    GameData& data = GameData::GetInstance();
    ASSERT_TRUE(data.Init());
    EXPECT_EQ(data.dotColorData[data.CellId(0, 3)], 1);
    EXPECT_EQ(data.dotColorData[data.CellId(2, 0)], 1);
}

TEST_F(GameDataTest, BadLevelsAreLoggedAndLeaveAnEmptyBoard) {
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
    data.isTesting = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        log.Clear();
        // A good level first, so a failure must also forget the previous board.
        data.testData = nlohmann::json::parse(R"({"r":5,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0}]}]})");
        ASSERT_TRUE(data.Init());
        data.testData = nlohmann::json::parse(c.line);
        EXPECT_FALSE(data.Init());
        EXPECT_TRUE(log.Contains(c.reason)) << "reason logged";
        EXPECT_TRUE(log.Contains("Cannot read the editor's test level"));
        EXPECT_EQ(data.winLinkCount, 0);
        EXPECT_TRUE(data.colorData.empty());
        EXPECT_TRUE(data.dotColorData.empty());
    }
}

TEST_F(GameDataTest, ALineThatIsNotJsonIsLogged) {
    LevelFile("not json");
    EXPECT_FALSE(GameData::GetInstance().Init());
    EXPECT_TRUE(log.Contains("Cannot read level 0 of difficulty 0: the line is not valid JSON."));
}

TEST_F(GameDataTest, MoreThanTwentySevenColoursCannotBeBuilt) {
    DotLevel level{6, 6, {}};
    for (int i = 0; i < 28; ++i)
        level.l.push_back({{{i % 6, i / 6}}});
    LevelFile(level.SaveToJSON().dump());
    EXPECT_FALSE(GameData::GetInstance().Init());
    EXPECT_TRUE(log.Contains("28 colours, more than 27"));
}

TEST_F(GameDataTest, LevelIndexBeyondTheFileOrNoFileIsLogged) {
    GameData& data = GameData::GetInstance();
    EXPECT_FALSE(data.Init());
    EXPECT_TRUE(log.Contains("The level file 'varrows/0' was not found."));
    LevelFile("{\"r\":5,\"l\":[]}\n");
    data.cLevel = 1;
    EXPECT_FALSE(data.Init());
    EXPECT_TRUE(log.Contains("the level file has 1 lines"));
}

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
        EXPECT_EQ(static_cast<int>(data.levelStates[static_cast<std::size_t>(d)].size()),
                  GameData::totalLevel[static_cast<std::size_t>(d)]);
        EXPECT_EQ(data.levelPass[static_cast<std::size_t>(d)], 0);
    }
    EXPECT_EQ(data.CountSolved(), 0);
    EXPECT_EQ(data.tipRemain, 3);
    EXPECT_EQ(data.isSoundOn, 0);
    EXPECT_EQ(data.isSfxOn, 0);
}

TEST_F(GameDataTest, ResetReadsStoredProgressAndKeepsTheLock) {
    Ostra::Prefs::SetInt("varrow_1_98", 1);
    Ostra::Prefs::SetInt("tipRemain", 1);
    GameData& data = GameData::GetInstance();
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
    LevelFile("a\r\n\nb");
    EXPECT_EQ(Datas::GetData("varrows"), (std::vector<std::string>{"a\r", "", "b"}));
}

} // namespace
} // namespace Zarnet_Varrows
