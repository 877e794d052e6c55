/*
 * Locks the player to a path or releases them from it, under the Direct and FirstPerson movement
 * methods only. AssignValues resolves the path and the node to snap to, and Run hands them to the
 * player, so AssignValues has to be called first when locking.
 */
#include "actions/ActionPlayerLockPath.h"

#include "actionlists/ActionFields.h"
#include "characters/Paths.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionPlayerLockPath, "ActionPlayerLockPath")

std::string ActionPlayerLockPath::Description() const {
    return "When using Direct or First Person control, constrains the Player's movement to a pre-defined "
           "Path.";
}

void ActionPlayerLockPath::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("unlock", unlock);
    ActionFields::Object(visitor, "movePath", movePath);
    visitor.Field("movePathConstantID", movePathConstantID);
    visitor.Field("movePathParameterID", movePathParameterID);
    visitor.Field("snapNodeIndex", snapNodeIndex);
    visitor.Field("snapNodeIndexParameterID", snapNodeIndexParameterID);
    visitor.Field("lockedPathCanReverse", lockedPathCanReverse);
    ActionFields::Enum(visitor, "pathSnapping", pathSnapping);
}

void ActionPlayerLockPath::AssignValues(std::vector<ActionParameter>* parameters) {
    // Releasing needs neither path nor node, and Run doesn't read them in that case.
    if (unlock) return;
    runtimeMovePath =
        AssignFile<Paths>(parameters, movePathParameterID, movePathConstantID, movePath.Get(), true);
    snapNodeIndex = AssignInteger(parameters, snapNodeIndexParameterID, snapNodeIndex);
}

float ActionPlayerLockPath::Run() {
    const auto settings = KickStarter::settingsManager();
    // Missing settings count as PointAndClick and so end in the warning below; the test covers
    // unlocking as well as locking.
    const MovementMethod movement = settings ? settings->movementMethod : MovementMethod::PointAndClick;
    if (movement != MovementMethod::Direct && movement != MovementMethod::FirstPerson) {
        LogWarning("The Player can only be locked to a Path when using Direct or First Person movement.");
        return 0.0f;
    }
    Player* player = KickStarter::player();
    if (player == nullptr) {
        LogWarning("No Player found!");
        return 0.0f;
    }
    if (unlock) {
        // A path that isn't a lock is left to run on.
        if (player->IsLockedToPath()) player->EndPath();
    } else if (Paths* path = runtimeMovePath.Get()) {
        // Reached only with a resolved path; a null one changes nothing and logs nothing.
        player->SetLockedPath(path, lockedPathCanReverse, pathSnapping, snapNodeIndex);
        player->SetMoveDirectionAsForward();
    }
    return 0.0f;
}

std::shared_ptr<ActionPlayerLockPath> ActionPlayerLockPath::CreateNew(Paths* limitToPath) {
    auto action = Action::CreateNew<ActionPlayerLockPath>();
    // Run reads runtimeMovePath, so AssignValues has to carry this path over first.
    action->movePath = limitToPath;
    return action;
}

} // namespace Kel
