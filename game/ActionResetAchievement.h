#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Would reset an achievement; the game reports none, so it does nothing.
class ActionResetAchievement : public Action {
public:
    ActionResetAchievement();
    std::string_view TypeName() const override { return "Kel.ActionResetAchievement"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionResetAchievement>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override { return 0.0f; }

    std::string AchievementID;
};

} // namespace Kel
