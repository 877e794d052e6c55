/*
 * Decides, for one menu at a time, whether its appear type wants it on or off, and notes in
 * foundMouseOverMenu that the pointer is over a menu. UpdateAppearRule reads the game state, the
 * lock and the click setting once into an AppearRules object, then runs the rule that matches the
 * type. The rules switch the menu and test the pointer on demand. The hotspot rule depends on
 * GetHotspotLabel, whose override is filled in by the element update.
 */
#include "menus/PlayerMenus.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/RuntimeDocuments.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/PlayerMenusQueries.h"
#include "persistence/SceneChanger.h"
#include "platform/Input.h"
#include "runtime/StateHandler.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"

#include <optional>

namespace Kel {

using namespace PlayerMenusQueries;

// Lives for one UpdateAppearRule call. The state and flags are read before the rule runs and stay
// as they were even when the rule itself switches the menu.
struct PlayerMenus::AppearRules {
    PlayerMenus& runtime;
    Menu& menu;
    Ostra::Vector2 p;
    GameState state;
    bool inGameplay;
    bool locked;
    bool notIgnoring;
    // Testing an engine UI menu shows its canvas for a moment, so the pointer is tested only where
    // a rule needs it.
    std::optional<bool> insideCache;

    bool Inside() {
        if (!insideCache) insideCache = menu.IsPointInside(p);
        return *insideCache;
    }
    void Mark() { runtime.foundMouseOverMenu = true; }
    // The first branch of the rules that follow gameplay: on, and marked while the pointer is inside.
    void ShowAndMark() {
        if (menu.IsOff()) menu.TurnOn();
        if (menu.IsOn() && notIgnoring && Inside()) Mark();
    }

