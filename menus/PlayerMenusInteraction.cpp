/*
 * Opens, swaps and closes the menus whose appearType is OnInteraction. Opening requests go through
 * SetInteractionMenus, which starts SwapInteractionMenu as a routine; that routine waits out a
 * running fade before it matches the interactions and turns the menu on. UpdateInteractionMenu
 * then judges one menu at a time, from the settings, the pointer, the active hotspot and the
 * hovered stack, and closes it when its rules no longer hold. The two sides share
 * interactionMenuPauses, while swapRoutines keeps the routine in flight so that a newer request
 * can stop it.
 */
#include "menus/PlayerMenus.h"

#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/DetectHotspots.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/PlayerMenusQueries.h"
#include "platform/Time.h"

#include <algorithm>

namespace Kel {

using namespace PlayerMenusQueries;

// Returns false only when the player has left the target's vicinity; the other paths return true,
// even those that turn the menu off. The inside callback is called only for an active menu that
// does not ignore mouse clicks.
bool PlayerMenus::UpdateInteractionMenu(Menu& menu, const std::function<bool()>& inside) {
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    const GameState state = CurrentState();
    if (!settings) return true;

    Player* player = KickStarter::player();
    Hotspot* target = menu.TargetHotspot();
    // This test comes before the enabled and paused checks, so leaving the trigger closes the menu
    // in any game state. A menu without a target hotspot, such as one opened for a stack, cannot
    // be closed here.
    if (player != nullptr && settings->hotspotDetection == HotspotDetection::PlayerVicinity &&
        player->hotspotDetector && settings->closeInteractionMenusIfPlayerLeavesVicinity &&
        target != nullptr && !player->hotspotDetector->IsHotspotInTrigger(target)) {
        menu.TurnOff();
        return false;
    }

    // A menu that does not pause the game normally needs gameplay to stay active. The exception is
    // a menu for a valid stack that was turned on while the game was already paused: it stays
    // usable for as long as the pause lasts.
    const bool active =
        menu.IsEnabled() && (InGameplay() || menu.pauseWhenEnabled ||
                             (state == GameState::Paused && InvInstance::IsValid(menu.forInvInstance) &&
                              menu.GetGameStateWhenTurnedOn() == GameState::Paused));
    const bool notIgnoring = !menu.ignoreMouseClicks;

    if (!active) {
        if (state == GameState::Paused)
            menu.ForceOff();
        else if (ActiveHotspot() == nullptr)
            menu.TurnOff();
        return true;
    }

    // In click-off mode a single click outside closes the menu, and the return below keeps the
    // hover rules further down from applying as well.
    if (settings->CanClickOffInteractionMenu()) {
        interactionMenuPauses = menu.pauseWhenEnabled;
        if (notIgnoring && inside()) {
            foundMouseOverInteractionMenu = true;
        } else if (CurrentMouseState(true) == MouseState::SingleClick && ShouldCloseInteractionMenu()) {
            // The click is spent on closing the menu, so it is reset before later code can act on
            // it too.
            if (input != nullptr) input->ResetMouseClick();
            menu.TurnOff();
        }
        return true;
    }

    if (notIgnoring && inside()) {
        foundMouseOverInteractionMenu = true;
        return true;
    }
    const bool outside = notIgnoring;
    Hotspot* hotspot = ActiveHotspot();
    const std::shared_ptr<InvInstance> hover = HoverStack();
    const bool chti = settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction;
    const SelectInteractions selection = settings->SelectInteractionMethod();
    // The first matching branch decides. Under ChooseHotspotThenInteraction, pointing at nothing
    // closes the menu here only if cancelInteractions is CursorLeavesMenuOrHotspot; other settings
    // fall through to the branches below.
    if (outside && hotspot == nullptr && !hover &&
        !(chti && settings->cancelInteractions != CancelInteractions::CursorLeavesMenuOrHotspot)) {
        menu.TurnOff();
    } else if (outside && chti && settings->cancelInteractions == CancelInteractions::CursorLeavesMenu &&
               selection == SelectInteractions::ClickingMenu && !menu.IsFadingIn()) {
        // A menu waiting in RepositionAfterAFrame has not reached its new place yet, so a pointer
        // outside it says nothing and must not close it.
        if (repositionMenu.lock().get() != &menu) menu.TurnOff();
    } else if (hotspot == nullptr && !hover && chti &&
               settings->selectInteractions == SelectInteractions::CyclingMenuAndClickingHotspot) {
        menu.TurnOff();
    } else if (selection == SelectInteractions::CyclingMenuAndClickingHotspot &&
               (hotspot != nullptr || hover)) {
    } else if (hotspot == nullptr || settings->inputMethod == InputMethod::TouchScreen) {
    } else if (!ItemSelected()) {
        // The two empty branches above keep the menu open on purpose of their conditions. Here a
        // hotspot is active and no item is selected, so a hovered stack means the pointer has gone
        // on to an item and the menu closes.
        if (hover) menu.TurnOff();
    } else {
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        // With an item selected, the menu stays only while the pointer is over that very stack.
        // The pointers are compared, so another stack of the same item still closes it.
        if (inventory == nullptr || inventory->SelectedInstance() != hover) menu.TurnOff();
    }
    return true;
}

// Outside touch input a click off the menu closes it. On a touch screen a tap on empty space does
// too, but a tap that lands on a hotspot or stack follows closeInteractionMenuIfTapHotspot.
bool PlayerMenus::ShouldCloseInteractionMenu() const {
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->inputMethod != InputMethod::TouchScreen) return true;
    if (ActiveHotspot() == nullptr && !HoverStack()) return true;
    return settings->closeInteractionMenuIfTapHotspot;
}

