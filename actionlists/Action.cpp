#include "actionlists/Action.h"

#include <array>

namespace Kel {

std::string_view ActionCategoryName(ActionCategory category) {
    static constexpr std::array<std::string_view, 21> names = {
        "ActionList", "Camera", "Character", "Container", "Dialogue",   "Document", "Engine",
        "Hotspot",    "Input",  "Inventory", "Menu",      "Moveable",   "Object",   "Objective",
        "Player",     "Save",   "Scene",     "Sound",     "ThirdParty", "Variable", "Custom"};
    const auto index = static_cast<std::size_t>(category);
    return index < names.size() ? names[index] : "Custom";
}

} // namespace Kel
