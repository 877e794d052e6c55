#include "menus/MenuCrafting.h"

#include "gamedata/InvInstance.h"

namespace Kel {

std::shared_ptr<MenuElement> MenuCrafting::DuplicateSelf(bool, bool) {
    auto copy = std::make_shared<MenuCrafting>();
    copy->Copy(*this);
    copy->craftingType = craftingType;
    copy->displayType = displayType;
    return copy;
}

std::shared_ptr<InvInstance> MenuCrafting::GetInstance(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(invInstances.size())) return nullptr;
    const auto& stack = invInstances[static_cast<std::size_t>(slot)];
    return InvInstance::IsValid(stack) ? stack : nullptr;
}

std::optional<int> MenuCrafting::GetItemSlot(const InvInstance* stack) const {
    for (std::size_t i = 0; i < invInstances.size(); ++i)
        if (InvInstance::IsValid(invInstances[i]) && invInstances[i].get() == stack)
            return static_cast<int>(i);
    return std::nullopt;
}

void MenuCrafting::SetOutput() {}

} // namespace Kel
