/*
 * Declares the path lock, with its configured fields and the runtime path that Run works from.
 */
#pragma once

#include "actionlists/Action.h"
#include "characters/Player.h"

#include <memory>
#include <string>

namespace Kel {

class Paths;

// Holds the directly controlled player to a path, or lets it go.
class ActionPlayerLockPath : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionPlayerLockPath"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionPlayerLockPath>(*this); }
    ActionCategory Category() const override { return ActionCategory::Player; }
    std::string Title() const override { return "Lock to Path"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionPlayerLockPath> CreateNew(Paths* limitToPath);

    // Switches the whole action to releasing; the path and snap fields are then ignored.
    bool unlock = false;
    Ostra::Ref<Paths> movePath;
    int movePathConstantID = 0;
    int movePathParameterID = -1;
    // Written by AssignValues when unlock is false.
    Ostra::Ref<Paths> runtimeMovePath;
    // Overwritten by AssignValues with the resolved value, and handed to SetLockedPath along with
    // pathSnapping.
    int snapNodeIndex = 0;
    int snapNodeIndexParameterID = -1;
    bool lockedPathCanReverse = false;
    PathSnapping pathSnapping = PathSnapping::SnapToStart;
};

} // namespace Kel
