#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// A check for a kind of iOS device; the game never runs on one, so it is never met.
class ActionCheckIosDevice : public ActionCheck {
public:
    enum class IosDevice { iPad = 0, iPhone = 1, iPhoneX = 2 };

    ActionCheckIosDevice();
    std::string_view TypeName() const override { return "Kel.ActionCheckIosDevice"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCheckIosDevice>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    bool CheckCondition() override { return false; }

    IosDevice myIosDevice = IosDevice::iPad;
};

} // namespace Kel
