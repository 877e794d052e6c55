/*
 * Declares the crafting action, whose whole setup is a single choice between clearing and
 * evaluating. There is no runtime copy of it, so Run reads the stored field directly.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>

namespace Kel {

enum class ActionCraftingMethod { ClearRecipe = 0, CreateRecipe = 1 };

// Clears the crafting area or evaluates it.
class ActionInventoryCrafting : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionInventoryCrafting"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionInventoryCrafting>(*this);
    }
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string Title() const override { return "Crafting"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;

    static std::shared_ptr<ActionInventoryCrafting> CreateNew(ActionCraftingMethod craftingMethod);

    // An action made without CreateNew therefore clears the arrangement when it runs, and creates
    // nothing.
    ActionCraftingMethod craftingMethod = ActionCraftingMethod::ClearRecipe;
};

} // namespace Kel
