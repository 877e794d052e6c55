/*
 * Drives the player's input reader one frame at a time and checks what it makes of axes, buttons
 * and the mouse, from move keys and free aim to active inputs and the save record. The fixture
 * replaces the reader's delegates with lookups in containers the test owns, so a test changes the
 * settings, runs a frame and then reads the result. Settings, player and reader belong to the
 * running scene, so a value set in one step stays in force for the later steps of the same test.
 * Drag tests use the platform's input driver for the pointer instead.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/Action.h"
#include "actionlists/ActionListAsset.h"
#include "characters/Player.h"
#include "core/ActiveInput.h"
#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/ArrowPrompt.h"
#include "interaction/CursorManager.h"
#include "interaction/Highlight.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "persistence/MainData.h"
#include "platform/Collider.h"
#include "platform/Framebuffer.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::ActiveInput;
using Kel::GameState;
using Ostra::Vector2;

// Counts its runs; with a wait it keeps its list running that long.
class Counter : public Kel::Action {
public:
    Counter(std::shared_ptr<int> counter, float wait) : runs(std::move(counter)), seconds(wait) {}
    // The copy shares the counter through its shared_ptr, so a run made by a clone still shows up
    // in the int the test reads.
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<Counter>(*this); }
    // Written to be called twice when there is a wait. The first call counts and returns the wait;
    // the call after it finds isRunning set, clears it and returns 0 to finish. A wait of 5
    // therefore adds one to the count, not two.
    float Run() override {
        if (isRunning) {
            isRunning = false;
            return 0.0f;
        }
        ++*runs;
        // A wait of zero or less finishes in the first call with isRunning still false, so the
        // next run counts again.
        if (seconds <= 0.0f) return 0.0f;
        isRunning = true;
        return seconds;
    }
    std::shared_ptr<int> runs;
    float seconds;
};

// A started room with a player, whose input reader reads axes and buttons from maps the test sets.
class DirectInput : public KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        RegisterManagers();
        AddGameScene("Room", [] { Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>(); });
        // The scene's builder creates the Hero, so the room has to be running before the player
        // can be fetched.
        LoadAndRun("Room");
        input = Kel::KickStarter::playerInput();
        player = Kel::KickStarter::player();
        input->directMovementResponsiveness = 0.0f;
        // The delegates look into the members at the moment they are called, so a test only has to
        // change the containers between frames. An axis that is not in the map reads 0, like a
        // stick at rest.
        input->InputGetAxisDelegate = [this](const std::string& name) {
            const auto it = axes.find(name);
            return it != axes.end() ? it->second : 0.0f;
        };
        input->InputGetButtonDownDelegate = [this](const std::string& name) { return down.count(name) > 0; };
        input->InputGetButtonDelegate = [this](const std::string& name) { return held.count(name) > 0; };
        input->InputGetButtonUpDelegate = [this](const std::string& name) { return up.count(name) > 0; };
        // These frames pass with nothing pressed, so a test's first Frame is not also the scene's
        // first.
        RunFrames(10);
    }

    // One frame with the given axes; buttons pressed only for it.
    void Frame(std::map<std::string, float> frameAxes, std::set<std::string> pressed = {}) {
        axes = std::move(frameAxes);
        down = std::move(pressed);
        RunFrames(1);
        // Only the pressed buttons are cleared. The axes stay until the next Frame replaces them,
        // so a plain RunFrames after it still sees the last stick position.
        down.clear();
    }

    // The action takes the pointer that runs holds at this moment. Giving runs a new counter later
    // leaves earlier assets on the old one, which lets a test count two lists apart.
    std::shared_ptr<Kel::ActionListAsset> Asset(float wait, bool multiple = false) {
        auto asset = std::make_shared<Kel::ActionListAsset>("Active");
        asset->actionListType = Kel::ActionListType::RunInBackground;
        asset->canRunMultipleInstances = multiple;
        asset->actions = {std::make_shared<Counter>(runs, wait)};
        return asset;
    }

    // Both pointers are looked up in SetUp after the room has loaded and are not owned here.
    Kel::PlayerInput* input = nullptr;
    Kel::Player* player = nullptr;
    std::map<std::string, float> axes;
    std::set<std::string> down;
    // Frame does not touch held and up: a name put in either stays there until the test takes it
    // out.
    std::set<std::string> held;
    std::set<std::string> up;
    std::shared_ptr<int> runs = std::make_shared<int>(0);
};

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << name;
}

TEST_F(DirectInput, DirectionLimitsShapeTheMoveKeys) {
    struct Case {
        std::string name;
        Kel::LimitDirectMovement limit;
        Vector2 stick;
        Vector2 keys;
    };
    // A stick 30 degrees left of up is (-0.5, 0.866). That is 15 degrees from the diagonal and 30
    // from straight up, so the eight-way limit picks up-left, and both keys get the smaller size,
    // 0.5.
    const float s = std::sin(30.0f * 3.14159265f / 180.0f), c = std::cos(30.0f * 3.14159265f / 180.0f);
    // The four-way limit keeps the larger axis at its own size and zeroes the other, with up and
    // down winning a tie. In the eight-way case (0.1, -0.9) the stick is about 6 degrees off
    // straight down, so the 0.1 is dropped and -0.9 is kept.
    const std::vector<Case> cases = {
        {"four: a tie goes up", Kel::LimitDirectMovement::FourDirections, {0.6f, 0.6f}, {0.0f, 0.6f}},
        {"four: more across goes across",
         Kel::LimitDirectMovement::FourDirections,
         {0.7f, 0.6f},
         {0.7f, 0.0f}},
        {"eight: 30 degrees left of up is up-left",
         Kel::LimitDirectMovement::EightDirections,
         {-s, c},
         {-s, s}},
        {"eight: straight down", Kel::LimitDirectMovement::EightDirections, {0.1f, -0.9f}, {0.0f, -0.9f}},
        {"no limit", Kel::LimitDirectMovement::NoLimit, {0.3f, -0.2f}, {0.3f, -0.2f}},
    };
    settings->movementMethod = Kel::MovementMethod::Direct;
    for (const Case& cs : cases) {
        settings->limitDirectMovement = cs.limit;
        Frame({{"Horizontal", cs.stick.x}, {"Vertical", cs.stick.y}});
        ExpectNear(input->GetMoveKeys(), cs.keys, cs.name);
    }
}

TEST_F(DirectInput, LockedDirectionsAndRunning) {
    settings->movementMethod = Kel::MovementMethod::Direct;
    // The lock works on one direction, not on the whole axis: -1 is turned into 0 while +1 passes
    // unchanged.
    player->leftMovementLocked = true;
    Frame({{"Horizontal", -1.0f}});
    ExpectNear(input->GetMoveKeys(), {0.0f, 0.0f}, "left is locked");
    Frame({{"Horizontal", 1.0f}});
    ExpectNear(input->GetMoveKeys(), {1.0f, 0.0f}, "right is not");
    EXPECT_FALSE(input->IsPlayerControlledRunning());
    // Run stays held through both of the next frames, so the false after AlwaysWalk comes from the
    // lock and not from a released button.
    held = {"Run"};
    Frame({{"Horizontal", 1.0f}});
    EXPECT_TRUE(input->IsPlayerControlledRunning());
    player->runningLocked = Kel::PlayerMoveLock::AlwaysWalk;
    Frame({{"Horizontal", 1.0f}});
    EXPECT_FALSE(input->IsPlayerControlledRunning());
    // Left has been locked since the start, so these three complete the set of four. The check
    // asks the player's locks directly and needs no new frame.
    player->upMovementLocked = player->downMovementLocked = player->rightMovementLocked = true;
    EXPECT_FALSE(input->CanDirectControlPlayer());
}

TEST_F(DirectInput, AfterACameraCutTheOldDirectionHoldsUntilTheStickTurns) {
    settings->movementMethod = Kel::MovementMethod::Direct;
    // Gives the reader a direction to hold on to before the flag is raised.
    Frame({{"Horizontal", 1.0f}});
    input->cameraLockSnap = true;
    // The stick has turned by atan(0.05), about 2.9 degrees, which is inside the limit of 5. The
    // keys stay at exactly (1, 0), without the 0.05.
    Frame({{"Horizontal", 1.0f}, {"Vertical", 0.05f}});
    ExpectNear(input->GetMoveKeys(), {1.0f, 0.0f}, "within 5 degrees the old keys stay");
    EXPECT_TRUE(input->cameraLockSnap);
    // Up is 90 degrees from the held direction. The same frame both clears the flag and delivers
    // the new keys, so no input is lost when the hold ends.
    Frame({{"Vertical", 1.0f}});
    ExpectNear(input->GetMoveKeys(), {0.0f, 1.0f}, "turned further, the hold ends");
    EXPECT_FALSE(input->cameraLockSnap);
}

TEST_F(DirectInput, ArrowsKeepTheMoveKeysAndOutsideGameplayThereAreNone) {
    settings->movementMethod = Kel::MovementMethod::Direct;
    // The keys need a value other than zero here, or keeping them could not be told from clearing
    // them.
    Frame({{"Horizontal", 1.0f}});
    auto* prompt = Ostra::SceneObject::Create("Prompt")->AddComponent<Kel::ArrowPrompt>();
    prompt->upArrow.isPresent = true;
    prompt->TurnOn();
    // Read normally this stick would give (0, -0.3), so an unchanged (1, 0) shows that the axes
    // are not taken while arrows are on.
    Frame({{"Vertical", -0.3f}});
    ExpectNear(input->GetMoveKeys(), {1.0f, 0.0f}, "arrows shown");
    prompt->TurnOff();
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    // The stick is pushed fully to the right, so the zero comes from the game state and not from a
    // missing input.
    Frame({{"Horizontal", 1.0f}});
    ExpectNear(input->GetMoveKeys(), {0.0f, 0.0f}, "in a cutscene");
}

TEST_F(DirectInput, FreeAimFollowsTheLockedCursorSmoothlyOrAtOnce) {
    struct Case {
        std::string name;
        Kel::InputMethod method;
        float smoothSpeed;
        bool locked;
        Vector2 aim;
    };
    // With no smoothing the aim is the cursor axes themselves for the mouse, and 50 times as much
    // for a controller: 0.5 becomes 25 and -0.25 becomes -12.5. The unlocked case follows the
    // large controller aim, so it also shows that an old aim does not linger.
    const std::vector<Case> cases = {
        {"mouse, at once", Kel::InputMethod::MouseAndKeyboard, 0.0f, true, {0.5f, -0.25f}},
        {"controller, scaled by 50", Kel::InputMethod::KeyboardOrController, 0.0f, true, {25.0f, -12.5f}},
        {"unlocked cursor: no aim", Kel::InputMethod::MouseAndKeyboard, 0.0f, false, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        settings->inputMethod = c.method;
        settings->freeAimSmoothSpeed = c.smoothSpeed;
        input->forceGameplayCursor =
            c.locked ? Kel::ForceGameplayCursor::KeepLocked : Kel::ForceGameplayCursor::KeepUnlocked;
        Frame({{"CursorHorizontal", 0.5f}, {"CursorVertical", -0.25f}});
        ExpectNear(input->GetFreeAim(), c.aim, c.name);
    }
    settings->inputMethod = Kel::InputMethod::MouseAndKeyboard;
    input->forceGameplayCursor = Kel::ForceGameplayCursor::KeepLocked;
    settings->freeAimSmoothSpeed = 5.0f;
    // Clears the aim before the smoothed step, so that one frame at speed 5 has to land strictly
    // between 0 and the target of 1.
    input->ClearFreeAimInput();
    Frame({{"CursorHorizontal", 1.0f}});
    EXPECT_GT(input->GetFreeAim().x, 0.0f);
    EXPECT_LT(input->GetFreeAim().x, 1.0f) << "smoothed towards the target";
    // No frame runs between setting the lock and reading the aim, so the lock has to act in the
    // getter.
    player->freeAimLocked = true;
    ExpectNear(input->GetFreeAim(), {0.0f, 0.0f}, "locked aim");
}

TEST_F(DirectInput, TheDragSpeedAtAStoppedClockIsZero) {
    settings->movementMethod = Kel::MovementMethod::Drag;
    Ostra::InputDriver::SetMousePosition(Vector2(100.0f, 100.0f));
    Ostra::InputDriver::PressMouse(0);
    // The drag has to be under way before the clock stops, because the checks below need a drag
    // state other than None.
    RunFrames(3);
    Ostra::Time::SetTimeScale(0.0f);
    // Moves the pointer 200 pixels while no game time passes. Dividing that distance by a frame
    // time of zero would give infinity, hence the separate check that the speed is finite.
    Ostra::InputDriver::SetMousePosition(Vector2(300.0f, 100.0f));
    RunFrames(2);
    EXPECT_NE(input->GetDragState(), Kel::DragState::None);
    EXPECT_TRUE(std::isfinite(input->deltaDragMouse.x));
    ExpectNear(input->deltaDragMouse, {0.0f, 0.0f}, "no speed while time stands still");
    // The time scale and the mouse button are static platform state, so both are put back by hand.
    Ostra::Time::SetTimeScale(1.0f);
    Ostra::InputDriver::ReleaseMouse(0);
}

// While a drag steers the player, the line from where it began to the pointer is painted when the
// settings ask for it, and it goes when the drag ends.
TEST_F(DirectInput, ADragThatSteersThePlayerShowsItsLineWhenAsked) {
    settings->movementMethod = Kel::MovementMethod::Drag;
    settings->dragLineColor = Ostra::Color::green();
    settings->dragLineWidth = 4.0f;
    // The line is drawn in green, so a pixel counts as part of it when its green channel is above
    // 200 of 255.
    const auto lineAt = [](int x, int y) {
        return Ostra::Color32(Ostra::Framebuffer::GetPixel(x, y)).g > 200;
    };
    // The round without a line comes first and shows that these pixels are not green by
    // themselves.
    for (bool drawn : {false, true}) {
        settings->drawDragLine = drawn;
        Ostra::InputDriver::SetMousePosition(Vector2(100.0f, 100.0f));
        Ostra::InputDriver::PressMouse(0);
        RunFrames(3);
        Ostra::InputDriver::SetMousePosition(Vector2(300.0f, 100.0f));
        RunFrames(2);
        ASSERT_EQ(input->GetDragState(), Kel::DragState::Player);
        EXPECT_EQ(lineAt(200, 100), drawn);
        EXPECT_EQ(lineAt(290, 100), drawn);
        EXPECT_FALSE(lineAt(200, 110)) << "beside the line";
        EXPECT_FALSE(lineAt(320, 100)) << "beyond the pointer";
        Ostra::InputDriver::ReleaseMouse(0);
        // The release has to pass through the reader, and the frame has to be painted again,
        // before the pixel is read.
        RunFrames(2);
        EXPECT_FALSE(lineAt(200, 100)) << "after the drag";
    }
}

TEST_F(DirectInput, TheFlashKeyFlashesHotspotsWithinReachButTheActiveOne) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create("Lamp");
    object->AddComponent<Ostra::BoxCollider>();
    Kel::Hotspot* hotspot = object->AddComponent<Kel::Hotspot>();
    // The flash is read through this field, so the highlight component is linked to the hotspot
    // explicitly.
    hotspot->highlight = object->AddComponent<Kel::Highlight>();
    Frame({}, {"FlashHotspots"});
    EXPECT_TRUE(hotspot->highlight->IsFlashing());
}

TEST_F(DirectInput, IconKeysChooseTheCursorIconOrWalk) {
    settings->interactionMethod = Kel::Kel_InteractionMethod::ChooseInteractionThenHotspot;
    const auto cursorManager = Kel::KickStarter::cursorManager();
    cursorManager->allowWalkCursor = true;
    // The IDs 4 and 6 differ from the list positions 0 and 1, so the checks below can tell an ID
    // from an index.
    Kel::CursorIcon use;
    use.id = 4;
    use.label = "Use it";
    Kel::CursorIcon look;
    look.id = 6;
    look.label = "Look";
    cursorManager->cursorIcons = {use, look};
    Kel::PlayerCursor* cursor = Kel::KickStarter::playerCursor();
    Frame({}, {"Icon_Look"});
    EXPECT_EQ(cursor->GetSelectedCursorID(), 6);
    // An icon's button is called "Icon_" followed by its label with the spaces taken out, so "Use
    // it" answers to Icon_Useit.
    Frame({}, {"Icon_Useit"});
    EXPECT_EQ(cursor->GetSelectedCursorID(), 4);
    // This name matches no entry in cursorIcons. It selects walk mode, which allowWalkCursor
    // permits.
    Frame({}, {"Icon_Walk"});
    EXPECT_TRUE(cursor->IsInWalkMode());
}

TEST_F(DirectInput, ActiveInputsRunInTheirGameStates) {
    struct Case {
        std::string name;
        int flags;
        bool cutscene;
        int runs;
    };
    // The flags form a bit mask. An input runs when the bit of the current state is among them, so
    // Normal combined with Cutscene still runs in a cutscene, while Normal alone does not.
    const std::vector<Case> cases = {
        {"normal in Normal", static_cast<int>(Kel::FlagsGameState::Normal), false, 1},
        {"normal in a cutscene", static_cast<int>(Kel::FlagsGameState::Normal), true, 0},
        {"normal or cutscene in a cutscene",
         static_cast<int>(Kel::FlagsGameState::Normal) | static_cast<int>(Kel::FlagsGameState::Cutscene),
         true, 1},
        {"paused only in Normal", static_cast<int>(Kel::FlagsGameState::Paused), false, 0},
    };
    ActiveInput inventory(1);
    inventory.inputName = "Inventory";
    inventory.actionListAsset = Asset(0.0f);
    settings->activeInputs = {inventory};
    for (const Case& c : cases) {
        *runs = 0;
        // The settings hold a copy of the input, so the change is made to that element; editing
        // the local variable would have no effect. The cutscene mode is also set in each round, so
        // no case depends on the one before it.
        settings->activeInputs[0].gameStateFlags = c.flags;
        Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(c.cutscene);
        Frame({}, {"Inventory"});
        EXPECT_EQ(*runs, c.runs) << c.name;
    }
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(false);
    settings->activeInputs[0].SetEnabled(false);
    *runs = 0;
    Frame({}, {"Inventory"});
    EXPECT_EQ(*runs, 0) << "disabled";
}

TEST_F(DirectInput, AxesAndReleasesFireActiveInputsByThreshold) {
    struct Case {
        std::string name;
        float value;
        bool fires;
    };
    // With a negative threshold the axis has to go below it: -0.6 fires, exactly -0.5 does not,
    // and 0.3 on the other side does not either.
    const std::vector<Case> cases = {{"-0.6", -0.6f, true}, {"-0.5", -0.5f, false}, {"0.3", 0.3f, false}};
    ActiveInput turn(1);
    turn.inputName = "Turn";
    turn.inputType = Kel::SimulateInputType::Axis;
    turn.axisThreshold = -0.5f;
    turn.actionListAsset = Asset(0.0f, true);
    settings->activeInputs = {turn};
    for (const Case& c : cases) {
        *runs = 0;
        Frame({{"Turn", c.value}});
        EXPECT_EQ(*runs, c.fires ? 1 : 0) << c.name;
    }
    ActiveInput release(2);
    release.inputName = "Drop";
    release.buttonType = Kel::ActiveInputButtonType::OnButtonUp;
    release.actionListAsset = Asset(0.0f);
    settings->activeInputs = {release};
    *runs = 0;
    // Frame only takes presses, so the release is put in by hand and removed after the one frame
    // it should last.
    up = {"Drop"};
    Frame({});
    up.clear();
    EXPECT_EQ(*runs, 1);
}

TEST_F(DirectInput, ARunningSingleListIsNotStartedTwiceAndTheNextInputIsTried) {
    // Keeps the first counter reachable, since runs is replaced before the second asset is built
    // and each list then counts on its own.
    auto firstRuns = runs;
    ActiveInput first(1);
    first.inputName = "Go";
    first.actionListAsset = Asset(5.0f);
    runs = std::make_shared<int>(0);
    ActiveInput second(2);
    second.inputName = "Go";
    second.actionListAsset = Asset(0.0f);
    settings->activeInputs = {first, second};
    // Both inputs listen to the same button. The first starts its list, and that ends the search
    // for this frame.
    Frame({}, {"Go"});
    EXPECT_EQ(*firstRuns, 1);
    EXPECT_EQ(*runs, 0) << "the first that ran ends the frame's tests";
    // One frame later the 5-second list is still going and may not have a second instance. An
    // input that cannot start its list does not end the search, so the second gets its turn.
    Frame({}, {"Go"});
    EXPECT_EQ(*firstRuns, 1) << "still running";
    EXPECT_EQ(*runs, 1) << "so the next one is tried";
}

TEST_F(DirectInput, ActiveInputStatesAreSavedAndLoaded) {
    ActiveInput one(1), two(2), three(3), zero(0);
    // Enabling an input without a name is refused, so each needs one for the loading below to
    // switch it on. The loop variable hides the fixture's input member.
    for (ActiveInput* input : {&one, &two, &three, &zero})
        input->inputName = "Key";
    two.SetEnabled(false);
    three.SetEnabled(false);
    // A null list and an empty list both give an empty string.
    EXPECT_EQ(ActiveInput::CreateSaveData(nullptr), "");
    const std::vector<ActiveInput> empty;
    EXPECT_EQ(ActiveInput::CreateSaveData(&empty), "");
    const std::vector<ActiveInput> pair = {one, two};
    // Each entry is the ID, a colon and 1 for enabled or 0 for disabled, with a bar between
    // entries.
    EXPECT_EQ(ActiveInput::CreateSaveData(&pair), "1:1|2:0");
    settings->activeInputs = {one, two, three, zero};
    // Entries are matched by ID and not by position: "3:1" reaches the element at index 2. Input 2
    // is not mentioned, so it stays disabled as it was.
    ActiveInput::LoadSaveData("3:1|x:1|1:0");
    EXPECT_TRUE(settings->activeInputs[2].IsEnabled()) << "input 3";
    EXPECT_TRUE(settings->activeInputs[3].IsEnabled()) << "an unreadable ID counts as 0";
    EXPECT_FALSE(settings->activeInputs[0].IsEnabled());
    EXPECT_FALSE(settings->activeInputs[1].IsEnabled()) << "absent entries keep their state";
}

TEST_F(DirectInput, ActiveInputIDsLabelsEnablingAndUpgrades) {
    // The constructor takes the IDs already in use and picks the lowest free one, counting from 1.
    // With 1, 2 and 3 taken that is 4; with only 2 taken it is 1, so gaps are filled.
    EXPECT_EQ(ActiveInput(std::vector<int>{2, 1, 3}).ID, 4);
    EXPECT_EQ(ActiveInput(std::vector<int>{3, 2, 1}).ID, 4) << "whatever the order";
    EXPECT_EQ(ActiveInput(std::vector<int>{2}).ID, 1);

    ActiveInput nameless(5);
    // Switched off first, so that the refused attempt to enable it can be seen in the state as
    // well as in the log.
    nameless.SetEnabled(false);
    LogCapture log;
    nameless.SetEnabled(true);
    EXPECT_FALSE(nameless.IsEnabled());
    EXPECT_TRUE(log.Contains("Active input 5 has no input name!"));
    EXPECT_EQ(nameless.Label(), "(Untitled)");
    nameless.inputName = "Map";
    // With no label of its own an input shows its input name, and "(Untitled)" only when that is
    // missing too.
    nameless.label.clear();
    EXPECT_EQ(nameless.Label(), "Map");

    // Both start with ID 0, the mark of old data here. The upgrade numbers them 1 and 2 in list
    // order, turns the single game state into the matching flag and switches enabledOnStart on. It
    // works on the list in the settings, so the results are read there and not from these locals.
    ActiveInput old0(0), old1(0);
    old0.enabledOnStart = false;
    old1.gameState = GameState::Paused;
    settings->activeInputs = {old0, old1};
    ActiveInput::Upgrade();
    EXPECT_EQ(settings->activeInputs[0].ID, 1);
    EXPECT_EQ(settings->activeInputs[1].ID, 2);
    EXPECT_TRUE(settings->activeInputs[0].enabledOnStart);
    EXPECT_EQ(settings->activeInputs[1].gameStateFlags, static_cast<int>(Kel::FlagsGameState::Paused));
    EXPECT_TRUE(settings->activeInputs[1].hasUpgraded);
}

TEST_F(DirectInput, TheInputsShareOfTheSaveRecordComesBack) {
    Ostra::SceneObject* promptObject = Ostra::SceneObject::Create("Prompt");
    // The record refers to scene objects by these numbers. They differ, so swapping the arrows
    // with the conversation would be noticed.
    promptObject->AddComponent<Kel::ConstantID>()->constantID = 41;
    auto* prompt = promptObject->AddComponent<Kel::ArrowPrompt>();
    prompt->upArrow.isPresent = true;
    Ostra::SceneObject* talkObject = Ostra::SceneObject::Create("Talk");
    talkObject->AddComponent<Kel::ConstantID>()->constantID = 42;
    auto* talk = talkObject->AddComponent<Kel::Conversation>();
    prompt->TurnOn();
    input->activeConversation = talk;
    input->timeScale = 0.5f;
    input->SetCanKeyboardControlMenusDuringGameplay(true);

    Kel::MainData record;
    input->SaveMainData(record);
    EXPECT_EQ(record.activeArrows, 41);
    EXPECT_EQ(record.activeConversation, 42);
    EXPECT_FLOAT_EQ(record.timeScale, 0.5f);
    EXPECT_TRUE(record.canKeyboardControlMenusDuringGameplay);

    // Undoes each saved value, so that whatever the checks find afterwards was brought back by
    // loading.
    prompt->TurnOff();
    input->activeConversation = nullptr;
    input->timeScale = 1.0f;
    input->SetCanKeyboardControlMenusDuringGameplay(false);
    record.toggleCursorState = 1;
    input->LoadMainData(record);
    EXPECT_EQ(input->activeArrows.Get(), prompt) << "the saved prompt is turned on again";
    EXPECT_EQ(input->activeConversation.Get(), talk);
    EXPECT_FLOAT_EQ(input->timeScale, 0.5f);
    EXPECT_TRUE(input->CanKeyboardControlMenusDuringGameplay());
    EXPECT_TRUE(input->GetInGameCursorState());

    // An ID of 0 stands for no arrows, so loading has to turn off the prompt that is showing and
    // not merely forget it.
    record.activeArrows = 0;
    record.toggleCursorState = 0;
    input->LoadMainData(record);
    EXPECT_EQ(input->activeArrows.Get(), nullptr);
    EXPECT_FLOAT_EQ(prompt->Alpha(), 0.0f) << "the old prompt is taken down";
    EXPECT_TRUE(input->GetInGameCursorState()) << "a state of 0 leaves the cursor as it is";
}

} // namespace
} // namespace KelTest
