/*
 * Answers engine UI questions for elements whose slots each carry a button: the slot is looked up
 * in uiSlots through UISlotAt, then its button is asked. Object, rectangle and selection look-ups
 * give null or false for a slot out of range. Elements fill uiSlots, copy it with CopyUISlots and
 * bind it to a canvas with LinkUISlots, and the visibility helpers then show the front of the list
 * and hide the rest.
 */
#include "menus/MenuSlotElement.h"

#include "core/KickStarter.h"
#include "menus/PlayerMenus.h"

namespace Kel {

namespace {

// A template because the two callers pass different hide style enums.
template <class HideStyle>
void ShowFirstSlots(std::vector<UISlot>& uiSlots, int slotsToShow, HideStyle hideStyle) {
    // With five slots and slotsToShow 3, slots 0 to 2 are shown and 3 and 4 hidden; 0 or less
    // hides them all.
    for (std::size_t i = 0; i < uiSlots.size(); ++i) {
        if (static_cast<int>(i) < slotsToShow)
            uiSlots[i].ShowUIElement(hideStyle);
        else
            uiSlots[i].HideUIElement(hideStyle);
    }
}

} // namespace

Ostra::SceneObject* MenuSlotElement::GetObjectToSelect(int slotIndex) {
    UISlot* uiSlot = UISlotAt(slotIndex);
    Ostra::UI::Button* button = uiSlot != nullptr ? uiSlot->uiButton.Get() : nullptr;
    return button != nullptr ? &button->sceneObject() : nullptr;
}

Ostra::UI::RectTransform* MenuSlotElement::GetRectTransform(int slot) {
    const UISlot* uiSlot = UISlotAt(slot);
    return uiSlot != nullptr ? uiSlot->GetRectTransform() : nullptr;
}

bool MenuSlotElement::IsSelectedByEventSystem(int slotIndex) {
    const PlayerMenus* menus = KickStarter::playerMenus();
    Ostra::SceneObject* object = GetObjectToSelect(slotIndex);
    return menus != nullptr && object != nullptr && menus->IsEventSystemSelectingObject(object);
}

bool MenuSlotElement::ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) {
    for (const UISlot& uiSlot : uiSlots) {
        const Ostra::UI::Button* button = uiSlot.uiButton.Get();
        if (button != nullptr && &button->sceneObject() == sceneObject) return true;
        // ID 0 is kept from matching, or else slots whose uiButtonID is 0 would answer to it.
        if (id != 0 && uiSlot.uiButtonID == id) return true;
    }
    return false;
}

void MenuSlotElement::SetUIInteractableState(bool state) {
    for (UISlot& uiSlot : uiSlots)
        if (Ostra::UI::Button* button = uiSlot.uiButton.Get()) button->SetInteractable(state);
}

void MenuSlotElement::CopyUISlots(const MenuSlotElement& other, bool ignoreOstraUI) {
    uiSlots = ignoreOstraUI ? std::vector<UISlot>() : other.uiSlots;
}

void MenuSlotElement::LinkUISlots(Menu* menu, Ostra::UI::Canvas* canvas, LinkUIGraphic linkUIGraphic,
                                  bool addEventListeners) {
    for (std::size_t i = 0; i < uiSlots.size(); ++i) {
        uiSlots[i].LinkUIElements(canvas, linkUIGraphic, nullptr);
        // The slot's index goes with the listener so that a click can tell which slot it belongs
        // to.
        if (addEventListeners) CreateSlotClickEvent(uiSlots[i].uiButton.Get(), menu, static_cast<int>(i));
    }
}

UISlot* MenuSlotElement::UISlotAt(int slot) {
    // A negative slot is turned away before the cast to an unsigned index.
    return slot >= 0 && slot < static_cast<int>(uiSlots.size()) ? &uiSlots[static_cast<std::size_t>(slot)]
                                                                : nullptr;
}

bool MenuSlotElement::CanSlotOverrideHotspotLabel(int slot) const {
    // The range tests come first and end the expression, so uiSlots is indexed only by a valid
    // slot.
    return slot < 0 || slot >= static_cast<int>(uiSlots.size()) ||
           uiSlots[static_cast<std::size_t>(slot)].CanOverrideHotspotLabel();
}

// A hidden element with slots leaves them as they are.
void MenuSlotElement::LimitUISlotVisibility(int slotsToShow, UIHideStyle hideStyle) {
    // An element with numSlots below 1 passes this test even when hidden.
    if (numSlots < 1 || IsVisible()) ShowFirstSlots(uiSlots, slotsToShow, hideStyle);
}

void MenuSlotElement::LimitUISlotVisibility(int slotsToShow, UISelectableHideStyle hideStyle) {
    if (numSlots < 1 || IsVisible()) ShowFirstSlots(uiSlots, slotsToShow, hideStyle);
}

void MenuSlotElement::ClearSpriteCache() {
    for (UISlot& uiSlot : uiSlots)
        uiSlot.sprite = nullptr;
}

} // namespace Kel
