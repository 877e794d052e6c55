/*
 * Sends a character along a path, stops it, or has it take up its last path again. AssignValues
 * resolves the character and the path; Run starts the move and, if it is to wait, is called again
 * until the character is no longer on that path. Skip puts the character where the move would have
 * left it, or sets it walking if the path has no end. Both share the helpers that reject empty
 * paths, draw a random start node and place the character.
 */
#include "actions/ActionCharMove.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "characters/Char.h"
#include "characters/NPC.h"
#include "characters/Paths.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInteraction.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCharMove, "ActionCharMove")

namespace {

// Ends an NPC's following so that it does not compete with the movement ordered here. Players are
// left alone, and a character that is not an NPC fails the cast and is ignored.
void StopFollowing(Char& character) {
    if (character.IsPlayer()) return;
    if (auto* npc = dynamic_cast<NPC*>(&character)) npc->StopFollowing();
}

} // namespace

std::string ActionCharMove::Description() const {
    return "Moves the Character along a pre-determined path. Will adhere to the speed setting selected in "
           "the "
           "relevant Paths object. Can also be used to stop a character from moving, or resume moving along "
           "a path "
           "if it was previously stopped.";
}

void ActionCharMove::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "movePathMethod", movePathMethod);
    visitor.Field("charToMoveParameterID", charToMoveParameterID);
    visitor.Field("movePathParameterID", movePathParameterID);
    visitor.Field("charToMoveID", charToMoveID);
    visitor.Field("movePathID", movePathID);
    visitor.Field("stopInstantly", stopInstantly);
    ActionFields::Object(visitor, "movePath", movePath);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("playerParameterID", playerParameterID);
    ActionFields::Object(visitor, "charToMove", charToMove);
    visitor.Field("doTeleport", doTeleport);
    visitor.Field("startRandom", startRandom);
}

void ActionCharMove::AssignValues(std::vector<ActionParameter>* parameters) {
    // Looked up for every method, since Run tests the path before it looks at which method is
    // chosen.
    runtimeMovePath = AssignFile<Paths>(parameters, movePathParameterID, movePathID, movePath.Get(), true);
    runtimeChar = ActionLookup::Character(parameters, isPlayer, playerID, playerParameterID,
                                          charToMoveParameterID, charToMoveID, charToMove.Get());
}

// Treating an empty path as no path lets the code that uses the result read nodes[count - 1]. With
// a count of 0 that unsigned subtraction would wrap round to a huge index.
Paths* ActionCharMove::WalkablePath() const {
    Paths* path = runtimeMovePath.Get();
    return path != nullptr && !path->nodes.empty() ? path : nullptr;
}

// Returns -1 for "no random start", which is the answer unless the path is random, startRandom is
// on and there are at least two nodes. With three nodes the draw is Range(0, 3), and the result is
// used as an index into nodes.
int ActionCharMove::StartNode(const Paths& path) const {
    if (path.pathType != Kel_PathType::IsRandom || !startRandom || path.nodes.size() < 2) return -1;
    return Ostra::Random::Range(0, static_cast<int>(path.nodes.size()));
}

// Needs a path with at least one node, which WalkablePath ensures. A random start node wins over
// the path type and sets no look direction.
void ActionCharMove::PrepareCharacter(Char& character, Paths& path, int startNode) const {
    if (!doTeleport) return;
    const std::vector<Ostra::Vector3>& nodes = path.nodes;
    const size_t count = nodes.size();
    if (startNode >= 0) {
        character.Teleport(nodes[static_cast<size_t>(startNode)], false);
    } else if (path.pathType == Kel_PathType::ReverseOnly) {
        character.Teleport(nodes[count - 1], false);
        // A direction is the target node minus the current one. With nodes at x = 0, 4 and 9 the
        // character stands at 9 and looks along 4 - 9 = -5, back down the path.
        if (count >= 3) character.SetLookDirection(nodes[count - 2] - nodes[count - 1], true);
    } else {
        character.Teleport(path.Transform().position(), false);
        if (count >= 2) character.SetLookDirection(nodes[1] - nodes[0], true);
    }
}

