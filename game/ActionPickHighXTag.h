#pragma once

#include "actionlists/Action.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ostra {
class SceneObject;
} // namespace Ostra

namespace Kel {

// Writes the name of the rightmost (or leftmost) object with a tag into a local variable.
class ActionPickHighXTag : public Action {
public:
    enum class maxmin { higher = 0, lower = 1 };

    ActionPickHighXTag();
    std::string_view TypeName() const override { return "Kel.ActionPickHighXTag"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionPickHighXTag>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    // A local variable of the scene.
    int varID = 0;
    std::string myTag;
    maxmin xValue = maxmin::higher;
};

} // namespace Kel
