/*
 * Checks how raw mouse, touch and simulated input become click states, cursor positions and button
 * answers, one fixed-length frame at a time. Input queued on the driver takes effect in the next
 * frame run, so tests press or touch first, then step and read the state. The click timers carry
 * over from frame to frame, and several tests run idle frames to let them expire before a new
 * press. Much of what is checked is therefore a count of frames: at 1/64 s each, 6 frames are
 * about 0.094 s and 8 are 0.125 s.
 */
#include "tests/support/kel/KelFixture.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "interaction/PlayerInput.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"

#include <cmath>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::MouseState;

// Frames of exactly 1/64 s, so that the click timers (counting down at four times real time)
// reach 0 on a known frame.
constexpr float frame = 1.0f / 64.0f;

class PlayerInputTest : public KelTest {
protected:
    // The input settings go in before the scene loads, and input stays null until this has run.
    void Start(Kel::InputMethod method, bool offsetTouchCursor = false) {
        RegisterManagers();
        settings->inputMethod = method;
        settings->offsetTouchCursor = offsetTouchCursor;
        AddGameScene("Room");
        LoadAndRun("Room");
        // Past the click block of the scene start.
        RunFrames(8, frame);
        input = Kel::KickStarter::playerInput();
        ASSERT_NE(input, nullptr);
    }

    // Runs the frame first and then reads the state, so the result belongs to the frame that has
    // just ended.
    MouseState Step() {
        RunFrames(1, frame);
        return input->GetMouseState();
    }

    // A mouse press in the next frame, released in the frame after; the press frame's state.
    MouseState Click() {
        // Takes up one frame itself. The release is only queued, so the button is seen as up in
        // the next frame the caller runs.
        Ostra::InputDriver::PressMouse(0);
        const MouseState state = Step();
        Ostra::InputDriver::ReleaseMouse(0);
        return state;
    }

    Kel::PlayerInput* input = nullptr;
};

TEST_F(PlayerInputTest, ClickTimersMakeSingleDoubleAndBlockedClicks) {
    struct Case {
        std::string name;
        // Frame numbers counted from the first press, in rising order.
        std::vector<int> pressFrames;
        std::vector<MouseState> expected;
    };
    const std::vector<Case> cases = {
        {"0.05 s apart: the second is blocked", {0, 3}, {MouseState::SingleClick, MouseState::Normal}},
        {"0.1 s apart: a double click", {0, 6}, {MouseState::SingleClick, MouseState::DoubleClick}},
        {"0.3 s apart: two single clicks", {0, 19}, {MouseState::SingleClick, MouseState::SingleClick}},
        {"a double click keeps the double-click window",
         {0, 6, 13},
         {MouseState::SingleClick, MouseState::DoubleClick, MouseState::DoubleClick}},
        {"the window closes 0.25 s after the single click",
         {0, 6, 19},
         {MouseState::SingleClick, MouseState::DoubleClick, MouseState::SingleClick}},
    };
    for (const Case& c : cases) {
        // Click timers left running by one case would otherwise change the first click of the
        // next.
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        Start(Kel::InputMethod::MouseAndKeyboard);
        std::vector<MouseState> seen;
        int current = 0;
        for (int pressFrame : c.pressFrames) {
            // For presses at 0 and 3, the first click uses frame 0, two empty steps use frames 1
            // and 2, and the second click falls on frame 3, 3/64 = 0.047 s later.
            for (; current < pressFrame; ++current)
                Step();
            seen.push_back(Click());
            ++current;
        }
        // The last two cases show that a double click does not restart the window. A third press
        // on frame 13 is 0.203 s after the single click and still doubles. On frame 19 it is 0.297
        // s after it, beyond 0.25 s, though again just 0.203 s after the double click.
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST_F(PlayerInputTest, AHoldBecomesHeldDownAndALongOneEndsWithLetGo) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    Ostra::InputDriver::PressMouse(0);
    EXPECT_EQ(Step(), MouseState::SingleClick);
    EXPECT_EQ(Step(), MouseState::HeldDown);
    RunFrames(6, frame);
    // The button has been down for 1 + 1 + 6 = 8 frames, or 0.125 s, which outlasts the click
    // timer, so the release counts as LetGo.
    Ostra::InputDriver::ReleaseMouse(0);
    EXPECT_EQ(Step(), MouseState::LetGo);
    EXPECT_EQ(Step(), MouseState::Normal);
    EXPECT_FALSE(input->resetMouseClickThisFrame);

    // A quick release, while the click timer runs, is no LetGo but marks the frame.
    RunFrames(20, frame);
    // The twenty idle frames before this press last 0.3125 s, so the double-click window has
    // closed and the press is a single click again.
    Ostra::InputDriver::PressMouse(0);
    EXPECT_EQ(Step(), MouseState::SingleClick);
    EXPECT_EQ(Step(), MouseState::HeldDown);
    // This time the button was down for two frames, about 0.03 s.
    Ostra::InputDriver::ReleaseMouse(0);
    EXPECT_EQ(Step(), MouseState::Normal);
    EXPECT_TRUE(input->resetMouseClickThisFrame);
}

TEST_F(PlayerInputTest, RightButtonMakesARightClickAndRecentClicksAreRemembered) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    Ostra::InputDriver::PressMouse(1);
    EXPECT_EQ(Step(), MouseState::RightClick);
    Ostra::InputDriver::ReleaseMouse(1);
    EXPECT_TRUE(input->ClickedRecently(false));
    RunFrames(30, frame);
    // Thirty frames are about 0.47 s, by which time the click no longer counts as recent.
    EXPECT_FALSE(input->ClickedRecently(false));
}

