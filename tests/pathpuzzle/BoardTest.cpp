// Building the board of a level and the touch rules played on it.

#include "tests/pathpuzzle/BoardFixture.h"

#include "core/KickStarter.h"
#include "pathpuzzle/MusicScript.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"

namespace Zarnet_Varrows {
namespace {

TEST_F(BoardTest, BuildsOneCellAndFourLinksPerCellAndTwoDotsPerColour) {
    Ostra::Transform* container = Ostra::SceneObject::Find("varrow")->transform().Find("container");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->childCount(), 25 * 5) << "cell, linkr, linku, linkl, linkd per cell";
    // The board is 8 units wide: cells of 1.6 centred on the container.
    const Ostra::Transform& corner = Cell(0, 0).transform();
    EXPECT_NEAR(corner.localPosition().x, -3.2f, 1e-5f);
    EXPECT_NEAR(corner.localPosition().y, -3.2f, 1e-5f);
    EXPECT_NEAR(Cell(4, 4).transform().localPosition().x, 3.2f, 1e-5f);
    EXPECT_NEAR(corner.localScale().x, 1.6f, 1e-5f);
    EXPECT_EQ(Cell(3, 2).id, 13);
    EXPECT_EQ(corner.sceneObject().GetComponent<Ostra::SpriteRenderer>()->sortingOrder, 1);
    EXPECT_EQ(corner.sceneObject().GetComponent<Ostra::SpriteRenderer>()->color.a, 0.0f);

    const struct {
        const char* name;
        float angle;
    } links[] = {{"linkr2_3", 0.0f}, {"linku2_3", 90.0f}, {"linkl2_3", 180.0f}, {"linkd2_3", 270.0f}};
    for (const auto& l : links) {
        Ostra::SceneObject* link = Varrow::FindBoardObject(l.name);
        ASSERT_NE(link, nullptr) << l.name;
        EXPECT_NEAR(link->transform().localEulerAngles().z, l.angle, 1e-3f) << l.name;
        EXPECT_EQ(link->GetComponent<Ostra::SpriteRenderer>()->sortingOrder, 2);
        EXPECT_EQ(link->GetComponent<Ostra::SpriteRenderer>()->color.a, 0.0f);
        EXPECT_EQ(link->transform().localPosition(), Cell(2, 3).transform().localPosition());
    }

