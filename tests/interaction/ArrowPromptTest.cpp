/*
 * Drives an arrow prompt through a fake stick, direct calls and mouse clicks, and counts how often
 * the linked cutscenes run. Turning the prompt on makes it the active one at once, but it accepts
 * a choice only after its fade-in; a choice or a turn-off then fades it out. The tests therefore
 * run frames between the steps to get past a fade, or stop within one on purpose. The last test
 * covers the click marker, which shrinks and removes itself.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/ActionList.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/ArrowPrompt.h"
#include "interaction/ClickMarker.h"
#include "interaction/PlayerInput.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::ArrowPrompt;

// A cutscene that counts its runs.
class CountingCutscene : public Kel::Cutscene {
public:
    // Replaces the normal run, so that choosing an arrow does nothing but count.
    void Interact() override { ++runs; }
    int runs = 0;
};

// A prompt with an up and a left arrow, each linked to a counting cutscene, in a started room.
class ArrowPrompts : public KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        RegisterManagers();
        // The expected rectangles and the click position are worked out for this size.
        Ostra::Screen::SetSize(800, 600);
        AddGameScene("Room");
        LoadAndRun("Room");
        input = Kel::KickStarter::playerInput();
        prompt = Ostra::SceneObject::Create("Prompt")->AddComponent<ArrowPrompt>();
        up = Ostra::SceneObject::Create("Up")->AddComponent<CountingCutscene>();
        left = Ostra::SceneObject::Create("Left")->AddComponent<CountingCutscene>();
        prompt->upArrow.isPresent = true;
        prompt->upArrow.linkedCutscene = up;
        prompt->leftArrow.isPresent = true;
        prompt->leftArrow.linkedCutscene = left;
        // Lets the new components start before a test uses them.
        RunFrames(10);
    }

    // Replaces the axis reading with fixed values. The stick stays where it is put until the next
    // call, so a test has to centre it itself; other axes read 0.
    void Stick(float horizontal, float vertical) {
        input->InputGetAxisDelegate = [horizontal, vertical](const std::string& axis) {
            return axis == "Horizontal" ? horizontal : axis == "Vertical" ? vertical : 0.0f;
        };
    }

    // These objects belong to the scene; the fixture just points at them.
    Kel::PlayerInput* input = nullptr;
    ArrowPrompt* prompt = nullptr;
    CountingCutscene* up = nullptr;
    CountingCutscene* left = nullptr;
};

TEST_F(ArrowPrompts, KeysDoNothingUntilTheFadeInEndsThenOneChoiceRuns) {
    prompt->TurnOn();
    EXPECT_EQ(input->activeArrows.Get(), prompt);
    Stick(0.0f, 1.0f);
    RunFrames(5);
    EXPECT_FALSE(prompt->IsOn());
    EXPECT_EQ(up->runs, 0) << "a key during the fade-in does nothing";
    // The stick is centred before the fade-in ends; held up, it would choose the arrow as soon as
    // the prompt is on.
    Stick(0.0f, 0.0f);
    RunFrames(30);
    EXPECT_TRUE(prompt->IsOn());
    EXPECT_FLOAT_EQ(prompt->Alpha(), 1.0f);

    Stick(0.0f, 1.0f);
    RunFrames(1);
    EXPECT_EQ(up->runs, 1);
    EXPECT_EQ(prompt->DirectionToAnimate(), Kel::Kel_Direction::Up);
    // The prompt stops being the active one when the choice is made, while its arrow is still
    // fading out.
    EXPECT_EQ(input->activeArrows.Get(), nullptr);
    prompt->DoLeft();
    EXPECT_EQ(left->runs, 0) << "no second choice while the chosen arrow animates";
    RunFrames(30);
    EXPECT_FLOAT_EQ(prompt->Alpha(), 0.0f);
}

// A deflection of 0.5 lies between the two thresholds: it passes 0.05 and chooses the left arrow,
// but falls short of 0.95.
TEST_F(ArrowPrompts, TheStickThresholdDependsOnTheInputMethod) {
    struct Case {
        std::string name;
        Kel::InputMethod method;
        int runs;
    };
    const std::vector<Case> cases = {
        {"mouse and keyboard: 0.05", Kel::InputMethod::MouseAndKeyboard, 1},
        {"controller: 0.95", Kel::InputMethod::KeyboardOrController, 0},
    };
    for (const Case& c : cases) {
        settings->inputMethod = c.method;
        left->runs = 0;
        prompt->TurnOn();
        // Long enough for the fade-in, so a count of 0 comes from the threshold and not from a
        // prompt that is not yet on.
        RunFrames(30);
        Stick(-0.5f, 0.0f);
        RunFrames(1);
        Stick(0.0f, 0.0f);
        EXPECT_EQ(left->runs, c.runs) << c.name;
        // In the controller case nothing was chosen, so the prompt is still on here.
        prompt->TurnOff();
    }
}

TEST_F(ArrowPrompts, TurningOffDuringTheFadeInLeavesItInvisibleAndInactive) {
    prompt->TurnOn();
    // Three frames end within the fade-in, so the prompt is turned off from a partly visible
    // state.
    RunFrames(3);
    prompt->TurnOff();
    RunFrames(30);
    EXPECT_FALSE(prompt->IsOn());
    EXPECT_FLOAT_EQ(prompt->Alpha(), 0.0f);
    EXPECT_EQ(input->activeArrows.Get(), nullptr);
}

TEST_F(ArrowPrompts, ArrowRectanglesFollowPositionAndScale) {
    prompt->positionFactor = 2.0f;
    prompt->scaleFactor = 0.5f;
    // Fractions of the 800-wide screen, heights too measured by the width.
    EXPECT_EQ(prompt->GetUpRect(0.1f), Ostra::Rect(360.0f, 100.0f, 80.0f, 40.0f));
    // The up arrow is 80 wide and 40 high, centred on x 400. The left one is turned to 40 by 80
    // and centred on y 300.
    EXPECT_EQ(prompt->GetLeftRect(0.1f), Ostra::Rect(140.0f, 260.0f, 40.0f, 80.0f));
    EXPECT_FLOAT_EQ(prompt->SmallSize(), 0.025f);
    EXPECT_FLOAT_EQ(prompt->LargeSize(), 0.05f);
}

TEST_F(ArrowPrompts, AClickOnAnArrowChoosesIt) {
    prompt->TurnOn();
    RunFrames(30);
    // Drawing places the arrows; the click is tested against them.
    const Ostra::Rect rect = prompt->GetLeftRect();
    // Rectangles are measured from the top of the screen and the mouse from the bottom, so the
    // height is turned round with 600 - y.
    Ostra::InputDriver::SetMousePosition(Ostra::Vector2(rect.center().x, 600.0f - rect.center().y));
    Ostra::InputDriver::PressMouse(0);
    // Press and release fall in separate frames, so the input sees both.
    RunFrames(1);
    Ostra::InputDriver::ReleaseMouse(0);
    RunFrames(1);
    EXPECT_EQ(left->runs, 1);
}

TEST_F(ArrowPrompts, AClickMarkerShrinksAwayOverItsLife) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create("Marker");
    object->transform().SetLocalScale(Ostra::Vector3(2.0f, 2.0f, 2.0f));
    Kel::ClickMarker* marker = object->AddComponent<Kel::ClickMarker>();
    marker->lifeTime = 0.5f;
    // The reference becomes empty when the object is destroyed, which lets the test look at it
    // afterwards.
    const Ostra::Ref<Ostra::SceneObject> alive(object);
    std::vector<float> scales;
    // Five rounds of 5 frames at 0.02 seconds make 0.5 seconds, the whole life. The marker may be
    // gone by the last sample, so the test asks for three sizes at least.
    for (int i = 0; i < 5; ++i) {
        RunFrames(5, 0.02f);
        if (alive) scales.push_back(alive->transform().localScale().x);
    }
    ASSERT_GE(scales.size(), 3u);
    for (size_t i = 1; i < scales.size(); ++i)
        EXPECT_LT(scales[i], scales[i - 1]);
    RunFrames(10, 0.02f);
    EXPECT_FALSE(alive) << "removed after its life";

    Ostra::SceneObject* brief = Ostra::SceneObject::Create("Brief");
    // The life is set before the first frame runs, so that frame already finds it used up.
    brief->AddComponent<Kel::ClickMarker>()->lifeTime = 0.0f;
    const Ostra::Ref<Ostra::SceneObject> briefRef(brief);
    RunFrames(1);
    EXPECT_FALSE(briefRef) << "a marker of no life goes at once";
}

} // namespace
} // namespace KelTest