TEST_F(PlayerInputTest, WithADragOverrideThePrimaryButtonAloneNeverHolds) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    input->dragOverrideInput = "Drag";
    Ostra::Input::DefineButton("Drag", {Ostra::KeyCode::LeftShift});
    Ostra::InputDriver::PressMouse(0);
    // The override takes away holding, not clicking: the primary button still makes its single
    // click.
    EXPECT_EQ(Step(), MouseState::SingleClick);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(Step(), MouseState::HeldDown);
    Ostra::InputDriver::PressKey(Ostra::KeyCode::LeftShift);
    // The mouse button has been down all along. The state of this first frame with the key is left
    // open, and the hold is required from the second.
    Step();
    EXPECT_EQ(Step(), MouseState::HeldDown);
}

TEST_F(PlayerInputTest, TouchWithoutADraggableCursorClicksWhereTheFingerLands) {
    Start(Kel::InputMethod::TouchScreen);
    const Ostra::Vector2 point(300.0f, 200.0f);

    Ostra::InputDriver::BeginTouch(0, point);
    EXPECT_EQ(Step(), MouseState::SingleClick);
    // Without a draggable cursor, the position jumps to the finger in the same frame as the click.
    EXPECT_EQ(input->GetMousePosition(), point);
    EXPECT_EQ(Step(), MouseState::HeldDown);
    RunFrames(6, frame);
    Ostra::InputDriver::EndTouch(0);
    EXPECT_EQ(Step(), MouseState::LetGo) << "a hold beyond 0.075 s ends with LetGo";
    EXPECT_EQ(Step(), MouseState::Normal);

    RunFrames(20, frame);
    Ostra::InputDriver::BeginTouch(0, point);
    EXPECT_EQ(Step(), MouseState::SingleClick);
    Ostra::InputDriver::EndTouch(0);
    EXPECT_EQ(Step(), MouseState::Normal) << "a quick tap is no LetGo";

    RunFrames(20, frame);
    Ostra::InputDriver::BeginTouch(0, point);
    // Two frames with one finger get past the opening click, so that the second finger arrives
    // during a hold.
    Step();
    Step();
    Ostra::InputDriver::BeginTouch(1, point + Ostra::Vector2(50.0f, 0.0f));
    EXPECT_EQ(Step(), MouseState::RightClick) << "a second finger";
}

