#pragma once

#include "actionlists/Action.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {
class Marker;
} // namespace Kel

namespace Kel {

// Moves every object with a tag to a marker's position, keeping their rotations.
class ActionTransformByTag : public Action {
public:
    ActionTransformByTag();
    std::string_view TypeName() const override { return "Kel.ActionTransformByTag"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTransformByTag>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    std::string myTag;
    Ostra::Ref<Marker> MyMarker;
};

} // namespace Kel
