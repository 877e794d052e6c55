#pragma once

#include "actionlists/Action.h"
#include "actions/ChangeType.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Turns every hotspot on an object with a tag on or off.
class ActionHotspotByTag : public Action {
public:
    ActionHotspotByTag();
    std::string_view TypeName() const override { return "Kel.ActionHotspotByTag"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionHotspotByTag>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    std::string myTag;
    ChangeType changeType = ChangeType::Enable;
};

} // namespace Kel