TEST_F(PlayerInputTest, DraggableTouchCursorClicksAfterTheFingerLifts) {
    Start(Kel::InputMethod::TouchScreen, true);
    const Ostra::Vector2 centre(Ostra::Screen::width() * 0.5f, Ostra::Screen::height() * 0.5f);
    EXPECT_EQ(input->GetMousePosition(), centre) << "the touch cursor starts at the screen centre";

    // A 0.1 s tap somewhere else: no click while touched, a click on the second frame without a
    // touch, at the unchanged cursor.
    Ostra::InputDriver::BeginTouch(0, Ostra::Vector2(100.0f, 100.0f));
    std::vector<MouseState> seen;
    seen.push_back(Step());
    for (int i = 0; i < 5; ++i)
        seen.push_back(Step());
    Ostra::InputDriver::EndTouch(0);
    // The first of these three frames still carries the ended touch, so the last two are the
    // frames without one. That makes nine states in all, and the click must be the ninth.
    seen.push_back(Step());
    seen.push_back(Step());
    seen.push_back(Step());
    // Stops one short of the end, because the last state is the click itself.
    for (size_t i = 0; i + 1 < seen.size(); ++i)
        EXPECT_NE(seen[i], MouseState::SingleClick) << i;
    EXPECT_EQ(seen.back(), MouseState::SingleClick);
    EXPECT_EQ(input->GetMousePosition(), centre);

    // A 0.5 s touch that moves drags the cursor by the finger's movement, and never clicks.
    RunFrames(20, frame);
    Ostra::Vector2 finger(400.0f, 400.0f);
    Ostra::InputDriver::BeginTouch(0, finger);
    bool clicked = false;
    Ostra::Vector2 movedAfterThreshold;
    for (int i = 0; i < 32; ++i) {
        const Ostra::Vector2 step(2.0f, 1.0f);
        finger += step;
        Ostra::InputDriver::MoveTouch(0, finger);
        // Read before the step, because the frame advances touchTime. Movement made before the
        // threshold is passed does not drag the cursor, so it is left out of the expected sum.
        const bool pastThreshold = input->touchTime > input->touchThreshold;
        // The |= operator does not short-circuit, so the frame runs even after a click has been
        // seen.
        clicked |= Step() == MouseState::SingleClick;
        if (pastThreshold) movedAfterThreshold += step;
    }
    Ostra::InputDriver::EndTouch(0);
    // A tap's click comes on the third frame after the finger lifts, so four frames are enough to
    // catch one here.
    for (int i = 0; i < 4; ++i)
        clicked |= Step() == MouseState::SingleClick;
    EXPECT_FALSE(clicked);
    // The small tolerance allows for rounding in the many added steps.
    EXPECT_LT(Ostra::Vector2::Distance(input->GetMousePosition(), centre + movedAfterThreshold), 0.01f)
        << "moved by " << (input->GetMousePosition() - centre).x;
}

TEST_F(PlayerInputTest, DraggableTouchCursorClicksAtOnceInACutscene) {
    Start(Kel::InputMethod::TouchScreen, true);
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    Ostra::InputDriver::BeginTouch(0, Ostra::Vector2(100.0f, 100.0f));
    // The click comes in the frame the finger lands, where the same settings in gameplay wait
    // until it has lifted.
    EXPECT_EQ(Step(), MouseState::SingleClick);
}

TEST_F(PlayerInputTest, TouchMovedWithNoElapsedTimeKeepsTheCursorANumber) {
    Start(Kel::InputMethod::TouchScreen, true);
    Ostra::Vector2 finger(400.0f, 400.0f);
    Ostra::InputDriver::BeginTouch(0, finger);
    // About 0.31 s of movement gets a drag under way, so the frame of no time below finds the
    // cursor already following the finger.
    for (int i = 0; i < 20; ++i) {
        finger += Ostra::Vector2(1.0f, 0.0f);
        Ostra::InputDriver::MoveTouch(0, finger);
        Step();
    }
    const Ostra::Vector2 before = input->GetMousePosition();
    // The touch changes within a frame of no time: its delta time is 0.
    finger += Ostra::Vector2(3.0f, 0.0f);
    Ostra::InputDriver::MoveTouch(0, finger);
    RunFrames(1, 0.0f);
    const Ostra::Vector2 after = input->GetMousePosition();
    // Dividing by a delta time of 0 can give a value that is not a number, and cursor positions
    // built on it would be lost as well.
    ASSERT_FALSE(std::isnan(after.x) || std::isnan(after.y));
    // The whole movement of 3 still arrives, although no time has passed.
    EXPECT_FLOAT_EQ(after.x, before.x + 3.0f);
}

TEST_F(PlayerInputTest, TouchUpInteractSceneShowsTheTapToTheSceneOneFrameLater) {
    // Repeats the steps of Start by hand, because touchUpInteractScene has to be set before the
    // scene loads too.
    RegisterManagers();
    settings->inputMethod = Kel::InputMethod::TouchScreen;
    settings->offsetTouchCursor = true;
    settings->touchUpInteractScene = true;
    AddGameScene("Room");
    LoadAndRun("Room");
    RunFrames(8, frame);
    input = Kel::KickStarter::playerInput();

    Ostra::InputDriver::BeginTouch(0, Ostra::Vector2(100.0f, 100.0f));
    Step();
    Ostra::InputDriver::EndTouch(0);
    Step();
    Step();
    // The tap's click falls on the third frame after the lift, as it does without this setting. A
    // reader passing true does not see it yet.
    EXPECT_EQ(Step(), MouseState::SingleClick);
    EXPECT_EQ(input->GetMouseState(true), MouseState::Normal);
    Step();
    EXPECT_EQ(input->GetMouseState(false), MouseState::Normal);
    // One frame on the two answers have swapped: the click is over for the plain reader and is now
    // seen by the one passing true.
    EXPECT_EQ(input->GetMouseState(true), MouseState::SingleClick);
}

