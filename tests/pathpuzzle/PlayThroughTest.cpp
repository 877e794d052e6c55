// The whole game from its start scene, played only with pointer input at screen positions:
// through the menus' buttons to the first level, solved by touches along its solution.

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/Varrow.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "tests/pathpuzzle/GameFixture.h"

namespace Zarnet_Varrows {
namespace {

class PlayThroughTest : public GameTest {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    void SetUp() override {
        GameTest::SetUp();
        Ostra::SceneManager::LoadScene("Start");
    }

    // The division is cut to a whole number, so one more frame is added to keep the wait from
    // falling short: 0.6 s is about 36 frames, plus one.
    void Wait(float seconds) { RunFrames(static_cast<int>(seconds / frame) + 1, frame); }

    // The centre of a UI object on the screen.
    static Ostra::Vector2 ScreenPointOf(std::string_view name) {
        Ostra::SceneObject* object = Ostra::SceneObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        // EXPECT_NE records the failure but lets the function run on, and gtest's ASSERT_NE can't
        // be used in a function that returns a value. This return keeps the null from being
        // dereferenced.
        if (object == nullptr) return {};
        return object->GetComponent<Ostra::UI::RectTransform>()
            ->GetScreenRect(Ostra::Camera::main())
            .center();
    }

    static Ostra::Vector2 ScreenPointOf(LevelCell cell) {
        Ostra::SceneObject* object = Varrow::FindBoardObject(Varrow::CellName(cell.x, cell.y));
        EXPECT_NE(object, nullptr) << cell.x << "," << cell.y;
        if (object == nullptr) return {};
        return Ostra::Vector2(Ostra::Camera::main()->WorldToScreenPoint(object->transform().position()));
    }

    // The pointer is placed before the button goes down, and press and release fall in separate
    // frames, so the game sees each of them at that point.
    void Click(std::string_view name) {
        Ostra::InputDriver::SetMousePosition(ScreenPointOf(name));
        Ostra::InputDriver::PressMouse(0);
        RunFrames(1, frame);
        Ostra::InputDriver::ReleaseMouse(0);
        RunFrames(1, frame);
    }

    // One finger along a colour's solution, a cell a frame.
    void Trace(const std::vector<LevelCell>& path) {
        // The path must not be empty, as its first cell is read here without a check. That cell is
        // where the finger goes down; the loop then starts at the second cell.
        Ostra::InputDriver::BeginTouch(0, ScreenPointOf(path.front()));
        RunFrames(1, frame);
        for (std::size_t i = 1; i < path.size(); ++i) {
            Ostra::InputDriver::MoveTouch(0, ScreenPointOf(path[i]));
            RunFrames(1, frame);
        }
        Ostra::InputDriver::EndTouch(0);
        RunFrames(1, frame);
    }
};

TEST_F(PlayThroughTest, MenusToTheFirstLevelSolvedByTouchesThenTheNextLevel) {
    GameData& data = GameData::GetInstance();
    Wait(1.2f); // the main menu opens and fades in from black
    Click("btnStart");
    Wait(1.1f);
    Click("btneasy");
    Wait(1.1f);
    Click("level1");
    Wait(1.2f);
    ASSERT_EQ(data.cLevel, 0);
    ASSERT_GT(data.winLinkCount, 0) << "the first level's board is built";
    EXPECT_EQ(Ostra::SceneObject::Find("all_game")->transform().localPosition().x, 0.0f);

    // A copy, so that the paths being traced and the count used below don't depend on data.level
    // staying as it is during play.
    const auto solution = data.level.colours;
    for (std::size_t k = 0; k < solution.size(); ++k) {
        // Checked before each colour is traced, so a win declared before the last colour is joined
        // fails here.
        EXPECT_FALSE(data.isWin) << "colour " << k + 1;
        Trace(solution[k]);
        // linkedLines is indexed by colours counted from 1, while the solution counts from 0: the
        // path solution[0] sets linkedLines[1].
        EXPECT_EQ(data.linkedLines[k + 1], 1) << "colour " << k + 1 << " joined";
    }
    EXPECT_TRUE(data.isWin);
    EXPECT_TRUE(log.Contains("game win!!"));
    // Each trace puts the finger down once, so the log must hold one such line per colour, however
    // many cells the paths cross.
    EXPECT_EQ(log.Count(Ostra::LogType::Log, "The dot clicks."), static_cast<int>(solution.size()));
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 0) << log.Dump();
    EXPECT_TRUE(Ostra::SceneObject::Find("panelWin") != nullptr);
    EXPECT_EQ(Ostra::Prefs::GetInt("varrow_0_0"), 1);
    EXPECT_EQ(Ostra::Prefs::GetInt("levelPassed0"), 1);

    Wait(1.1f); // the win panel grows in
    Click("btnConti");
    Wait(0.6f);
    EXPECT_EQ(data.cLevel, 1);
    EXPECT_FALSE(data.isWin);
    EXPECT_EQ(Ostra::SceneObject::Find("lb_level")->GetComponent<Ostra::UI::Text>()->text, "2");
    EXPECT_EQ(Ostra::SceneObject::Find("panelWin"), nullptr);
    // Winning level 0 set varrow_0_0 to 1; going on to level 1 must not mark that one as passed
    // too.
    EXPECT_EQ(Ostra::Prefs::GetInt("varrow_0_1"), 0);
}

} // namespace
} // namespace Zarnet_Varrows
