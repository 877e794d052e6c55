/*
 * Walks a character to a marker, by a navigated route or in a straight line, with an optional time
 * limit and a final turn to the marker's direction. AssignValues resolves the character and the
 * marker. The first call to Run starts the walk, and if the action waits, later calls watch for
 * the end of the path, the time limit and the turn. Skip jumps straight to the result, and Run
 * also uses it when time runs out and the character is to be teleported.
 */
#include "actions/ActionCharPathFind.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "characters/Char.h"
#include "characters/Marker.h"
#include "characters/NPC.h"
#include "characters/NavigationEngine.h"
#include "characters/NavigationManager.h"
#include "characters/NavigationMesh.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "interaction/Hotspot.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCharPathFind, "ActionCharPathFind")

namespace {

// Keeps an NPC's following from competing with the walk; the player and characters that are not
// NPCs are left untouched.
void StopFollowing(Char& character) {
    if (character.IsPlayer()) return;
    if (auto* npc = dynamic_cast<NPC*>(&character)) npc->StopFollowing();
}

} // namespace

std::string ActionCharPathFind::Description() const {
    return "Moves a character to a given Marker object. By default, the character will attempt to pathfind "
           "their "
           "way to the marker, but can optionally just move in a straight line.";
}

void ActionCharPathFind::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("charToMoveParameterID", charToMoveParameterID);
    visitor.Field("markerParameterID", markerParameterID);
    visitor.Field("charToMoveID", charToMoveID);
    visitor.Field("markerID", markerID);
    ActionFields::Object(visitor, "marker", marker);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("playerParameterID", playerParameterID);
    ActionFields::Object(visitor, "charToMove", charToMove);
    ActionFields::Enum(visitor, "speed", speed);
    visitor.Field("pathFind", pathFind);
    visitor.Field("doFloat", doFloat);
    visitor.Field("doTimeLimit", doTimeLimit);
    visitor.Field("maxTimeParameterID", maxTimeParameterID);
    visitor.Field("maxTime", maxTime);
    ActionFields::Enum(visitor, "onReachTimeLimit", onReachTimeLimit);
    visitor.Field("faceAfter", faceAfter);
}

void ActionCharPathFind::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeChar = ActionLookup::Character(parameters, isPlayer, playerID, playerParameterID,
                                          charToMoveParameterID, charToMoveID, charToMove.Get());
    // The same parameter may hold a hotspot or a marker. A hotspot is tried first and stands for
    // its walk-to marker; if there is no hotspot, or it has no such marker, the value is looked up
    // as a marker.
    const Hotspot* hotspot = AssignFile<Hotspot>(parameters, markerParameterID, markerID, nullptr, false);
    if (hotspot != nullptr && hotspot->walkToMarker.Get() != nullptr)
        runtimeMarker = hotspot->walkToMarker.Get();
    else
        runtimeMarker = AssignFile<Marker>(parameters, markerParameterID, markerID, marker.Get(), true);
    maxTime = ActionLookup::Float(*this, parameters, maxTimeParameterID, maxTime);
    // Without this reset, a repeated run would believe that the final turn had already been
    // ordered.
    isFacingAfter = false;
}

// Reads runtimeMarker without a check, so callers must first make sure that it is set, as Run and
// Skip do.
Ostra::Vector3 ActionCharPathFind::Target() const {
    const Ostra::Vector3 position = runtimeMarker->Position();
    return SceneSettings::ActInScreenSpace() ? KelGame::GetScreenNavMesh(position) : position;
}

