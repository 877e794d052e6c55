#pragma once

#include "menus/MenuElement.h"

#include <vector>

namespace Kel {

// Base of the many-slot elements whose slots bind one to one to engine UI buttons (UISlot):
// crafting, inventory boxes, save and profile lists, conversation lists and interaction icons.
// A slot's engine UI look-ups are those of its button.
class MenuSlotElement : public MenuElement {
public:
    Ostra::SceneObject* GetObjectToSelect(int slotIndex) override;
    Ostra::UI::RectTransform* GetRectTransform(int slot) override;
    bool IsSelectedByEventSystem(int slotIndex) override;
    bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) override;
    void SetUIInteractableState(bool state) override;

    std::vector<UISlot> uiSlots;

protected:
    // The other element's slots, or none when its engine UI is left out.
    void CopyUISlots(const MenuSlotElement& other, bool ignoreOstraUI);
    // Links each slot's engine UI and, when asked, the click of its button.
    void LinkUISlots(Menu* menu, Ostra::UI::Canvas* canvas, LinkUIGraphic linkUIGraphic,
                     bool addEventListeners);
    // None outside the slots bound.
    UISlot* UISlotAt(int slot);
    // A slot with no engine UI slot leaves the hotspot label to the element.
    bool CanSlotOverrideHotspotLabel(int slot) const;
    void LimitUISlotVisibility(int slotsToShow, UIHideStyle hideStyle);
    void LimitUISlotVisibility(int slotsToShow, UISelectableHideStyle hideStyle);
    void ClearSpriteCache();
};

} // namespace Kel
