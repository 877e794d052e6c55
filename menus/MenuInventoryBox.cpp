#include "menus/MenuInventoryBox.h"

#include "gamedata/InvInstance.h"

namespace Kel {

std::shared_ptr<MenuElement> MenuInventoryBox::DuplicateSelf(bool, bool) {
    auto copy = std::make_shared<MenuInventoryBox>();
    copy->Copy(*this);
    copy->inventoryBoxType = inventoryBoxType;
    copy->uiPointerState = uiPointerState;
    copy->displayType = displayType;
    copy->updateHotspotLabelWhenHover = updateHotspotLabelWhenHover;
    return copy;
}

std::shared_ptr<InvInstance> MenuInventoryBox::GetInstance(int slot) const {
    const int index = offset + slot;
    if (index < 0 || index >= static_cast<int>(invInstances.size())) return nullptr;
    const auto& stack = invInstances[static_cast<std::size_t>(index)];
    return InvInstance::IsValid(stack) ? stack : nullptr;
}

std::optional<int> MenuInventoryBox::GetItemSlot(const InvInstance* stack) const {
    for (std::size_t i = 0; i < invInstances.size(); ++i)
        if (InvInstance::IsValid(invInstances[i]) && invInstances[i].get() == stack)
            return static_cast<int>(i) - offset;
    return std::nullopt;
}

} // namespace Kel