float ActionCharPathFind::Run() {
    Char* character = runtimeChar.Get();
    Marker* target = runtimeMarker.Get();
    if (!isRunning) {
        if (character == nullptr || target == nullptr) return 0.0f;
        isRunning = true;
        Paths* path = character->sceneObject().GetComponent<Paths>();
        if (path == nullptr) {
            LogWarning("Cannot move a character with no Paths component");
            return 0.0f;
        }
        StopFollowing(*character);
        // The walk uses the character's own Paths component. It must be one-way, because the wait
        // below lasts until the character has no path left.
        path->pathType = Kel_PathType::ForwardOnly;
        path->pathSpeed = speed;
        path->affectY = true;
        const Ostra::Vector3 destination = Target();
        const auto settings = KickStarter::settingsManager();
        const float threshold = settings ? settings->GetDestinationThreshold(0.1f) : 0.1f;
        // Already close enough counts as arrived. With a threshold of 0.1, a distance of 0.05 or
        // exactly 0.1 finishes the action without a step.
        if (Ostra::Vector3::Distance(character->Transform().position(), destination) <= threshold) {
            isRunning = false;
            return 0.0f;
        }
        NavigationManager* navigation = KickStarter::navigationManager();
        // With pathfinding off, or no navigation manager, the route is the destination alone,
        // which makes a straight line.
        const std::vector<Ostra::Vector3> points =
            pathFind && navigation != nullptr
                ? navigation->GetPointsArray(character->Transform().position(), destination, character)
                : std::vector<Ostra::Vector3>{destination};
        character->MoveAlongPoints(points, speed == PathSpeed::Run, pathFind);
        // Replaces the value set before the move. Height is affected only when pathfinding is off
        // and doFloat is on.
        if (Paths* active = character->GetPath()) active->affectY = !pathFind && doFloat;
        if (!willWait) return 0.0f;
        currentTimer = maxTime;
        return defaultPauseTime;
    }
    // Either object may have gone since the walk began; the action then ends instead of waiting
    // for it.
    if (character == nullptr || target == nullptr) {
        isRunning = false;
        return 0.0f;
    }
    if (character->GetPath() != nullptr) {
        if (!doTimeLimit) return defaultPauseTime;
        // The limit is reached at exactly zero. With maxTime 2 and frames of 0.5, the timer reads
        // 1.5, 1.0 and 0.5 while waiting, and the fourth call ends the walk.
        currentTimer -= Ostra::Time::deltaTime();
        if (currentTimer > 0.0f) return defaultPauseTime;
        // Skip ends the path, teleports and does the final turn itself, so the turning step below
        // is not needed. The other choice leaves the character where it has got to.
        if (onReachTimeLimit == OnReachTimeLimit::TeleportToDestination)
            Skip();
        else
            character->EndPath();
        isRunning = false;
        return 0.0f;
    }
    if (faceAfter) {
        // The turn is ordered once, gradually, and later calls only wait for it to end. Ordering
        // it on each call would keep restarting it.
        if (!isFacingAfter) {
            isFacingAfter = true;
            character->SetLookDirection(target->ForwardDirection(), false);
            return defaultPauseTime;
        }
        if (character->IsTurning()) return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

// Ends the walk before reading the start position, then works out the route afresh from wherever
// the character now stands.
void ActionCharPathFind::Skip() {
    Char* character = runtimeChar.Get();
    Marker* target = runtimeMarker.Get();
    if (character == nullptr || target == nullptr) return;
    character->EndPath();
    StopFollowing(*character);
    const Ostra::Vector3 destination = Target();
    const Ostra::Vector3 start = character->Transform().position();
    std::vector<Ostra::Vector3> points{destination};
    NavigationManager* navigation = KickStarter::navigationManager();
    if (pathFind && navigation != nullptr) {
        points = navigation->GetPointsArray(start, destination, nullptr);
        if (navigation->navigationEngine) {
            const SceneSettings* settings = KickStarter::sceneSettings();
            navigation->navigationEngine->ResetHoles(settings != nullptr ? settings->navMesh.Get() : nullptr);
        }
    }
    // Without a route the character stays where it is, turning only as asked.
    if (!points.empty()) {
        const Ostra::Vector3 last = points.back();
        // The character faces along the last leg of the route. For points (0,0,0), (4,0,0) and
        // (4,0,3) that is (0,0,3). A route of one point has no earlier one, so the start position
        // is used.
        const Ostra::Vector3 from = points.size() >= 2 ? points[points.size() - 2] : start;
        character->SetLookDirection(last - from, true);
        character->Teleport(last, false);
    }
    // Comes last so that the marker's direction replaces the direction of travel.
    if (faceAfter) character->SetLookDirection(target->ForwardDirection(), true);
}

// The time limit and doFloat are not arguments; callers who want them set the fields on the
// returned action.
std::shared_ptr<ActionCharPathFind> ActionCharPathFind::CreateNew(Char* charToMove, Marker* marker,
                                                                  PathSpeed pathSpeed, bool usePathfinding,
                                                                  bool waitUntilFinish,
                                                                  bool turnToFaceAfter) {
    auto action = Action::CreateNew<ActionCharPathFind>();
    action->charToMove = charToMove;
    action->marker = marker;
    action->speed = pathSpeed;
    action->pathFind = usePathfinding;
    action->willWait = waitUntilFinish;
    action->faceAfter = turnToFaceAfter;
    return action;
}

} // namespace Kel
