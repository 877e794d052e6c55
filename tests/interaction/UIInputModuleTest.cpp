/*
 * Drives the framework's UI input module with simulated input and counts the clicks on one button
 * to see which pointer the module follows. Start builds the managers, scene, event system and
 * button, then routes the player input's button queries to two sets of names that
 * PressInteractionA fills. A test places the simulated cursor or the engine's mouse, presses, and
 * compares the click count. Start has to run first, since module, button and input are null until
 * then.
 */
#include "tests/support/kel/KelFixture.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/OptionalMouseInputModule.h"
#include "interaction/PlayerInput.h"
#include "menus/MenuManager.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "runtime/StateHandler.h"

#include <set>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector2;

// An engine-UI button in the middle of a 800x600 screen, under an event system run by the
// framework's module.
class UIInputModule : public KelTest {
protected:
    void Start(Kel::InputMethod method) {
        RegisterManagers();
        settings->inputMethod = method;
        Ostra::Screen::SetSize(800, 600);
        AddGameScene("Room");
        LoadAndRun("Room");
        Ostra::SceneObject* es = Ostra::SceneObject::Create("EventSystem");
        es->AddComponent<Ostra::UI::EventSystem>();
        module = es->AddComponent<Kel::OptionalMouseInputModule>();
        Ostra::SceneObject* canvas = Ostra::SceneObject::Create("Canvas");
        canvas->AddComponent<Ostra::UI::RectTransform>();
        canvas->AddComponent<Ostra::UI::Canvas>();
        Ostra::SceneObject* ok = Ostra::SceneObject::Create("OK");
        ok->transform().SetParent(&canvas->transform(), false);
        // Centred on the 800 by 600 screen, the button covers x 300 to 500 and y 250 to 350, so a
        // cursor at (400, 300) hits it and one at (20, 20) misses.
        ok->AddComponent<Ostra::UI::RectTransform>()->SetSizeDelta(Vector2(200.0f, 100.0f));
        ok->AddComponent<Ostra::UI::Image>();
        button = ok->AddComponent<Ostra::UI::Button>();
        button->onClick.Add([this] { ++clicks; });
        input = Kel::KickStarter::playerInput();
        // The delegates look names up in the sets at call time, so input is changed by editing the
        // sets, with no need to install new delegates.
        input->InputGetButtonDownDelegate = [this](const std::string& name) { return down.count(name) > 0; };
        input->InputGetButtonUpDelegate = [this](const std::string& name) { return up.count(name) > 0; };
        RunFrames(10);
    }

    // A press of "InteractionA" in one frame, its release in the next.
    void PressInteractionA() {
        down = {"InteractionA"};
        RunFrames(1);
        // The name leaves the down set before the release frame, so press and release are never
        // reported in the same frame.
        down.clear();
        up = {"InteractionA"};
        RunFrames(1);
        up.clear();
    }

    Kel::OptionalMouseInputModule* module = nullptr;
    Ostra::UI::Button* button = nullptr;
    Kel::PlayerInput* input = nullptr;
    std::set<std::string> down;
    std::set<std::string> up;
    int clicks = 0;
};

TEST_F(UIInputModule, AControllerClicksAtTheFrameworkCursor) {
    Start(Kel::InputMethod::KeyboardOrController);
    input->SetSimulatedCursorPosition(Vector2(20.0f, 20.0f));
    PressInteractionA();
    EXPECT_EQ(clicks, 0) << "away from the button";
    input->SetSimulatedCursorPosition(Vector2(400.0f, 300.0f));
    // The engine's pointer now rests off the button, so the click can only come from the simulated
    // cursor.
    Ostra::InputDriver::SetMousePosition(Vector2(20.0f, 20.0f));
    PressInteractionA();
    EXPECT_EQ(clicks, 1) << "at the framework's cursor, not the engine's pointer";
    EXPECT_TRUE(module->AllowMouseInput());
}

TEST_F(UIInputModule, MouseProcessingIsOffWhileMenusAreKeyboardDriven) {
    struct Case {
        std::string name;
        Kel::InputMethod method;
        bool paused;
        bool keyboardWhenPaused;
        bool allowed;
    };
    // Only a controller in a pause with keyboard-driven menus turns mouse processing off; changing
    // one of those conditions, as the other rows do, leaves it on.
    const std::vector<Case> cases = {
        {"controller in gameplay", Kel::InputMethod::KeyboardOrController, false, true, true},
        {"controller paused, keyboard menus", Kel::InputMethod::KeyboardOrController, true, true, false},
        {"controller paused, pointer menus", Kel::InputMethod::KeyboardOrController, true, false, true},
        {"touch screen paused", Kel::InputMethod::TouchScreen, true, true, true},
    };
    Start(Kel::InputMethod::KeyboardOrController);
    input->SetSimulatedCursorPosition(Vector2(400.0f, 300.0f));
    for (const Case& c : cases) {
        settings->inputMethod = c.method;
        Kel::KickStarter::menuManager()->keyboardControlWhenPaused = c.keyboardWhenPaused;
        Kel::KickStarter::stateHandler()->SetEnforcePauseMode(c.paused);
        RunFrames(2);
        EXPECT_EQ(module->AllowMouseInput(), c.allowed) << c.name;
        if (c.method == Kel::InputMethod::KeyboardOrController) {
            // The cases share one counter and one scene, so the count restarts from zero here and
            // the pause is lifted at the end of the round.
            clicks = 0;
            PressInteractionA();
            EXPECT_EQ(clicks, c.allowed ? 1 : 0) << c.name;
        }
        Kel::KickStarter::stateHandler()->SetEnforcePauseMode(false);
        RunFrames(2);
    }
}

TEST_F(UIInputModule, WithAMouseTheEnginePointerIsUsed) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    Ostra::InputDriver::SetMousePosition(Vector2(400.0f, 300.0f));
    Ostra::InputDriver::PressMouse(0);
    RunFrames(1);
    Ostra::InputDriver::ReleaseMouse(0);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace KelTest
