/*
 * Declares an action that holds one of two ways to treat the cursor and applies it when run.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Whether a selected inventory item changes the cursor.
class ActionInventoryCursor : public Action {
public:
    // Run matches these by name to InventoryHandling, so these numbers need not follow that
    // enum's.
    enum class whatToDo { DoNothing = 0, ChangeCursor = 1 };

    ActionInventoryCursor();
    std::string_view TypeName() const override { return "Kel.ActionInventoryCursor"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionInventoryCursor>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    whatToDo myCursor = whatToDo::DoNothing;
};

} // namespace Kel
