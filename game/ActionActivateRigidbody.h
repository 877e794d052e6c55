#pragma once

#include "actionlists/Action.h"
#include "actions/ChangeType.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Takes the 2D rigid body of an object named by a global text variable into the physics simulation or out of
// it.
class ActionActivateRigidbody : public Action {
public:
    ActionActivateRigidbody();
    std::string_view TypeName() const override { return "Kel.ActionActivateRigidbody"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionActivateRigidbody>(*this);
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    ChangeType changeType = ChangeType::Enable;
    // A global text variable holding the object's name.
    int varID = 0;
};

} // namespace Kel
