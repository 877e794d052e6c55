/*
 * Drives the engine's input layer by script and checks what game code would read from it. Key,
 * mouse and touch events queued through InputDriver take effect when RunFrames starts a frame, and
 * the tests then read the state through Input, so the usual order is inject, run, read. The
 * on-screen keyboard and the screen size need no frame and answer at once. Misuse is checked
 * through the fixture's log. The collider tests add an object that records its pointer callbacks,
 * so their order within a frame can be compared.
 */
#include "platform/Input.h"

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "tests/platform/MathPrinters.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

using namespace Ostra;

namespace {

class InputTest : public KelTest::EngineTest {};

// Held state lasts from press to release, while the down and up edges and the typed text last one
// frame and must be read in that frame.
TEST_F(InputTest, KeyEdgesLastOneFrameAndFollowTheFramePoint) {
    InputDriver::PressKey(KeyCode::A);
    EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "injected input waits for the next frame";
    RunFrames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown("A"));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::inputString(), "a");
    RunFrames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_EQ(Input::inputString(), "");
    InputDriver::ReleaseKey(KeyCode::A);
    RunFrames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::anyKey());
}

// Both events fall into one frame, so both edges are set while the held state is already false.
// Code that polls only GetKey would miss such a press.
TEST_F(InputTest, PressAndReleaseBetweenFramesGivesBothEdges) {
    InputDriver::PressKey(KeyCode::Return);
    InputDriver::ReleaseKey(KeyCode::Return);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

TEST_F(InputTest, KeyNamesRoundTripAndUnknownNamesAreReported) {
    for (KeyCode k : {KeyCode::Alpha1, KeyCode::Keypad1, KeyCode::Return, KeyCode::Backspace, KeyCode::Escape,
                      KeyCode::F12, KeyCode::Mouse2, KeyCode::Z})
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
    EXPECT_EQ(KeyCodeName(KeyCode::Keypad1), "Keypad1");
    // Names are matched by case: the lower-case spelling finds nothing and gives None.
    EXPECT_EQ(KeyCodeFromName("return"), KeyCode::None);
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
    EXPECT_TRUE(log.Contains(LogType::Error, "'NoSuchKey' is not a key name"));
}

TEST_F(InputTest, ShiftedKeysTypeShiftedCharacters) {
    InputDriver::PressKey(KeyCode::LeftShift);
    InputDriver::PressKey(KeyCode::Alpha1);
    InputDriver::PressKey(KeyCode::B);
    RunFrames(1);
    // Shift is already down when the other two keys arrive, so 1 becomes '!' and B stays
    // upper-case. Shift itself adds no character.
    EXPECT_EQ(Input::inputString(), "!B");
}

TEST_F(InputTest, UndefinedButtonsAndAxesAreReportedDistinctly) {
    EXPECT_FALSE(Input::IsButtonDefined("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Input button 'Jump' is not defined."));
    EXPECT_FALSE(Input::IsAxisDefined("Horizontal"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(log.Contains(LogType::Error, "Input axis 'Horizontal' is not defined."));

    Input::DefineButton("Jump", {KeyCode::Space});
    // Drops the errors logged above, so the count below covers just the defined button.
    log.Clear();
    EXPECT_TRUE(Input::IsButtonDefined("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_EQ(log.Count(LogType::Error), 0) << "a defined button that is up is simply false";
}

TEST_F(InputTest, ButtonsFollowTheirKeysAndSimulatedPresses) {
    Input::DefineButton("Submit", {KeyCode::Return, KeyCode::KeypadEnter});
    InputDriver::PressKey(KeyCode::KeypadEnter);
    RunFrames(1);
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButton("Submit"));
    // The key goes up and the simulated press comes down in the same frame. A button is held while
    // either source holds it, so it goes from held to held and there is no up edge.
    InputDriver::ReleaseKey(KeyCode::KeypadEnter);
    InputDriver::SetButton("Submit", true);
    RunFrames(1);
    EXPECT_TRUE(Input::GetButton("Submit")) << "the simulated press holds it";
    EXPECT_FALSE(Input::GetButtonUp("Submit"));
    InputDriver::SetButton("Submit", false);
    RunFrames(1);
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    EXPECT_FALSE(Input::GetButton("Submit"));

    InputDriver::SetButton("Fire", true);
    EXPECT_TRUE(log.Contains(LogType::Warning, "'Fire' is not defined"));
}

// With 0.1 s frames the axis climbs by 3 * 0.1 = 0.3 while a key is held and falls by 2 * 0.1 =
// 0.2 once released: 0.3, 0.6, then 0.4. Pressing left then drops the remaining 0.4 to zero before
// moving, giving -0.3; without that snap it would be 0.1. The last step would reach -1.2 and is
// clamped to -1.
TEST_F(InputTest, KeyAxisMovesBySensitivityFallsByGravityAndSnaps) {
    AxisDefinition d;
    d.negative = KeyCode::LeftArrow;
    d.positive = KeyCode::RightArrow;
    d.sensitivity = 3.0f;
    d.gravity = 2.0f;
    Input::DefineAxis("Horizontal", d);
    InputDriver::PressKey(KeyCode::RightArrow);
    struct Step {
        const char* action;
        float value;
        float raw;
    };
    // An empty action leaves the keys as they were, so the value goes on moving. The raw column
    // jumps straight to -1, 0 or 1.
    const std::vector<Step> steps = {
        {"", 0.3f, 1.0f},
        {"", 0.6f, 1.0f},
        {"release right", 0.4f, 0.0f},
        {"press left", -0.3f, -1.0f},
        {"", -0.6f, -1.0f},
        {"", -0.9f, -1.0f},
        {"", -1.0f, -1.0f},
    };
    for (const Step& s : steps) {
        const std::string action = s.action;
        if (action == "release right") InputDriver::ReleaseKey(KeyCode::RightArrow);
        if (action == "press left") InputDriver::PressKey(KeyCode::LeftArrow);
        RunFrames(1, 0.1f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.value, 1e-5f) << "after '" << s.action << "'";
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), s.raw);
    }
}

TEST_F(InputTest, AnalogueAndMouseAxesAreNotSmoothed) {
    Input::DefineAxis("Vertical", AxisDefinition{});
    AxisDefinition mouseX;
    mouseX.source = AxisSource::MouseX;
    mouseX.sensitivity = 0.5f;
    Input::DefineAxis("Mouse X", mouseX);
    InputDriver::SetAxis("Vertical", 0.25f);
    InputDriver::SetMousePosition(Vector2(100.0f, 0.0f));
    RunFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.25f);
    // A mouse axis is the distance moved in the frame times the sensitivity: 100 * 0.5 = 50. It
    // may pass 1, and with no movement in the next frame it is 0 at once, without falling by
    // gravity.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 50.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, MouseButtonsPositionAndScroll) {
    InputDriver::SetMousePosition(Vector2(30.0f, 40.0f));
    InputDriver::PressMouse(1);
    InputDriver::Scroll(Vector2(0.0f, 1.0f));
    // Scroll events within a frame add up: 1 + 2 = 3. The sum starts again from zero in the next
    // frame.
    InputDriver::Scroll(Vector2(0.0f, 2.0f));
    RunFrames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(30.0f, 40.0f, 0.0f));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f, 3.0f));
    RunFrames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_TRUE(log.Contains(LogType::Error, "Mouse button 3 does not exist"));
}

