/*
 * Answers the menu code's questions about game state, input, inventory and the active hotspot.
 * Each call looks its service up again through KickStarter and caches nothing, so the answers
 * follow services that appear or go away, and callers need no null checks of their own for them.
 */
#include "menus/PlayerMenusQueries.h"

#include "actionlists/ActionListManager.h"
#include "core/KickStarter.h"
#include "gamedata/InvInstance.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInteraction.h"
#include "runtime/StateHandler.h"

namespace Kel::PlayerMenusQueries {

GameState CurrentState() {
    StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->gameState() : GameState::Normal;
}

// A missing handler counts as gameplay, in line with the Normal state that CurrentState gives in
// the same case.
bool InGameplay() {
    StateHandler* handler = KickStarter::stateHandler();
    return handler == nullptr || handler->IsInGameplay();
}

InputMethod CurrentInputMethod() {
    const auto& settings = KickStarter::settingsManager();
    return settings ? settings->inputMethod : InputMethod::MouseAndKeyboard;
}

// An invalid hover stack comes back as null, so callers need only test the pointer. They share
// ownership of the result, which lets SwapInteractionMenu keep it through a fade.
std::shared_ptr<InvInstance> HoverStack() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr || !InvInstance::IsValid(inventory->HoverInstance())) return nullptr;
    return inventory->HoverInstance();
}

// A selected instance that is not valid counts as no selection.
bool ItemSelected() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && InvInstance::IsValid(inventory->SelectedInstance());
}

// The pointer is not owned by the caller; code that waits across frames should hold it in a Ref,
// as SwapInteractionMenu does.
Hotspot* ActiveHotspot() {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    return interaction != nullptr ? interaction->GetActiveHotspot() : nullptr;
}

DragState CurrentDragState() {
    PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->GetDragState() : DragState::None;
}

MouseState CurrentMouseState(bool forScene) {
    PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->GetMouseState(forScene) : MouseState::Normal;
}

bool GameplayBlocked() {
    ActionListManager* lists = KickStarter::actionListManager();
    return lists != nullptr && lists->IsGameplayBlocked();
}

bool InConversation() {
    PlayerInput* input = KickStarter::playerInput();
    return input != nullptr && input->IsInConversation(false);
}

} // namespace Kel::PlayerMenusQueries
