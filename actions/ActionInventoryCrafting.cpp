/*
 * Carries out one of two crafting commands, evaluating the arranged ingredients through the player
 * menus or clearing them through the runtime inventory. Run picks by craftingMethod and returns
 * zero either way.
 */
#include "actions/ActionInventoryCrafting.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "gamedata/RuntimeInventory.h"
#include "menus/PlayerMenus.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInventoryCrafting, "ActionInventoryCrafting")

std::string ActionInventoryCrafting::Description() const {
    return "Either clears the current arrangement of crafting ingredients, or evaluates them to create an "
           "appropriate result (if this is not done automatically by the recipe itself).";
}

void ActionInventoryCrafting::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "craftingMethod", craftingMethod);
}

float ActionInventoryCrafting::Run() {
    // Only the clearing branch needs the runtime inventory, and it does nothing when there is
    // none. CreateRecipe goes to the menus without that test.
    if (craftingMethod == ActionCraftingMethod::CreateRecipe)
        PlayerMenus::CreateRecipe();
    else if (RuntimeInventory* inventory = KickStarter::runtimeInventory())
        inventory->RemoveRecipes();
    return 0.0f;
}

std::shared_ptr<ActionInventoryCrafting>
ActionInventoryCrafting::CreateNew(ActionCraftingMethod craftingMethod) {
    auto action = Action::CreateNew<ActionInventoryCrafting>();
    action->craftingMethod = craftingMethod;
    return action;
}

} // namespace Kel