    // Dots pop in after 0.1 s: the start dot at 0.9 of the template scale (0.6), the end dot at 0.6.
    const struct {
        int x, y, colour;
        float scale;
    } dots[] = {{0, 0, 1, 0.54f}, {2, 0, 1, 0.6f},  {0, 1, 2, 0.54f},
                {1, 2, 2, 0.6f},  {4, 4, 3, 0.54f}, {4, 3, 3, 0.6f}};
    RunFrames(60, 0.02f);
    int dotCount = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            dotCount += Cell(x, y).transform().Find("dot") != nullptr ? 1 : 0;
    EXPECT_EQ(dotCount, 6);
    for (const auto& d : dots) {
        Ostra::Transform* dot = Cell(d.x, d.y).transform().Find("dot");
        ASSERT_NE(dot, nullptr);
        EXPECT_NEAR(dot->localScale().x, d.scale, 1e-5f);
        const auto* sprite = dot->sceneObject().GetComponent<Ostra::SpriteRenderer>();
        EXPECT_EQ(sprite->sortingOrder, 3);
        EXPECT_EQ(sprite->color.r, GameData::colors[static_cast<std::size_t>(d.colour)].r);
        EXPECT_EQ(Data().dotColorData[static_cast<std::size_t>(Data().CellId(d.x, d.y))], d.colour);
    }
    EXPECT_TRUE(log.Contains("touchdots started"));
}

TEST_F(BoardTest, DotsStartHiddenAndPopInAfterATenthOfASecond) {
    Data().testData = nlohmann::json::parse(level);
    Ostra::SceneObject::Find("varrow")->GetComponent<Varrow>()->Init();
    Ostra::Transform* dot = Cell(0, 0).transform().Find("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->localScale().x, 0.0f);
    RunFrames(4, 0.02f);
    EXPECT_EQ(dot->localScale().x, 0.0f) << "still in the delay";
    RunFrames(2, 0.02f);
    EXPECT_GT(dot->localScale().x, 0.0f);
}

TEST_F(BoardTest, AMalformedTestLevelLeavesNoBoardObjects) {
    Data().testData = nlohmann::json::parse(R"({"r":5,"l":[{"v":[{"x":9,"y":0}]}]})");
    Ostra::SceneObject::Find("varrow")->GetComponent<Varrow>()->Init();
    EXPECT_EQ(Ostra::SceneObject::Find("varrow")->transform().Find("container")->childCount(), 0);
    EXPECT_TRUE(log.Contains("off the board"));
}

TEST_F(BoardTest, TheLargestBoardIsBuiltAndALargerOneLeavesNoBoardObjects) {
    const struct {
        const char* line;
        int children;
    } cases[] = {
        {R"({"r":20,"l":[{"v":[{"x":0,"y":0},{"x":19,"y":19}]}]})", 20 * 20 * 5},
        {R"({"r":46341,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0}]}]})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Data().testData = nlohmann::json::parse(c.line);
        Ostra::SceneObject::Find("varrow")->GetComponent<Varrow>()->Init();
        EXPECT_EQ(Ostra::SceneObject::Find("varrow")->transform().Find("container")->childCount(),
                  c.children);
    }
    EXPECT_TRUE(log.Contains("Cannot read the editor's test level: the level's board size \"r\" is 46341"));
}

TEST_F(BoardTest, DrawExtendBacktrackCutAndWin) {
    const Ostra::Color red = GameData::colors[1];
    const Ostra::Color blue = GameData::colors[2];

    // Pressing an empty cell does nothing; dragging from it draws nothing.
    Drag({{3, 3}, {3, 2}});
    EXPECT_FALSE(Data().isHolding);
    EXPECT_TRUE(Path(1).empty());

    // Colour 2 joined.
    Drag({{0, 1}, {0, 2}, {1, 2}});
    EXPECT_EQ(Path(2), (std::vector<int>{5, 10, 11}));
    EXPECT_EQ(Data().linkedLines[2], 1);
    EXPECT_EQ(Link("linku0_1").r, blue.r);

    // Colour 1: press, extend, diagonal and skipped cells draw nothing.
    Cell(0, 0).OnMouseDown();
    EXPECT_EQ(Data().pickColor, 1);
    EXPECT_EQ(Path(1), (std::vector<int>{0}));
    Cell(1, 1).OnMouseOver();
    Cell(2, 1).OnMouseOver();
    EXPECT_EQ(Path(1), (std::vector<int>{0}));
    Cell(1, 0).OnMouseOver();
    EXPECT_EQ(Path(1), (std::vector<int>{0, 1}));
    EXPECT_EQ(Link("linkr0_0"), red);

    // Into colour 2's path at (0,1)? That is its dot: never entered, never cut.
    Cell(0, 1).OnMouseOver();
    EXPECT_EQ(Path(2).size(), 3u);

    // Into colour 2's path at (1,1): not in it; draw (1,1) first, then back-track.
    Cell(1, 1).OnMouseOver();
    EXPECT_EQ(Path(1), (std::vector<int>{0, 1, 6}));
    EXPECT_EQ(Link("linku1_0"), red);
    Cell(1, 0).OnMouseOver();
    EXPECT_EQ(Path(1), (std::vector<int>{0, 1}));
    EXPECT_EQ(Data().colorData[6], 0);
    EXPECT_EQ(Link("linku1_0").a, 0.0f);
    Cell(0, 0).OnMouseUp();

    // Colour 2 through (1,1) instead: (0,1) (1,1) (1,2).
    Drag({{0, 1}, {1, 1}, {1, 2}});
    EXPECT_EQ(Path(2), (std::vector<int>{5, 6, 11}));
    EXPECT_EQ(Data().linkedLines[2], 1);

    // Colour 1 from its end at (1,0) cuts colour 2 through (1,1); (1,1) joins a frame later.
    Cell(1, 0).OnMouseDown();
    EXPECT_EQ(Path(1), (std::vector<int>{0, 1})) << "pressing a path cell keeps it as the last cell";
    Cell(1, 1).OnMouseOver();
    EXPECT_EQ(Path(2), (std::vector<int>{5}));
    EXPECT_EQ(Data().linkedLines[2], 0);
    EXPECT_EQ(Data().colorData[6], 0);
    EXPECT_EQ(Link("linkr0_1").a, 0.0f);
    EXPECT_EQ(Path(1), (std::vector<int>{0, 1}));
    Cell(1, 1).OnMouseOver();
    EXPECT_EQ(Path(1), (std::vector<int>{0, 1, 6}));
    // Back to (1,0) and on to the second dot: joined, and drawing stops.
    Cell(1, 0).OnMouseOver();
    Cell(2, 0).OnMouseOver();
    EXPECT_EQ(Path(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Data().linkedLines[1], 1);
    EXPECT_EQ(Data().pickColor, 0);
    Cell(3, 0).OnMouseOver();
    EXPECT_EQ(Path(1).size(), 3u);
    Cell(1, 0).OnMouseUp();

    // Pressing the middle of a path cuts it back; pressing a joined colour's dot restarts it.
    Cell(1, 0).OnMouseDown();
    EXPECT_EQ(Path(1), (std::vector<int>{0, 1}));
    EXPECT_EQ(Data().linkedLines[1], 0);
    Cell(2, 0).OnMouseOver();
    Cell(1, 0).OnMouseUp();
    EXPECT_EQ(Data().linkedLines[1], 1);
    Drag({{2, 0}});
    EXPECT_EQ(Path(1), (std::vector<int>{2})) << "either dot starts a new path";
    Drag({{0, 0}, {1, 0}, {2, 0}});

    // The last colour wins at once, with empty cells left.
    Drag({{0, 1}, {0, 2}, {1, 2}});
    EXPECT_FALSE(Data().isWin);
    Drag({{4, 4}, {4, 3}}, false);
    EXPECT_TRUE(Data().isWin);
    EXPECT_FALSE(Data().isHolding);
    EXPECT_TRUE(log.Contains("game win!!"));
    EXPECT_TRUE(Ostra::SceneObject::Find("panelWin") != nullptr);

    // After the win every event is ignored.
    Drag({{0, 0}, {0, 1}});
    EXPECT_EQ(Path(1).size(), 3u);
    EXPECT_EQ(Data().linkedLines[1], 1);
}

TEST_F(BoardTest, ADrawingSoundAtMostEveryFifthOfASecondEvenWhenItsCellIsDestroyed) {
    // A music object whose start (opening the main menu) never runs.
    Ostra::SceneObject::Create("music")->AddComponent<MusicScript>()->SetEnabled(false);
    auto pooled = [] {
        return Ostra::SceneObject::Find("music")->GetComponentsInChildren<Ostra::AudioSource>(true).size();
    };
    Drag({{0, 1}, {0, 2}, {1, 2}});
    EXPECT_EQ(pooled(), 1u);
    // Rebuilding destroys the cell that played it; the gate still opens on time.
    Ostra::SceneObject::Find("varrow")->GetComponent<Varrow>()->Init();
    RunFrames(11, 0.02f);
    Drag({{0, 1}});
    EXPECT_EQ(pooled(), 2u);
}

TEST_F(BoardTest, AWinStoresProgress) {
    const struct {
        int passedBefore, level, passedAfter;
    } cases[] = {{0, 0, 1}, {2, 2, 3}, {2, 4, 5}, {5, 1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Data().isWin = false;
        Data().levelPass[0] = c.passedBefore;
        Ostra::Prefs::DeleteAll();
        Data().cLevel = c.level;
        Ostra::SceneObject::Find("GameCanvas")->GetComponent<MainScript>()->GameWin();
        EXPECT_TRUE(Data().isWin);
        EXPECT_EQ(Ostra::Prefs::GetInt("varrow_0_" + std::to_string(c.level)), 1);
        EXPECT_EQ(Data().levelStates[0][static_cast<std::size_t>(c.level)], 1);
        EXPECT_EQ(Data().levelPass[0], c.passedAfter);
        EXPECT_EQ(Ostra::Prefs::HasKey("levelPassed0"), c.passedAfter != c.passedBefore);
    }
    EXPECT_EQ(Data().bestScore, 4);
}

TEST_F(BoardTest, WithTheGamesSoundEffectsOffADotPlaysNoClick) {
    Kel::KickStarter::SetPersistentEngine();
    Data().isSfxOn = 1;
    log.Clear();
    Drag({{0, 0}, {1, 0}});
    RunFrames(1);
    EXPECT_EQ(log.Count(Ostra::LogType::Log, "The dot clicks."), 0) << log.Dump();
    for (Ostra::AudioSource* source : Ostra::FindObjectsOfType<Ostra::AudioSource>())
        EXPECT_FALSE(source->clip() && source->clip()->name() == "click" && source->isPlaying());
    Data().isSfxOn = 0;
    Drag({{4, 4}});
    RunFrames(1);
    EXPECT_EQ(log.Count(Ostra::LogType::Log, "The dot clicks."), 1) << "switched back on, it clicks";
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 0) << log.Dump();
}

} // namespace
} // namespace Zarnet_Varrows

namespace Zarnet_Varrows {
namespace {

TEST_F(BoardTest, WithoutThePlayClickListDotsStillWorkAndSaySoOnce) {
    // A world with the board's content only; a reset drops the fixture's log capture.
    Ostra::Engine::Reset();
    ::KelTest::LogCapture log;
    Ostra::Resources::SetRoot(KEL_RESOURCES_DIR);
    VarrowsGame::RegisterBoardContent();
    VarrowsGame::RegisterScenes();
    Data().isTesting = true;
    Data().testData = nlohmann::json::parse(level);
    Ostra::SceneManager::LoadScene("Game");
    RunFrames(2);
    log.Clear();
    Drag({{0, 0}, {0, 1}});
    Drag({{0, 0}});
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 1) << log.Dump();
    EXPECT_TRUE(log.Contains("The action-list asset 'playClick' was not found"));
}

} // namespace
} // namespace Zarnet_Varrows

namespace Zarnet_Varrows {
namespace {

// With the framework's persistent engine (the start scene's), each press of a dot runs the list.
TEST_F(BoardTest, PressingADotRunsThePlayClickListAndNothingElseDoes) {
    Kel::KickStarter::SetPersistentEngine();
    log.Clear();
    Drag({{0, 0}, {1, 0}});
    RunFrames(1);
    EXPECT_EQ(log.Count(Ostra::LogType::Log, "The dot clicks."), 1) << log.Dump();
    bool clicked = false;
    for (Ostra::AudioSource* source : Ostra::FindObjectsOfType<Ostra::AudioSource>())
        clicked = clicked || (source->clip() && source->clip()->name() == "click");
    EXPECT_TRUE(clicked) << "the list's one-shot plays the click sound";

    Drag({{1, 0}}); // a path cell, not a dot
    Drag({{2, 2}}); // an empty cell
    RunFrames(1);
    EXPECT_EQ(log.Count(Ostra::LogType::Log, "The dot clicks."), 1);
    Drag({{4, 4}});
    RunFrames(1);
    EXPECT_EQ(log.Count(Ostra::LogType::Log, "The dot clicks."), 2);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(Ostra::LogType::Error), 0) << log.Dump();
}

} // namespace
} // namespace Zarnet_Varrows
