/*
 * Declares the action that starts or stops an NPC following, along with its stored settings. The
 * plain fields hold what was configured, while the two runtime references hold what AssignValues
 * made of it for Run.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

class Char;
class NPC;

enum class FollowType { StartFollowing = 0, StopFollowing = 1 };

// Makes a non-player character start or stop following another character.
class ActionCharFollow : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCharFollow"; }
    // Copies every field, the runtime references included.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCharFollow>(*this); }
    ActionCategory Category() const override { return ActionCategory::Character; }
    std::string Title() const override { return "NPC follow"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionCharFollow> CreateNew_Start(NPC* npcToMove, Char* characterToFollow,
                                                             float minimumDistance, float maximumDistance,
                                                             float updateFrequency,
                                                             bool randomisePosition = false,
                                                             bool faceCharacterWhenIdle = false);
    static std::shared_ptr<ActionCharFollow> CreateNew_Stop(NPC* npcToMove);

    int npcToMoveParameterID = -1;
    int charToFollowParameterID = -1;
    int npcToMoveID = 0;
    int charToFollowID = 0;
    Ostra::Ref<NPC> npcToMove;
    // Null after AssignValues if the follower would be its own target or is the active player; Run
    // then does nothing.
    Ostra::Ref<NPC> runtimeNpcToMove;
    Ostra::Ref<Char> charToFollow;
    Ostra::Ref<Char> runtimeCharToFollow;
    // When true, the target comes from followPlayerID and charToFollow is ignored.
    bool followPlayer = false;
    int followPlayerID = -1;
    // Counts only while the settings allow player switching.
    bool movePlayer = false;
    int movePlayerID = 0;
    bool faceWhenIdle = false;
    float updateFrequency = 2.0f;
    // This and the maximum go to the NPC as they are, so whoever sets them must keep the two in a
    // sensible order.
    float followDistance = 1.0f;
    float followDistanceMax = 15.0f;
    FollowType followType = FollowType::StartFollowing;
    bool randomDirection = false;
    bool followAcrossScenes = false;
};

} // namespace Kel