TEST_F(InputTest, LockedCursorSitsAtTheScreenCentre) {
    Screen::SetSize(800, 600);
    Cursor::SetLockState(CursorLockMode::Locked);
    InputDriver::SetMousePosition(Vector2(5.0f, 5.0f));
    RunFrames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(400.0f, 300.0f, 0.0f));
}

TEST_F(InputTest, TouchesAcrossFramesIncludingTheEndedFrame) {
    Input::SetSimulateMouseWithTouches(false);
    struct Frame {
        const char* inject; // what happens before the frame
        int count;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
        float deltaTime;
    };
    // One touch, with a row per 0.02 s frame. deltaTime counts from the last change of the touch,
    // and a stationary frame does not restart it: the move to 130 comes two frames after the move
    // to 110, hence 0.04. The ended touch is still listed for one frame and is gone in the next.
    const std::vector<Frame> frames = {
        {"begin", 1, TouchPhase::Began, {100, 100}, {0, 0}, 0.0f},
        {"move 110", 1, TouchPhase::Moved, {110, 100}, {10, 0}, 0.02f},
        {"", 1, TouchPhase::Stationary, {110, 100}, {0, 0}, 0.02f},
        {"move 130", 1, TouchPhase::Moved, {130, 100}, {20, 0}, 0.04f},
        {"end", 1, TouchPhase::Ended, {130, 100}, {0, 0}, 0.02f},
        {"", 0, TouchPhase::Began, {}, {}, 0.0f},
    };
    for (const Frame& f : frames) {
        const std::string inject = f.inject;
        if (inject == "begin") InputDriver::BeginTouch(7, Vector2(100, 100));
        if (inject == "move 110") InputDriver::MoveTouch(7, Vector2(110, 100));
        if (inject == "move 130") InputDriver::MoveTouch(7, Vector2(130, 100));
        if (inject == "end") InputDriver::EndTouch(7);
        RunFrames(1, 0.02f);
        ASSERT_EQ(Input::touchCount(), f.count) << "after '" << f.inject << "'";
        // The last row has no touch to read, so its other columns are unused.
        if (f.count == 0) continue;
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, f.phase) << "after '" << f.inject << "'";
        EXPECT_EQ(t.position, f.position);
        EXPECT_EQ(t.deltaPosition, f.delta);
        EXPECT_NEAR(t.deltaTime, f.deltaTime, 1e-5f) << "after '" << f.inject << "'";
    }
    Input::GetTouch(0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Touch index 0 is out of range"));
}

