/*
 * Declares an action that moves a character to a marker, with its configured references kept
 * beside separate runtime ones. As in the sibling actions, AssignValues has to come before Run,
 * because it takes the parameter list that Run does not receive. The timer and the facing flag are
 * members, so their values last from one call to the next.
 */
#pragma once

#include "actionlists/Action.h"
#include "characters/Paths.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Char;
class Marker;

enum class OnReachTimeLimit { TeleportToDestination = 0, StopMoving = 1 };

// Walks a character to a marker, by path finding or in a straight line, within an optional time limit.
class ActionCharPathFind : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCharPathFind"; }
    // Copies the whole object, so a clone also starts with the current timer, facing flag and
    // runtime references.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCharPathFind>(*this); }
    ActionCategory Category() const override { return ActionCategory::Character; }
    std::string Title() const override { return "Move to point"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    // Only the two references are required; the defaults ask for a walking pace, path finding,
    // waiting for the end and no turn afterwards.
    static std::shared_ptr<ActionCharPathFind>
    CreateNew(Char* charToMove, Marker* marker, PathSpeed pathSpeed = PathSpeed::Walk,
              bool usePathfinding = true, bool waitUntilFinish = true, bool turnToFaceAfter = false);

    int charToMoveParameterID = -1;
    int markerParameterID = -1;
    int charToMoveID = 0;
    int markerID = 0;
    Ostra::Ref<Marker> marker;
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Ostra::Ref<Char> charToMove;
    PathSpeed speed = PathSpeed::Walk;
    bool pathFind = true;
    bool doFloat = false;
    bool doTimeLimit = false;
    int maxTimeParameterID = -1;
    float maxTime = 10.0f;
    OnReachTimeLimit onReachTimeLimit = OnReachTimeLimit::TeleportToDestination;
    float currentTimer = 0.0f;
    Ostra::Ref<Char> runtimeChar;
    Ostra::Ref<Marker> runtimeMarker;
    bool faceAfter = false;
    bool isFacingAfter = false;

private:
    Ostra::Vector3 Target() const;
};

} // namespace Kel
