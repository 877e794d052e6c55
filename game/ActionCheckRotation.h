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

// Whether an object's local angle about an axis, to the nearest degree, is the given one.
class ActionCheckRotation : public ActionCheck {
public:
    enum class Axis { x = 0, y = 1, z = 2 };

    ActionCheckRotation();
    std::string_view TypeName() const override { return "Kel.ActionCheckRotation"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCheckRotation>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    bool CheckCondition() override;

    float rotDegree = 0.0f;
    Ostra::Ref<Ostra::SceneObject> GO;
    Axis MyAxis = Axis::x;
};

} // namespace Kel