// A touch that begins and ends before a frame is spread over two frames, because it shows a single
// phase in each. Keys differ: their two edges share one frame.
TEST_F(InputTest, TapBetweenFramesBeginsThenEndsAndCountsTaps) {
    InputDriver::BeginTouch(1, Vector2(50, 50));
    InputDriver::EndTouch(1);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first touch drives the mouse";
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 50, 0));
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A different finger, one frame later and about 5 pixels away, still counts as the second tap,
    // so the count does not depend on the finger id.
    InputDriver::BeginTouch(2, Vector2(55, 52));
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2) << "a quick second tap nearby";
}

TEST_F(InputTest, BadTouchEventsAreReportedAndIgnored) {
    InputDriver::MoveTouch(4, Vector2(1, 1));
    InputDriver::BeginTouch(5, Vector2(1, 1));
    RunFrames(1);
    InputDriver::BeginTouch(5, Vector2(2, 2));
    RunFrames(1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Touch 4 moved but is not down"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Touch 5 began while it was already down"));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, OnScreenKeyboardTakesTypingAndCloses) {
    auto keyboard = TouchScreenKeyboard::Open("ab", TouchScreenKeyboardType::NumberPad, false, false, false,
                                              false, "", 4);
    EXPECT_TRUE(keyboard->active());
    // The injected text is applied at once, with no frame run: 'ab' grows to 'abcd', then shrinks
    // to 'abc'. The number pad type does not filter out the letters.
    InputDriver::TypeText("cde\b");
    EXPECT_EQ(keyboard->text(), "abc") << "the limit of four stops 'e'; backspace removes 'd'";
    InputDriver::TypeText("\n");
    EXPECT_EQ(keyboard->status(), TouchScreenKeyboardStatus::Done);
    EXPECT_TRUE(keyboard->done());

    auto second = TouchScreenKeyboard::Open("");
    // Opening a keyboard takes the focus from the one before it, which is why the second one ends
    // as LostFocus.
    auto third = TouchScreenKeyboard::Open("x");
    EXPECT_EQ(second->status(), TouchScreenKeyboardStatus::LostFocus);
    InputDriver::CloseKeyboard(false);
    EXPECT_TRUE(third->wasCanceled());
    InputDriver::CloseKeyboard(true);
    EXPECT_TRUE(log.Contains(LogType::Warning, "No on-screen keyboard is open"));
}

TEST_F(InputTest, ScreenDefaultsToLandscapePhoneAndRejectsBadSizes) {
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1920, 1080));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // A size with a zero side is refused as a whole, so the earlier width stays.
    Screen::SetSize(0, 100);
    EXPECT_TRUE(log.Contains(LogType::Error, "not a valid size"));
    EXPECT_EQ(Screen::width(), 1920);
    Screen::SetResolution(1280, 720, false);
    EXPECT_EQ(Screen::currentResolution().width, 1280);
    EXPECT_FALSE(Screen::fullScreen());
}

