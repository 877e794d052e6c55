#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Makes the device vibrate when a global boolean variable says vibration is wanted.
class ActionVibrate : public Action {
public:
    ActionVibrate();
    std::string_view TypeName() const override { return "Kel.ActionVibrate"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionVibrate>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    // A global boolean variable: vibration wanted.
    int vibrateVarID = 0;
};

} // namespace Kel