// With turnOn false the other two arguments are ignored. With turnOn true the event is raised once
// after the loop and reports the request, not a visible menu, since the swap may still be waiting
// for a fade.
void PlayerMenus::SetInteractionMenus(bool turnOn, Hotspot* hotspotFor,
                                      const std::shared_ptr<InvInstance>& invInstanceFor) {
    if (turnOn) {
        // The click that asked for the menu must not survive, or UpdateInteractionMenu could read
        // it as a click outside and close the menu again.
        if (PlayerInput* input = KickStarter::playerInput()) input->ResetMouseClick();
    }
    ForEachMenu(MenuOrder::ManagerMenus, [&](Menu& menu) {
        if (menu.appearType != AppearType::OnInteraction) return;
        if (!turnOn) {
            menu.TurnOff();
            return;
        }
        interactionMenuPauses = menu.pauseWhenEnabled;
        // An older swap still waiting for a fade would otherwise finish later and open the menu
        // for a target that has been replaced.
        for (const Ostra::RoutineHandle& routine : swapRoutines)
            StopRoutine(routine);
        swapRoutines.clear();
        swapRoutines.push_back(
            StartRoutine(SwapInteractionMenu(menu.weak_from_this(), hotspotFor, invInstanceFor)));
    });
    if (turnOn) {
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnEnableInteractionMenus(hotspotFor, invInstanceFor.get());
    }
}

// The menu is held weakly and locked again after each wait, because it may be destroyed while the
// routine is suspended. The arguments are taken by value for the same reason: the caller's own may
// be gone by then.
Ostra::Routine PlayerMenus::SwapInteractionMenu(std::weak_ptr<Menu> weak, Ostra::Ref<Hotspot> hotspotFor,
                                                std::shared_ptr<InvInstance> invInstanceFor) {
    // The target is settled before the first wait, so moving the pointer during the fade does not
    // change what the menu opens for.
    const std::shared_ptr<InvInstance> stack =
        InvInstance::IsValid(invInstanceFor) ? invInstanceFor : HoverStack();
    Hotspot* given = hotspotFor.Get();
    Ostra::Ref<Hotspot> hotspot = given != nullptr ? given : ActiveHotspot();
    if (const auto menu = weak.lock()) {
        // A stack outranks a hotspot. The hotspot is compared only when there is no stack or the
        // menu already shows that stack; if nothing differs, the menu is not turned off first.
        const bool otherStack = stack && stack != menu->forInvInstance;
        const bool otherHotspot =
            (!stack || stack == menu->forInvInstance) && hotspot && hotspot.Get() != menu->TargetHotspot();
        if (otherStack || otherHotspot) menu->TurnOff();
    }
    while (true) {
        const auto menu = weak.lock();
        if (!menu) co_return;
        if (!menu->IsFading()) break;
        // Physics steps stop while the game is paused, and the fade runs in real time.
        if (Ostra::Time::timeScale() > 0.0f)
            co_await Ostra::WaitForFixedUpdate{};
        else
            co_await Ostra::NextFrame{};
    }
    const auto menu = weak.lock();
    if (!menu) co_return;
    if (PlayerInteraction* interaction = KickStarter::playerInteraction())
        interaction->ResetInteractionIndex();
    const auto settings = KickStarter::settingsManager();
    const bool includeInventory = settings && settings->cycleInventoryCursors;
    // With neither stack nor hotspot the menu still turns on, keeping the interactions matched
    // before.
    if (stack)
        menu->MatchInteractions(stack, includeInventory);
    else if (hotspot)
        menu->MatchInteractions(hotspot.Get(), includeInventory);
    menu->TurnOn();
}

void PlayerMenus::EnableInteractionMenus(Hotspot* hotspot) {
    SetInteractionMenus(true, hotspot, nullptr);
}

// The item is wrapped in a new stack of one. As stacks are compared by pointer, the swap treats it
// as different from the one the menu holds, even when the item is the same.
void PlayerMenus::EnableInteractionMenus(InvItem* invItem) {
    if (invItem == nullptr) return;
    SetInteractionMenus(true, nullptr, std::make_shared<InvInstance>(invItem->Handle(), 1));
}

// A null or invalid stack is accepted: the swap then falls back on the hovered stack and the
// active hotspot.
void PlayerMenus::EnableInteractionMenus(const std::shared_ptr<InvInstance>& invInstance) {
    SetInteractionMenus(true, nullptr, invInstance);
}

void PlayerMenus::CloseInteractionMenus() {
    SetInteractionMenus(false, nullptr, nullptr);
}

void PlayerMenus::DisableHotspotMenus() {
    for (Menu* menu : GetMenus(true))
        if (menu->appearType == AppearType::OnHotspot) menu->ForceOff();
}

// A menu that is fading out is still enabled but counts as off here.
bool PlayerMenus::AreInteractionMenusOn() const {
    return std::any_of(menus.begin(), menus.end(), [](const auto& menu) {
        return menu->appearType == AppearType::OnInteraction && menu->IsEnabled() && !menu->IsFadingOut();
    });
}

bool PlayerMenus::IsCyclingInteractionMenu() const {
    const auto settings = KickStarter::settingsManager();
    return interactionMenuIsOn && settings &&
           settings->SelectInteractionMethod() == SelectInteractions::CyclingMenuAndClickingHotspot;
}

} // namespace Kel
