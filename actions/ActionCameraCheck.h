#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

class _Camera;

// Whether a game camera is the one the main camera uses.
class ActionCameraCheck : public ActionCheck {
public:
    ActionCameraCheck();
    std::string_view TypeName() const override { return "Kel.ActionCameraCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCameraCheck>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    bool CheckCondition() override;

    Ostra::Ref<_Camera> cameraToCheck;
};

} // namespace Kel
