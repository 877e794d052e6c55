/*
 * Declares a condition action whose result comes from CheckCondition, together with the platform
 * choices.
 */
#pragma once

#include "actionlists/Action.h"

namespace Kel {

// Desktop and TouchScreen are families that several platforms satisfy, so choices overlap: a
// Windows player matches both 0 and 3. The written-out numbers stay fixed if the names are
// reordered.
enum class PlatformType {
    Desktop = 0,
    TouchScreen = 1,
    WebGL = 2,
    Windows = 3,
    Mac = 4,
    Linux = 5,
    iOS = 6,
    Android = 7
};

// True when the game runs on the platform named.
class ActionPlatformCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionPlatformCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionPlatformCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Engine; }
    std::string Title() const override { return "Check platform"; }
    std::string Description() const override { return "Queries either the plaform the game is running on."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    bool CheckCondition() override;

    static std::shared_ptr<ActionPlatformCheck> CreateNew(PlatformType platformToCheck);

    PlatformType platformType = PlatformType::Desktop;
};

} // namespace Kel