    void Manual();
    void MouseOver();
    void DuringConversation();
    void OnInputKey();
    // False when the menu closed because the player left its hotspot.
    bool OnInteraction();
    void OnHotspot();
    void WhenSpeechPlays();
    void DuringGameplay();
    void OnContainer();
    void WhileLoading();
    void DuringCutscene();
    void WhileInventorySelected();
    void ExceptWhenPaused();
    void DuringGameplayAndConversations();
    void OnViewDocument();
};

// Never switches the menu: turning it on or off is left to other code, and this rule just reports
// the pointer.
void PlayerMenus::AppearRules::Manual() {
    if (menu.IsVisible() && !locked && notIgnoring && Inside()) Mark();
}

void PlayerMenus::AppearRules::MouseOver() {
    // The Paused case is for a menu that pauses the game itself. Without it, such a menu would be
    // turned off as soon as its own pause began.
    const bool show = !locked && Inside() && CurrentDragState() != DragState::Moveable &&
                      (inGameplay || (menu.pauseWhenEnabled && state == GameState::Paused));
    if (show) {
        if (menu.IsOff()) menu.TurnOn();
        if (notIgnoring) Mark();
    } else if (!menu.pauseWhenEnabled && state == GameState::Paused) {
        menu.ForceOff();
    } else {
        menu.TurnOff();
    }
}

void PlayerMenus::AppearRules::DuringConversation() {
    if (menu.IsEnabled() && !locked && notIgnoring && Inside()) Mark();
    // Being in a conversation isn't enough: the menu goes off whenever the state is not
    // DialogOptions, even if the conversation goes on.
    if (InConversation() && state == GameState::DialogOptions)
        menu.TurnOn();
    else if (state == GameState::Paused)
        menu.ForceOff();
    else
        menu.TurnOff();
}

void PlayerMenus::AppearRules::OnInputKey() {
    // Tested before the key, so a menu that this key press closes still counts as under the
    // pointer in this update.
    if (menu.IsEnabled() && !locked && notIgnoring && Inside()) Mark();
    if (!runtime.IsOnInputKeyToggled(menu)) return;
    if (menu.IsEnabled())
        menu.TurnOff();
    else if (state == GameState::Paused)
        runtime.CrossFade(menu);
    else
        menu.TurnOn();
}

bool PlayerMenus::AppearRules::OnInteraction() {
    return runtime.UpdateInteractionMenu(menu, [this] { return Inside(); });
}

// Visibility rests on the label, the lock and the state, not on an active hotspot, so a label
// supplied by a menu element can show this menu too. The hotspot decides which interactions are
// matched.
void PlayerMenus::AppearRules::OnHotspot() {
    const auto settings = KickStarter::settingsManager();
    Hotspot* hotspot = ActiveHotspot();
    if (settings && settings->interactionMethod == Kel_InteractionMethod::ContextSensitive && !locked &&
        !ItemSelected() && hotspot != nullptr) {
        // Hiding comes first so that interactions matched for an earlier hotspot don't linger, and
        // Recalculate comes last, once the new set is known.
        menu.HideInteractions();
        if (hotspot->HasContextUse()) {
            if (const auto button = hotspot->GetFirstUseButton()) menu.MatchUseInteraction(*button);
        }
        if (hotspot->HasContextLook()) menu.MatchLookInteraction();
        menu.Recalculate();
    }
    if (!runtime.GetHotspotLabel().empty() && !locked && state != GameState::Cutscene) {
        menu.TurnOn();
        if (menu.IsOstraUI()) runtime.UpdateMenuPosition(menu, p, false);
    } else {
        menu.TurnOff();
    }
}

void PlayerMenus::AppearRules::WhenSpeechPlays() {
    if (state == GameState::Paused) {
        // While paused, a menu with showWhenPaused keeps whatever state it had, on or off; no
        // speech line is looked at.
        if (!menu.showWhenPaused) menu.TurnOff();
        return;
    }
    const Dialog* dialog = KickStarter::dialog();
    // A duplicated menu follows the line it holds; any other follows the latest one. With no line
    // at all the menu goes off.
    const Speech* line =
        menu.GetsDuplicated() ? menu.speech : (dialog != nullptr ? dialog->GetLatestSpeech() : nullptr);
    if (line != nullptr && line->MenuCanShow(&menu) && runtime.SubtitlesAllowed(menu))
        menu.TurnOn();
    else
        menu.TurnOff();
}

void PlayerMenus::AppearRules::DuringGameplay() {
    if (inGameplay && !locked) {
        ShowAndMark();
    } else if (state == GameState::Paused || state == GameState::DialogOptions) {
        menu.TurnOff();
    } else if (menu.IsOn()) {
        // Reached with a locked menu in normal play, or in a cutscene. An open menu then stays
        // until gameplay is blocked or cutscene mode is enforced; the change of state alone
        // doesn't close it.
        const StateHandler* handler = KickStarter::stateHandler();
        if (GameplayBlocked() || (handler != nullptr && handler->EnforceCutsceneMode())) menu.TurnOff();
    }
}

void PlayerMenus::AppearRules::OnContainer() {
    const PlayerInput* input = KickStarter::playerInput();
    if (input != nullptr && input->activeContainer && !locked &&
        (inGameplay || (state == GameState::Paused && menu.IsBlocking()))) {
        // Marked before TurnOn, unlike in ShowAndMark, so a container menu that was not yet
        // visible counts from a later update.
        if (menu.IsVisible() && notIgnoring && Inside()) Mark();
        menu.TurnOn();
    } else {
        menu.TurnOff();
    }
}

void PlayerMenus::AppearRules::WhileLoading() {
    const SceneChanger* changer = KickStarter::sceneChanger();
    const auto settings = KickStarter::settingsManager();
    if ((changer != nullptr && changer->isLoading) || (settings && settings->IsInLoadingScene()))
        menu.TurnOn();
    else
        menu.TurnOff();
}

void PlayerMenus::AppearRules::DuringCutscene() {
    if (state == GameState::Cutscene && !locked) {
        if (menu.IsOff()) menu.TurnOn();
        if (menu.IsOn() && Inside()) Mark();
    } else if (state == GameState::Paused) {
        menu.TurnOff();
    } else if (menu.IsOn() && !GameplayBlocked()) {
        // In the remaining cases an open menu stays for as long as gameplay is blocked, even
        // though the state is no longer the one that opened it.
        menu.TurnOff();
    }
}

void PlayerMenus::AppearRules::WhileInventorySelected() {
    if (ItemSelected())
        menu.TurnOn();
    else
        menu.TurnOff();
}

void PlayerMenus::AppearRules::ExceptWhenPaused() {
    // The lock keeps the menu from being turned on here but doesn't turn it off: one already on
    // stays until the game is paused.
    if (state != GameState::Paused && !locked)
        ShowAndMark();
    else if (state == GameState::Paused)
        menu.TurnOff();
}

void PlayerMenus::AppearRules::DuringGameplayAndConversations() {
    if (!locked && (state == GameState::Normal || state == GameState::DialogOptions)) {
        ShowAndMark();
    } else if (state == GameState::Paused) {
        menu.TurnOff();
    } else if (menu.IsOn() && GameplayBlocked()) {
        menu.TurnOff();
    }
}

void PlayerMenus::AppearRules::OnViewDocument() {
    const RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    const StateHandler* handler = KickStarter::stateHandler();
    const bool paused = handler != nullptr && handler->IsPaused();
    if (documents != nullptr && documents->ActiveDocument() != nullptr && !locked &&
        (!paused || menu.IsBlocking())) {
        if (menu.IsVisible() && notIgnoring && Inside()) Mark();
        menu.TurnOn();
    } else {
        menu.TurnOff();
    }
}

// The check for a defined button is skipped when a delegate handles input, when the key is empty,
// or when menuButtonInput already holds the same name. In those cases InputGetButtonDown alone
// gives the answer.
bool PlayerMenus::IsOnInputKeyToggled(Menu& menu) {
    PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) return false;
    // An undefined button toggles nothing; only a real input can say so.
    if (!input->InputGetButtonDownDelegate && !menu.toggleKey.empty() &&
        !Ostra::Input::IsButtonDefined(menu.toggleKey) && input->menuButtonInput != menu.toggleKey) {
        if (CurrentInputMethod() != InputMethod::TouchScreen)
            KelDebug::LogWarning("No '" + menu.toggleKey +
                                 "' button exists - please define one in the Input Manager.");
        return false;
    }
    return input->InputGetButtonDown(menu.toggleKey, false);
}

