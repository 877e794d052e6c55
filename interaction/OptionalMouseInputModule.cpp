/*
 * Supplies the engine UI with pointer input that suits the current input method. Process first
 * decides whether pointer handling is on, using CanDirectlyControlMenus, and then runs the base
 * pass; ProcessesPointer passes that decision on. ReadMouse keeps the base reading while a mouse
 * is in use, and otherwise builds one from PlayerInput's position and buttons or from a single
 * touch. Missing settings count as mouse input throughout.
 */
#include "interaction/OptionalMouseInputModule.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "menus/MenuManager.h"
#include "platform/Input.h"
#include "runtime/StateHandler.h"

namespace Kel {

namespace {

bool UsesMouse() {
    const auto settings = KickStarter::settingsManager();
    return !settings || settings->inputMethod == InputMethod::MouseAndKeyboard;
}

} // namespace

void OptionalMouseInputModule::Process() {
    const auto settings = KickStarter::settingsManager();
    // Recomputed before the base pass, so a value given through SetAllowMouseInput lasts until the
    // next Process call.
    allowMouseInput =
        !settings || settings->inputMethod == InputMethod::TouchScreen || !CanDirectlyControlMenus();
    StandaloneInputModule::Process();
}

bool OptionalMouseInputModule::CanDirectlyControlMenus() const {
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->inputMethod == InputMethod::TouchScreen) return false;
    const StateHandler* stateHandler = KickStarter::stateHandler();
    if (stateHandler == nullptr) return false;
    const auto menuManager = KickStarter::menuManager();
    const GameState state = stateHandler->gameState();
    if (state == GameState::Paused) return menuManager && menuManager->keyboardControlWhenPaused;
    // Dialogue options without the keyboard flag do not end the test; they fall through to the
    // gameplay check.
    if (state == GameState::DialogOptions && menuManager && menuManager->keyboardControlWhenDialogOptions)
        return true;
    if (stateHandler->IsInGameplay()) {
        const PlayerInput* input = KickStarter::playerInput();
        return input != nullptr && input->CanKeyboardControlMenusDuringGameplay();
    }
    return false;
}

bool OptionalMouseInputModule::UsesTouches() {
    // Without a mouse the framework's cursor stands in for every pointer.
    return UsesMouse() && StandaloneInputModule::UsesTouches();
}

OptionalMouseInputModule::MouseInput OptionalMouseInputModule::ReadMouse() {
    PlayerInput* input = KickStarter::playerInput();
    if (UsesMouse() || input == nullptr) return StandaloneInputModule::ReadMouse();
    MouseInput mouse;
    mouse.position = input->GetMousePosition();
    mouse.scrollDelta = Ostra::Input::mouseScrollDelta();
    // This cannot be null here: UsesMouse returns true without settings, and that case has already
    // returned.
    const auto settings = KickStarter::settingsManager();
    if (settings->inputMethod == InputMethod::TouchScreen) {
        // One finger acts as button 0, and two leave it untouched. Began gives pressed and held
        // together; Ended or Canceled gives released with held false.
        if (Ostra::Input::touchCount() == 1) {
            const Ostra::TouchPhase phase = Ostra::Input::GetTouch(0).phase;
            mouse.pressed[0] = phase == Ostra::TouchPhase::Began;
            mouse.released[0] = phase == Ostra::TouchPhase::Ended || phase == Ostra::TouchPhase::Canceled;
            mouse.held[0] = !mouse.released[0];
        }
    } else {
        mouse.pressed[0] = input->InputGetButtonDown("InteractionA");
        mouse.released[0] = input->InputGetButtonUp("InteractionA");
        mouse.held[0] = input->InputGetButton("InteractionA");
    }
    mouse.pressed[1] = input->InputGetButtonDown("InteractionB");
    mouse.released[1] = input->InputGetButtonUp("InteractionB");
    mouse.held[1] = input->InputGetButton("InteractionB");
    mouse.pressed[2] = Ostra::Input::GetMouseButtonDown(2);
    mouse.released[2] = Ostra::Input::GetMouseButtonUp(2);
    mouse.held[2] = Ostra::Input::GetMouseButton(2);

    const auto menuManager = KickStarter::menuManager();
    Ostra::UI::EventSystem* events = eventSystem();
    // A raycast that hits nothing leaves the current selection as it was.
    if (menuManager && menuManager->autoSelectValidRaycasts && events != nullptr)
        if (Ostra::SceneObject* hit = RaycastAt(mouse.position).sceneObject.Get())
            events->SetSelectedSceneObject(hit);
    return mouse;
}

} // namespace Kel
