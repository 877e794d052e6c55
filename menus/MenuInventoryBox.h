#pragma once

#include "menus/MenuElement.h"

#include <memory>
#include <optional>
#include <vector>

namespace Kel {

class InvInstance;

// What an inventory box lists.
enum class Kel_InventoryBoxType {
    Default = 0,
    HotspotBased = 1,
    CustomScript = 2,
    DisplaySelected = 3,
    DisplayLastSelected = 4,
    Container = 5,
    CollectedDocuments = 6,
    Objectives = 7
};

// A menu element that shows item stacks, one per slot.
class MenuInventoryBox : public MenuElement {
public:
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;

    // The valid stack shown in the slot (counted from the offset); none for an empty slot.
    std::shared_ptr<InvInstance> GetInstance(int slot) const;
    // The slot that shows the stack; none when no slot does.
    std::optional<int> GetItemSlot(const InvInstance* stack) const;
    void ResetOffset() { offset = 0; }

    Kel_InventoryBoxType inventoryBoxType = Kel_InventoryBoxType::Default;
    UIPointerState uiPointerState = UIPointerState::PointerClick;
    ConversationDisplayType displayType = ConversationDisplayType::IconOnly;
    // The hovered slot's label becomes the hotspot label.
    bool updateHotspotLabelWhenHover = false;
    // The stacks shown; an entry may be empty.
    std::vector<std::shared_ptr<InvInstance>> invInstances;
};

} // namespace Kel