TEST_F(PlayerInputTest, SimulatedButtonIsHeldATenthOfASecondAndPressedOnce) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    input->SimulateInputButton("Jump");
    // The simulated button counts as held at once, before a frame has run.
    EXPECT_TRUE(input->InputGetButton("Jump"));
    EXPECT_TRUE(input->InputAnyKey());
    RunFrames(3, frame);
    EXPECT_TRUE(input->InputGetButton("Jump"));
    // Reading the press uses it up, and the hold goes with it, so the hold has to be checked
    // before this call. Three frames, 0.047 s, are still within the tenth of a second.
    EXPECT_TRUE(input->InputGetButtonDown("Jump"));
    EXPECT_FALSE(input->InputGetButtonDown("Jump")) << "a simulated press is seen once";
    EXPECT_FALSE(input->InputGetButton("Jump"));

    input->SimulateInputAxis("Horizontal", 0.5f);
    EXPECT_FLOAT_EQ(input->InputGetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input->InputGetAxis("Horizontal"), 0.5f) << "an axis is not consumed";
    // Eight frames are 0.125 s, past the tenth of a second, so the axis is back at 0 although
    // reading did not consume it.
    RunFrames(8, frame);
    EXPECT_FLOAT_EQ(input->InputGetAxis("Horizontal"), 0.0f);

    input->SimulateInputButton("");
    EXPECT_FALSE(input->InputAnyKey()) << "an empty name does nothing";
}

TEST_F(PlayerInputTest, SimulatedButtonEndsInRealTimeWhileTheGameIsPaused) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    // Set on the engine directly, as the input's own SetTimeScale ignores 0.
    Ostra::Time::SetTimeScale(0.0f);
    input->SimulateInputButton("Submit");
    // Four frames are 0.0625 s, short of the 0.1 s limit; four more make 0.125 s and pass it.
    RunFrames(4, frame);
    EXPECT_TRUE(input->InputGetButton("Submit"));
    RunFrames(4, frame);
    EXPECT_FALSE(input->InputGetButton("Submit")) << "released after 0.1 s of real time";
}

TEST_F(PlayerInputTest, UndefinedButtonsWarnOnlyWhenAsked) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    const std::string warning =
        "Cannot find Input button 'Missing' - please define it in Ostra's Input Manager "
        "(Edit -> Project settings -> Input).";
    // The silent call has to come first, because the warning stays in the log once it has been
    // written.
    EXPECT_FALSE(input->InputGetButtonDown("Missing"));
    EXPECT_FALSE(log.Contains(Ostra::LogType::Warning, warning));
    EXPECT_FALSE(input->InputGetButtonDown("Missing", true));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, warning));
    EXPECT_FALSE(input->InputGetButton("Missing"));
    // A missing button or axis reads as not pressed or 0, and none of these calls logs an error.
    EXPECT_FLOAT_EQ(input->InputGetAxis("Missing"), 0.0f);
    EXPECT_EQ(log.Count(Ostra::LogType::Error), 0) << log.Dump();
}

TEST_F(PlayerInputTest, ReplaceableReadersAnswerInsteadOfTheEngine) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    input->InputGetButtonDelegate = [](const std::string& name) { return name == "Fire"; };
    input->InputMousePositionDelegate = [](bool) { return Ostra::Vector2(12.0f, 34.0f); };
    // Reports the primary button as pressed whenever it is asked, so the click below comes without
    // any press on the driver.
    input->InputGetMouseButtonDownDelegate = [](int button) { return button == 0; };
    EXPECT_TRUE(input->InputGetButton("Fire"));
    EXPECT_FALSE(input->InputGetButton("Other"));
    EXPECT_EQ(Step(), MouseState::SingleClick);
    EXPECT_EQ(input->GetMousePosition(), Ostra::Vector2(12.0f, 34.0f));
}

TEST_F(PlayerInputTest, TimeScaleIgnoresNonPositiveValues) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    input->SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), 0.5f);
    // Neither 0 nor a negative value is taken: both the stored scale and the engine's keep the 0.5
    // set before.
    input->SetTimeScale(0.0f);
    input->SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(input->timeScale, 0.5f);
    EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), 0.5f);
}

} // namespace
} // namespace KelTest
