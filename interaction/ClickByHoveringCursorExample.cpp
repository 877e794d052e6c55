/*
 * Runs two countdowns, one for a hotspot and one for a menu slot, which event handlers set to
 * hoverDuration and Update lowers. When one runs out, its target is checked again; then the
 * hotspot gets a simulated InteractionA press, or the slot a single click. A countdown at zero is
 * idle, so another click needs a new event to start the wait again.
 */
#include "interaction/ClickByHoveringCursorExample.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "platform/Time.h"

namespace Kel {

void ClickByHoveringCursorExample::OnEnable() {
    // The handlers capture this and are registered with it as owner, which is how OnDisable finds
    // and removes them; left in place, they could run on a destroyed component.
    EventManager::OnHotspotSelect.Add([this](Hotspot* hotspot) { OnSelectHotspot(hotspot); }, this);
    EventManager::OnHotspotDeselect.Add([this](Hotspot* hotspot) { OnDeselectHotspot(hotspot); }, this);
    EventManager::OnMouseOverMenu.Add(
        [this](Menu* menu, MenuElement* element, int slot) { OnMouseOverMenu(menu, element, slot); }, this);
    EventManager::OnMenuTurnOff.Add([this](Menu* menu, bool isInstant) { OnMenuTurnOff(menu, isInstant); },
                                    this);
}

void ClickByHoveringCursorExample::OnDisable() {
    EventManager::OnHotspotSelect.RemoveOwner(this);
    EventManager::OnHotspotDeselect.RemoveOwner(this);
    EventManager::OnMouseOverMenu.RemoveOwner(this);
    EventManager::OnMenuTurnOff.RemoveOwner(this);
}

void ClickByHoveringCursorExample::OnSelectHotspot(Hotspot* hotspot) {
    hoverHotspot = hotspot;
    hotspotHoverDuration = hoverDuration;
}

void ClickByHoveringCursorExample::OnDeselectHotspot(Hotspot*) {
    hotspotHoverDuration = 0.0f;
    hoverHotspot = nullptr;
}

void ClickByHoveringCursorExample::OnMouseOverMenu(Menu* _menu, MenuElement* _element, int _slot) {
    // Menu 2, element 5 and slot 0 give "2 5 0". The string is empty when the menu or the element
    // is missing, which means the cursor is over no slot.
    const std::string identifier =
        _element == nullptr || _menu == nullptr
            ? std::string()
            : std::to_string(_menu->id) + " " + std::to_string(_element->ID) + " " + std::to_string(_slot);
    // A repeated event for the same slot leaves the countdown running; restarting it each time
    // could keep it from ever reaching zero.
    if (!identifier.empty() && identifier != elementOverIdentifier) {
        // The slot takes over from a hotspot that was waiting, so the press meant for the hotspot
        // does not fire as well.
        hotspotHoverDuration = 0.0f;
        menuHoverDuration = hoverDuration;
        hoverMenu = _menu;
        hoverElement = _element;
        hoverSlot = _slot;
    }
    // This is stored even when empty, so leaving a slot and coming back to it starts a full new
    // wait.
    elementOverIdentifier = identifier;
}

void ClickByHoveringCursorExample::OnMenuTurnOff(Menu* _menu, bool) {
    // The menu is recognised by its title, so retitling it stops the wait from restarting here.
    const PlayerInteraction* interaction = KickStarter::playerInteraction();
    // Closing the interaction menu restarts the wait on the same hotspot.
    if (_menu != nullptr && _menu->title == "Interaction" && hoverHotspot && interaction != nullptr &&
        interaction->GetActiveHotspot() == hoverHotspot.Get())
        hotspotHoverDuration = hoverDuration;
}

void ClickByHoveringCursorExample::Update() {
    const float step = Ostra::Time::fixedDeltaTime();
    PlayerInput* input = KickStarter::playerInput();
    if (hotspotHoverDuration > 0.0f) {
        hotspotHoverDuration -= step;
        if (hotspotHoverDuration <= 0.0f) {
            hotspotHoverDuration = 0.0f;
            const PlayerInteraction* interaction = KickStarter::playerInteraction();
            // The active hotspot may have changed during the wait; if it has, the countdown simply
            // ends with no press.
            if (hoverHotspot && interaction != nullptr &&
                interaction->GetActiveHotspot() == hoverHotspot.Get() && input != nullptr) {
                input->SimulateInputButton("InteractionA");
                elementOverIdentifier.clear();
            }
        }
    }
    if (menuHoverDuration > 0.0f) {
        menuHoverDuration -= step;
        if (menuHoverDuration <= 0.0f) {
            menuHoverDuration = 0.0f;
            // Leaving a slot does not stop its countdown, so the pointer's position is tested
            // again before the click.
            if (hoverElement != nullptr && hoverMenu != nullptr && input != nullptr &&
                hoverMenu->IsPointerOverSlot(hoverElement, hoverSlot, input->GetInvertedMouse())) {
                hoverElement->ProcessClick(hoverMenu, hoverSlot, MouseState::SingleClick);
                // With the identifier cleared, the next event for this same slot counts as new,
                // and a resting cursor can click again.
                elementOverIdentifier.clear();
            }
        }
    }
}

} // namespace Kel
