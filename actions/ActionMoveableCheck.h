/*
 * Declares a condition that keeps the object it was set up with apart from the one it tests at run
 * time.
 */
#pragma once

#include "actionlists/Action.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class DragBase;

// Whether the player holds a draggable or pick-up object.
class ActionMoveableCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionMoveableCheck"; }
    // Copies each field, runtimeDragObject included, so the copy refers to the same object until
    // AssignValues runs on it.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMoveableCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Moveable; }
    std::string Title() const override { return "Check held by player"; }
    std::string Description() const override {
        return "Queries whether or not a Draggable of PickUp object is currently being manipulated.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionMoveableCheck> CreateNew(DragBase* dragObject);

    Ostra::Ref<DragBase> dragObject;
    int constantID = 0;
    int parameterID = -1;
    // The only object CheckCondition looks at. AssignValues fills it, and VisitFields leaves it
    // out because it is worked out afresh from the fields above.
    Ostra::Ref<DragBase> runtimeDragObject;
};

} // namespace Kel