void PlayerMenus::UpdateAppearRule(Menu& menu, Ostra::Vector2 p, bool& updateElements) {
    // The values match the fields of AppearRules by position, so both places must change together:
    // swapping two of the bools would still compile. The last braces leave insideCache empty.
    AppearRules rules{*this, menu, p, CurrentState(), InGameplay(), menu.isLocked(), !menu.ignoreMouseClicks,
                      {}};
    switch (menu.appearType) {
    case AppearType::Manual:
        rules.Manual();
        break;
    case AppearType::MouseOver:
        rules.MouseOver();
        break;
    case AppearType::DuringConversation:
        rules.DuringConversation();
        break;
    case AppearType::OnInputKey:
        rules.OnInputKey();
        break;
    case AppearType::OnInteraction:
        // updateElements is only ever cleared in this method, so the caller must give it a value
        // first.
        if (!rules.OnInteraction()) updateElements = false;
        break;
    case AppearType::OnHotspot:
        rules.OnHotspot();
        break;
    case AppearType::WhenSpeechPlays:
        rules.WhenSpeechPlays();
        break;
    case AppearType::DuringGameplay:
        rules.DuringGameplay();
        break;
    case AppearType::OnContainer:
        rules.OnContainer();
        break;
    case AppearType::WhileLoading:
        rules.WhileLoading();
        break;
    case AppearType::DuringCutscene:
        rules.DuringCutscene();
        break;
    case AppearType::WhileInventorySelected:
        rules.WhileInventorySelected();
        break;
    case AppearType::ExceptWhenPaused:
        rules.ExceptWhenPaused();
        break;
    case AppearType::DuringGameplayAndConversations:
        rules.DuringGameplayAndConversations();
        break;
    case AppearType::OnViewDocument:
        rules.OnViewDocument();
        break;
    }
}

// The override wins over the label from the scene interaction. With no PlayerInteraction the
// result is empty, which makes OnHotspot turn its menu off.
std::string PlayerMenus::GetHotspotLabel() const {
    if (!hotspotLabelOverride.empty()) return hotspotLabelOverride;
    const PlayerInteraction* interaction = KickStarter::playerInteraction();
    return interaction != nullptr ? interaction->InteractionLabel() : "";
}

} // namespace Kel
