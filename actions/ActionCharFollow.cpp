/*
 * Starts or stops an NPC following another character. AssignValues turns the stored references,
 * IDs and player settings into two runtime references, and clears the follower when the request
 * makes no sense. Run then acts on those references alone, so AssignValues has to come first. The
 * following itself is carried on by the NPC after Run has handed over the settings, and the action
 * never waits for it.
 */
#include "actions/ActionCharFollow.h"

#include "actionlists/ActionFields.h"
#include "characters/NPC.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCharFollow, "ActionCharFollow")

std::string ActionCharFollow::Description() const {
    return "Makes an NPC follow another Character, whether it be a fellow NPC or the Player. If they exceed "
           "a "
           "maximum distance from their target, they will run towards them. Note that making an NPC move via "
           "another Action will make them stop following anyone.";
}

// The two runtime references are not visited, because AssignValues works them out from the fields
// listed here.
void ActionCharFollow::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("npcToMoveParameterID", npcToMoveParameterID);
    visitor.Field("charToFollowParameterID", charToFollowParameterID);
    visitor.Field("npcToMoveID", npcToMoveID);
    visitor.Field("charToFollowID", charToFollowID);
    ActionFields::Object(visitor, "npcToMove", npcToMove);
    ActionFields::Object(visitor, "charToFollow", charToFollow);
    visitor.Field("followPlayer", followPlayer);
    visitor.Field("followPlayerID", followPlayerID);
    visitor.Field("movePlayer", movePlayer);
    visitor.Field("movePlayerID", movePlayerID);
    visitor.Field("faceWhenIdle", faceWhenIdle);
    visitor.Field("updateFrequency", updateFrequency);
    visitor.Field("followDistance", followDistance);
    visitor.Field("followDistanceMax", followDistanceMax);
    ActionFields::Enum(visitor, "followType", followType);
    visitor.Field("randomDirection", randomDirection);
    visitor.Field("followAcrossScenes", followAcrossScenes);
}

void ActionCharFollow::AssignValues(std::vector<ActionParameter>* parameters) {
    const auto settings = KickStarter::settingsManager();
    // The follower is looked up as a player only if settings exist, player switching is allowed
    // and movePlayer is set. Otherwise movePlayer has no effect and the NPC lookup is used.
    if (settings && settings->playerSwitching == PlayerSwitching::Allow && movePlayer)
        runtimeNpcToMove = AssignPlayer(movePlayerID, parameters, npcToMoveParameterID);
    else
        runtimeNpcToMove =
            AssignFile<NPC>(parameters, npcToMoveParameterID, npcToMoveID, npcToMove.Get(), true);
    // A stop needs no target, so the target is looked up only for a start.
    if (followType == FollowType::StartFollowing) {
        if (followPlayer)
            runtimeCharToFollow = AssignPlayer(followPlayerID, parameters, charToFollowParameterID);
        else
            runtimeCharToFollow = AssignFile<Char>(parameters, charToFollowParameterID, charToFollowID,
                                                   charToFollow.Get(), true);
    }
    NPC* follower = runtimeNpcToMove.Get();
    if (follower == nullptr) return;
    if (follower == runtimeCharToFollow.Get()) {
        LogWarning("The character " + follower->name() + " cannot follow themselves!");
        // Clearing the follower is how a refusal reaches Run, which returns at once when it is
        // null.
        runtimeNpcToMove = nullptr;
    } else if (follower == KickStarter::player()) {
        LogWarning("The active Player cannot follow another character.");
        runtimeNpcToMove = nullptr;
    }
}

float ActionCharFollow::Run() {
    NPC* follower = runtimeNpcToMove.Get();
    if (follower == nullptr) return 0.0f;
    if (followType == FollowType::StopFollowing) {
        follower->StopFollowing();
        return 0.0f;
    }
    // Without a target nothing is assigned. Whether the target is the active player is tested here
    // rather than read from followPlayer, so a player character reached through charToFollow
    // counts too.
    if (Char* target = runtimeCharToFollow.Get())
        follower->FollowAssign(target, target == KickStarter::player(), updateFrequency, followDistance,
                               followDistanceMax, faceWhenIdle, randomDirection, followAcrossScenes);
    return 0.0f;
}

// followType keeps its default, StartFollowing, and followPlayer stays false, so characterToFollow
// is the target used. followAcrossScenes has no argument here and stays false unless the caller
// sets it on the result.
std::shared_ptr<ActionCharFollow>
ActionCharFollow::CreateNew_Start(NPC* npcToMove, Char* characterToFollow, float minimumDistance,
                                  float maximumDistance, float updateFrequency, bool randomisePosition,
                                  bool faceCharacterWhenIdle) {
    auto action = Action::CreateNew<ActionCharFollow>();
    action->npcToMove = npcToMove;
    action->charToFollow = characterToFollow;
    action->followDistance = minimumDistance;
    action->followDistanceMax = maximumDistance;
    action->updateFrequency = updateFrequency;
    action->randomDirection = randomisePosition;
    action->faceWhenIdle = faceCharacterWhenIdle;
    return action;
}

// Leaves charToFollow empty, since AssignValues does not look up a target for a stop.
std::shared_ptr<ActionCharFollow> ActionCharFollow::CreateNew_Stop(NPC* npcToMove) {
    auto action = Action::CreateNew<ActionCharFollow>();
    action->npcToMove = npcToMove;
    action->followType = FollowType::StopFollowing;
    return action;
}

} // namespace Kel
