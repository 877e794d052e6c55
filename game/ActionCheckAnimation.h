#pragma once

#include "actionlists/Action.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ostra {
class Animator;
} // namespace Ostra

namespace Kel {

// Whether the first clip of the animator's current state (layer 0) has the given name.
class ActionCheckAnimation : public ActionCheck {
public:
    ActionCheckAnimation();
    std::string_view TypeName() const override { return "Kel.ActionCheckAnimation"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCheckAnimation>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    bool CheckCondition() override;

    std::string animName;
    Ostra::Ref<Ostra::Animator> animator;
    std::string animatorinfo;
    std::string current_animation;
};

} // namespace Kel
