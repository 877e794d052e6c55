/*
 * Draws a small draggable window that reports the state of the running game. DrawDebugWindow
 * checks the settings, places the window, and hands its contents to StatusWindow, which asks the
 * managers it finds to add their own lines and passes over those that are absent. Both work on one
 * record that lasts between drawing passes and holds the window's rectangle and skin, and a
 * registered reset puts that record back to its starting values.
 */
#include "runtime/StatusBox.h"

#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "core/KelEnums.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "interaction/PlayerInput.h"
#include "menus/MenuManager.h"
#include "persistence/Options.h"
#include "persistence/SceneChanger.h"
#include "platform/GUI.h"
#include "platform/Resources.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

namespace {

constexpr int windowID = 10;
constexpr float windowWidth = 260.0f;
// The window starts one title bar high and grows with its contents.
constexpr float windowStartHeight = 21.0f;
constexpr float gap = 4.0f;

struct State {
    Ostra::Rect debugWindowRect{0.0f, 0.0f, windowWidth, 500.0f};
    std::shared_ptr<Ostra::GUISkin> sceneManagerSkin;
    bool skinLoaded = false;
};

// Built at the first call, so code that runs while the program's globals are still being set up
// can use it whatever their order.
State& S() {
    static State state;
    return state;
}

} // namespace

KEL_REGISTER_RESET(&StatusBox::ResetStatics)

void StatusBox::ResetStatics() {
    S() = State{};
}

Ostra::Rect StatusBox::debugWindowRect() {
    return S().debugWindowRect;
}

void StatusBox::DrawDebugWindow() {
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->showActiveActionLists != DebugWindowDisplays::EditorAndBuild) return;

    const auto menus = KickStarter::menuManager();
    Ostra::GUI::SetDepth((menus ? menus->globalDepth : 0) + 1);
    State& s = S();
    // Only the position carries over from the last pass. The size is put back each time, so a
    // window that grew to 300 for a long list can shrink once the list is empty.
    s.debugWindowRect.width = windowWidth;
    s.debugWindowRect.height = windowStartHeight;
    s.debugWindowRect = Ostra::GUILayout::Window(windowID, s.debugWindowRect, &StatusWindow, "Kel status");
}

void StatusBox::StatusWindow(int) {
    State& s = S();
    // The flag marks the attempt and not its success: a skin that is not found is not looked for
    // again until a reset, and the window goes on without it.
    if (!s.skinLoaded) {
        s.sceneManagerSkin = Ostra::Resources::Load<Ostra::GUISkin>("SceneManagerSkin");
        s.skinLoaded = true;
    }
    if (s.sceneManagerSkin) Ostra::GUI::SetSkin(s.sceneManagerSkin);

    StateHandler* handler = KickStarter::stateHandler();
    const GameState state = handler != nullptr ? handler->gameState() : GameState::Normal;
    Ostra::GUILayout::Label("Current game state: " + std::string(GameStateName(state)));

    if (Options* options = KickStarter::options()) options->DrawStatus();
    if (SceneChanger* changer = KickStarter::sceneChanger()) changer->DrawStatus();

    // The buttons only show: pressing them does nothing.
    if (Player* player = KickStarter::player())
        Ostra::GUILayout::Button("Current player: " + player->sceneObject().name());

    if (MainCamera* camera = KickStarter::mainCamera()) camera->DrawStatus();

    PlayerInput* input = KickStarter::playerInput();
    // The state was read once at the top, so this test agrees with the label already drawn. The
    // conversation reference is still checked, as it may be empty.
    if (state == GameState::DialogOptions && input != nullptr && input->IsInConversation(false)) {
        if (Conversation* conversation = input->activeConversation.Get())
            Ostra::GUILayout::Button("Conversation: " + conversation->sceneObject().name());
    }

    if (input != nullptr) input->DrawStatus();
    Ostra::GUILayout::Space(gap);
    ActionListManager* lists = KickStarter::actionListManager();
    if (lists != nullptr) lists->DrawStatus();
    if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) assets->DrawStatus();

    if (lists != nullptr && lists->IsGameplayBlocked()) {
        Ostra::GUILayout::Space(gap);
        Ostra::GUILayout::Label("Gameplay is blocked");
    }

    Ostra::GUI::DragWindow();
}

} // namespace Kel
