#pragma once

#include "actionlists/Action.h"
#include "actions/ChangeType.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Parents an object named by a global text variable to a named object, or detaches it.
class ActionMakeChild : public Action {
public:
    ActionMakeChild();
    std::string_view TypeName() const override { return "Kel.ActionMakeChild"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMakeChild>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    ChangeType changeType = ChangeType::Enable;
    std::string parentGO;
    // A global text variable holding the child's name.
    int varID = 0;
};

} // namespace Kel