float ActionCharMove::Run() {
    Paths* path = WalkablePath();
    if (path != nullptr && path->sceneObject().GetComponent<Char>() != nullptr) {
        LogWarning("Can't follow a Path attached to a Character!");
        return 0.0f;
    }
    Char* character = runtimeChar.Get();
    // On later calls the wait goes on only while the character is still on this very path.
    // Reaching the end, or being given another path, finishes the action.
    if (isRunning) {
        if (character != nullptr && path != nullptr && character->GetPath() == path) return defaultPauseTime;
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    if (character == nullptr) return 0.0f;
    // Applies to all three methods, so even a stop or a resume ends an NPC's following.
    StopFollowing(*character);
    switch (movePathMethod) {
    case MovePathMethod::ResumeLastSetPath:
        character->ResumeLastPath();
        return 0.0f;
    case MovePathMethod::StopMoving:
        character->EndPath();
        // A player may be on the way to a hotspot, and that errand has to be cancelled along with
        // the path.
        if (character->IsPlayer())
            if (PlayerInteraction* interaction = KickStarter::playerInteraction())
                interaction->StopMovingToHotspot();
        if (stopInstantly) character->Halt(true);
        return 0.0f;
    case MovePathMethod::MoveOnNewPath:
        break;
    }
    if (path == nullptr) return 0.0f;
    // Drawn once and used for both the teleport and SetPath. A second draw could place the
    // character at one node and start it from another.
    const int startNode = StartNode(*path);
    PrepareCharacter(*character, *path, startNode);
    // Only the two one-way types come to an end. For the rest the wait is dropped, and the return
    // below then gives 0.
    if (willWait && path->pathType != Kel_PathType::ForwardOnly &&
        path->pathType != Kel_PathType::ReverseOnly) {
        willWait = false;
        LogWarning(
            "Cannot pause while character moves along a linear path, as this will create an indefinite "
            "cutscene.");
    }
    if (startNode >= 0)
        character->SetPath(path, startNode, 0);
    else
        character->SetPath(path);
    return willWait ? defaultPauseTime : 0.0f;
}

// Ends the current movement first, then works out the final position from the path type. A stop
// needs nothing more. A resume has to restore the last path before its end can be known.
void ActionCharMove::Skip() {
    Char* character = runtimeChar.Get();
    if (character == nullptr) return;
    Paths* path = WalkablePath();
    character->EndPath(path, true);
    StopFollowing(*character);
    if (movePathMethod == MovePathMethod::StopMoving) return;
    if (movePathMethod == MovePathMethod::ResumeLastSetPath) {
        character->ResumeLastPath();
        path = character->GetPath();
        // This path came from the character and not from WalkablePath, so the check for empty
        // nodes is repeated here.
        if (path != nullptr && path->nodes.empty()) path = nullptr;
    }
    if (path == nullptr) return;
    const std::vector<Ostra::Vector3>& nodes = path->nodes;
    const size_t count = nodes.size();
    // The character ends at the last node, facing the way it would have arrived. With nodes at x =
    // 0, 3 and 5 it stands at 5 and looks along 5 - 3 = 2.
    if (path->pathType == Kel_PathType::ForwardOnly) {
        character->Teleport(nodes[count - 1], false);
        if (count >= 2) character->SetLookDirection(nodes[count - 1] - nodes[count - 2], true);
    } else if (path->pathType == Kel_PathType::ReverseOnly) {
        character->Teleport(path->Transform().position(), false);
        if (count >= 2) character->SetLookDirection(nodes[0] - nodes[1], true);
    } else {
        const int startNode = StartNode(*path);
        PrepareCharacter(*character, *path, startNode);
        // A character on a looping path goes on walking it.
        if (!isPlayer) {
            if (startNode >= 0)
                character->SetPath(path, startNode, 0);
            else
                character->SetPath(path);
        }
    }
}

// Relies on movePathMethod defaulting to MoveOnNewPath.
std::shared_ptr<ActionCharMove> ActionCharMove::CreateNew_NewPath(Char* character, Paths* pathToFollow,
                                                                  bool teleportToStart) {
    auto action = Action::CreateNew<ActionCharMove>();
    action->charToMove = character;
    action->movePath = pathToFollow;
    action->doTeleport = teleportToStart;
    return action;
}

// Needs no path, because the character supplies its last one.
std::shared_ptr<ActionCharMove> ActionCharMove::CreateNew_ResumeLastPath(Char* character) {
    auto action = Action::CreateNew<ActionCharMove>();
    action->charToMove = character;
    action->movePathMethod = MovePathMethod::ResumeLastSetPath;
    return action;
}

std::shared_ptr<ActionCharMove> ActionCharMove::CreateNew_StopMoving(Char* character, bool stopInstantly) {
    auto action = Action::CreateNew<ActionCharMove>();
    action->charToMove = character;
    action->movePathMethod = MovePathMethod::StopMoving;
    action->stopInstantly = stopInstantly;
    return action;
}

} // namespace Kel
