/*
 * Declares an action that holds a yes-or-no choice for the inventory's drag-and-drop flag.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Turns drag-and-drop of inventory items on or off.
class ActionInventoryDragDrop : public Action {
public:
    // YES is 0, so the value must be compared by name and not used as a truth value.
    enum class TrueFalse { YES = 0, NO = 1 };

    ActionInventoryDragDrop();
    std::string_view TypeName() const override { return "Kel.ActionInventoryDragDrop"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionInventoryDragDrop>(*this);
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    TrueFalse myDrag = TrueFalse::YES;
};

} // namespace Kel