// Records the collider pointer callbacks it gets.
class PointerTrace : public ScriptBehaviour {
public:
    std::vector<std::string> calls;
    void OnMouseEnter() override { calls.push_back("Enter"); }
    void OnMouseOver() override { calls.push_back("Over"); }
    void OnMouseExit() override { calls.push_back("Exit"); }
    void OnMouseDown() override { calls.push_back("Down"); }
    void OnMouseDrag() override { calls.push_back("Drag"); }
    void OnMouseUp() override { calls.push_back("Up"); }
    void OnMouseUpAsButton() override { calls.push_back("UpAsButton"); }
};

class ColliderPointerTest : public InputTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so whatever it prepares cannot disturb the object made
        // here.
        InputTest::SetUp();
        Input::SetSimulateMouseWithTouches(false);
        object = SceneObject::Create("Hotspot");
        trace = object->AddComponent<PointerTrace>();
    }
    // The picker captures the fixture and reads object when it is called, so it must not be called
    // once the fixture is gone. Null means that nothing lies under the pointer.
    void InstallPicker() {
        // The object covers x < 100.
        Input::SetPointerPicker([this](Vector2 p) { return p.x < 100.0f ? object : nullptr; });
    }
    // Hands over the recorded calls and leaves the list empty, so each comparison covers the
    // frames since the last one.
    std::vector<std::string> Take() { return std::exchange(trace->calls, {}); }

    SceneObject* object = nullptr;
    PointerTrace* trace = nullptr;
};

// While the pointer stays on the object, Over comes ahead of the button callback of that frame:
// Down on the press, Drag while held, Up on release. UpAsButton follows Up because the pointer is
// still over the pressed object.
TEST_F(ColliderPointerTest, ReleaseOverThePressedObjectIsAButtonPress) {
    InstallPicker();
    InputDriver::SetMousePosition(Vector2(50, 50));
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Enter", "Over"}));
    InputDriver::PressMouse(0);
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Over", "Down"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Over", "Drag"}));
    InputDriver::ReleaseMouse(0);
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Over", "Up", "UpAsButton"}));
}

TEST_F(ColliderPointerTest, ReleaseElsewhereGoesToThePressedObjectOnly) {
    InstallPicker();
    InputDriver::SetMousePosition(Vector2(50, 50));
    InputDriver::PressMouse(0);
    RunFrames(1);
    Take();
    InputDriver::SetMousePosition(Vector2(300, 50));
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Exit", "Drag"})) << "the drag stays with the pressed object";
    // At x = 300 the pointer is off the object, so the release gives Up but no UpAsButton.
    InputDriver::ReleaseMouse(0);
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Up"}));
}

TEST_F(ColliderPointerTest, WithoutAPickerTheMainCamerasRayFindsColliders) {
    // The ray through the screen centre runs straight ahead from the camera, so objects placed on
    // its z axis lie in its path.
    InputDriver::SetMousePosition(Vector2(Screen::width() / 2.0f, Screen::height() / 2.0f));
    InputDriver::PressMouse(0);
    RunFrames(1);
    InputDriver::ReleaseMouse(0);
    RunFrames(1);
    EXPECT_TRUE(trace->calls.empty()) << "no camera, no collider";

    auto* camera = SceneObject::Create("Main")->AddComponent<Camera>();
    camera->sceneObject().SetTag("MainCamera");
    object->transform().SetPosition(Vector3(0, 0, 5));
    object->AddComponent<BoxCollider>();
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Enter", "Over"}));
    InputDriver::PressMouse(0);
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Over", "Down"}));

    SceneObject* flat = SceneObject::Create("Flat");
    // At z = 2 this object stands between the camera and the box at z = 5, so the ray meets it
    // first.
    flat->transform().SetPosition(Vector3(0, 0, 2));
    flat->AddComponent<CircleCollider2D>();
    auto* flatTrace = flat->AddComponent<PointerTrace>();
    // The press began on the box, so the box gets Up even though the pointer has moved on; the
    // flat object gets no Up.
    InputDriver::ReleaseMouse(0);
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Exit", "Up"})) << "the nearer 2D collider took the pointer";
    EXPECT_EQ(flatTrace->calls, (std::vector<std::string>{"Enter", "Over"}));
}

} // namespace
