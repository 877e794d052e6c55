/*
 * Moves a character along a Paths route, from choosing the first node to stopping at the end.
 * MoveToPoint and MoveAlongPoints write a computed route into the character's own Paths, while the
 * SetPath overloads can also put it on a route owned by something else. PathUpdate then does the
 * walking: it steers at targetNode, tests for arrival, and either pauses or hands over to
 * SetNextNodes, which picks the following node or calls EndPath. These steps share activePath,
 * targetNode, prevNode, pausePath and pathfindUpdateTime, so the order in which they are written
 * matters.
 */
#include "characters/Char.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/RuntimeActionList.h"
#include "characters/NavigationManager.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

// Routes

void Char::SetPath(Paths* pathOb, PathSpeed speed, int _targetNode, int _prevNode) {
    // Setting the path that is already active keeps a running pause and its action list; only a
    // change of path drops them.
    if (pathOb != activePath.Get()) {
        nodeActionList = nullptr;
        pausePath = false;
    }
    targetNode = _targetNode;
    activePath = pathOb;
    prevNode = _prevNode;
    // A ReverseOnly route is walked from its last node back, so it finishes at the path object's
    // own position and not at nodes.back().
    if (pathOb != nullptr)
        exactDestination = pathOb->pathType == Kel_PathType::ReverseOnly || pathOb->nodes.empty()
                               ? pathOb->transform().position()
                               : pathOb->nodes.back();
    // CanTurnBeforeMoving reads activePath and targetNode, so both have to be stored by now.
    if (CanTurnBeforeMoving()) TurnBeforeWalking();
    isRunning = speed == PathSpeed::Run;
    if (charState == CharState::Custom) charState = CharState::Idle;
    // Clears any countdown to a new pathfind. MoveAlongPoints relies on this coming first and
    // writes its own value after SetPath returns.
    pathfindUpdateTime = 0.0f;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnCharacterSetPath(this, pathOb);
}

void Char::SetPath(Paths* pathOb, PathSpeed speed) {
    if (pathOb == nullptr) return;
    // A lone node at the character's exact position leaves nothing to walk, so the current state
    // is left untouched.
    if (pathOb->nodes.size() == 1 && pathOb->nodes[0] == transform().position()) return;
    // The character's own path starts at node 1, other paths at node 0.
    SetPath(pathOb, speed, pathOb == ownPath.Get() ? 1 : 0, 0);
}

void Char::SetPath(Paths* pathOb) {
    if (pathOb == nullptr) return;
    int first = pathOb == ownPath.Get() ? 1 : 0;
    // Reverse routes begin at the far end: with 5 nodes, first is 4. With no nodes this gives -1,
    // which the next line turns back into 0.
    if (pathOb->pathType == Kel_PathType::ReverseOnly) first = static_cast<int>(pathOb->nodes.size()) - 1;
    if (pathOb->nodes.empty()) first = 0;
    SetPath(pathOb, pathOb->pathSpeed, first, 0);
}

void Char::SetPath(Paths* pathOb, int _targetNode, int _prevNode) {
    if (pathOb == nullptr) return;
    SetPath(pathOb, pathOb->pathSpeed, _targetNode, _prevNode);
}

void Char::SetPath(Paths* pathOb, int _targetNode, int _prevNode, bool affectY) {
    SetPath(pathOb, _targetNode, _prevNode);
    // This is written to the Paths object itself, so it outlasts this walk and applies to whoever
    // uses the path next.
    if (pathOb != nullptr) pathOb->affectY = affectY;
}

void Char::SetLastPath(Paths* path, int _targetNode, int _prevNode) {
    lastPathActivePath = path;
    lastPathTargetNode = _targetNode;
    lastPathPrevNode = _prevNode;
}

void Char::ResumeLastPath() {
    // The speed comes from the path's own pathSpeed, not from how fast the character was going
    // when it left.
    if (Paths* path = lastPathActivePath.Get()) SetPath(path, lastPathTargetNode, lastPathPrevNode);
}

void Char::MoveToPoint(Ostra::Vector3 point, bool run, bool usePathfinding) {
    NavigationManager* navigation = KickStarter::navigationManager();
    if (navigation != nullptr && usePathfinding) {
        MoveAlongPoints(navigation->GetPointsArray(transform().position(), point, this), run, true);
        return;
    }
    // A straight line has nothing to recompute, so updating is switched off.
    MoveAlongPoints({point}, run, false);
}

void Char::MoveAlongPoints(const std::vector<Ostra::Vector3>& pointData, bool run, bool allowUpdating) {
    if (pointData.empty()) return;
    Paths* path = ownPath.Get();
    if (path == nullptr) {
        KelDebug::LogWarning(sceneObject().name() + " cannot pathfind without a Paths component", this);
        return;
    }
    path->BuildNavPath(pointData);
    SetPath(path, run ? PathSpeed::Run : PathSpeed::Walk);
    const auto settings = KickStarter::settingsManager();
    // Three kinds of value: positive is the seconds left until PathUpdate pathfinds again, 0 means
    // no countdown, and -1 makes RecalculateActivePathfind refuse. A frequency of 0.5 gives 0.5
    // with updating allowed and -1 without.
    pathfindUpdateTime =
        allowUpdating ? std::max(0.0f, settings ? settings->pathfindUpdateFrequency : 0.0f) : -1.0f;
}

void Char::RecalculateActivePathfind() {
    Paths* path = activePath.Get();
    if (path == nullptr || pausePath || path != ownPath.Get() || pathfindUpdateTime < 0.0f ||
        path->nodes.empty())
        return;
    // The end point is passed by value, so it survives BuildNavPath rewriting the nodes it came
    // from.
    MoveToPoint(path->nodes.back(), isRunning, true);
}

void Char::EndPath() {
    EndPath(nullptr, true);
}

void Char::EndPath(bool stopTurningToo) {
    EndPath(nullptr, stopTurningToo);
}

void Char::StopAtOnce() {
    moveSpeed = 0.0f;
    exactDestination = defaultExactDestination;
    if (charState == CharState::Move || charState == CharState::Decelerate) charState = CharState::Idle;
}

// When optionalPath is given, nothing happens unless it is the active path, so a caller can end
// its own route without cutting off a newer one.
void Char::EndPath(Paths* optionalPath, bool stopTurningToo) {
    Paths* path = activePath.Get();
    if (optionalPath != nullptr && path != optionalPath) return;
    if (stopTurningToo) StopTurning();
    if (path != nullptr) {
        if (EventManager* events = KickStarter::eventManager()) events->Call_OnCharacterEndPath(this, path);
        // A foreign path is remembered with its nodes for ResumeLastPath, which must happen before
        // targetNode is reset below. The character's own path is scratch space and is emptied
        // instead.
        if (path != ownPath.Get())
            SetLastPath(path, targetNode, prevNode);
        else
            path->nodes.clear();
    }
    targetNode = 0;
    activePath = nullptr;
    pathfindUpdateTime = 0.0f;
    if (charState == CharState::Move) {
        if (retroPathfinding) {
            StopTurning();
            StopAtOnce();
        } else {
            charState = CharState::Decelerate;
        }
    }
}

// Stops dead where EndPath may slow down first. It raises no end event and leaves the nodes of the
// character's own path in place.
void Char::Halt(bool haltTurning) {
    if (Paths* path = activePath.Get(); path != nullptr && path != ownPath.Get())
        SetLastPath(path, targetNode, prevNode);
    targetNode = 0;
    activePath = nullptr;
    moveSpeed = 0.0f;
    if (haltTurning) StopTurning();
    StopAtOnce();
}

void Char::StartDecelerating() {
    if (!retroPathfinding) {
        charState = CharState::Decelerate;
        return;
    }
    StopAtOnce();
}

void Char::PausePath(float pauseTime) {
    if (retroPathfinding)
        StopAtOnce();
    else
        charState = CharState::Decelerate;
    pausePath = true;
    nodeActionList = nullptr;
    pausePathTime = Ostra::Time::time() + pauseTime;
}

void Char::PausePath(float pauseTime, Cutscene* pauseCutscene) {
    if (retroPathfinding)
        StopAtOnce();
    else
        charState = CharState::Decelerate;
    pausePath = true;
    if (pauseTime > 0.0f) {
        // The extra second keeps PathUpdate waiting until PauseThenRun has acted. With a pause of
        // 2 begun at time 10, the limit is 13, while the routine wakes at about 12, stores the
        // list and zeroes the limit.
        pausePathTime = Ostra::Time::time() + pauseTime + 1.0f;
        StartRoutine(PauseThenRun(pauseTime, pauseCutscene, nullptr));
        return;
    }
    pausePathTime = 0.0f;
    if (pauseCutscene != nullptr) pauseCutscene->Interact();
    nodeActionList = pauseCutscene;
}

void Char::PausePath(float pauseTime, ActionListAsset* pauseAsset) {
    if (retroPathfinding)
        StopAtOnce();
    else
        charState = CharState::Decelerate;
    pausePath = true;
    std::shared_ptr<ActionListAsset> asset;
    if (pauseAsset != nullptr)
        asset = std::shared_ptr<ActionListAsset>(std::shared_ptr<ActionListAsset>{}, pauseAsset);
    if (pauseTime > 0.0f) {
        pausePathTime = Ostra::Time::time() + pauseTime + 1.0f;
        StartRoutine(PauseThenRun(pauseTime, nullptr, asset));
        return;
    }
    pausePathTime = 0.0f;
    nodeActionList = pauseAsset != nullptr ? KelGame::RunActionListAsset(pauseAsset, -1, 0) : nullptr;
}

// The parameters are taken by value because the coroutine goes on using them after PausePath has
// returned.
Ostra::Routine Char::PauseThenRun(float pauseTime, Ostra::Ref<Cutscene> cutscene,
                                  std::shared_ptr<ActionListAsset> asset) {
    co_await Ostra::WaitForSeconds(pauseTime);
    // From here the stored list decides how long the pause lasts. If there is no list to run, the
    // zero lets PathUpdate move on at its next call.
    pausePathTime = 0.0f;
    if (Cutscene* list = cutscene.Get()) {
        list->Interact();
        nodeActionList = list;
    } else if (asset) {
        nodeActionList = KelGame::RunActionListAsset(asset.get(), -1, 0);
    }
}

bool Char::IsPathfinding() const {
    return activePath && activePath.Get() == ownPath.Get();
}

bool Char::IsMovingAlongPath() const {
    return activePath && !pausePath;
}

bool Char::WillStopAtNextNode() const {
    const Paths* path = activePath.Get();
    return path != nullptr && path->WillStopAtNextNode(targetNode);
}

// Falls back to the character's own position when there is no path or targetNode is out of range,
// so callers always get a usable point.
Ostra::Vector3 Char::GetTargetPosition(bool wantFinalDestination) const {
    if (const Paths* path = activePath.Get()) {
        if (wantFinalDestination && !path->nodes.empty()) return path->nodes.back();
        if (targetNode >= 0 && targetNode < static_cast<int>(path->nodes.size()))
            return path->nodes[targetNode];
    }
    return transform().position();
}

bool Char::CanTurnBeforeMoving() const {
    const Paths* path = activePath.Get();
    if (!turnBeforeWalking || !IsPathfinding() || targetNode >= 2 || path->nodes.size() < 2) return false;
    const auto settings = KickStarter::settingsManager();
    // A character already moving with periodic pathfinding on is not made to turn first, or every
    // refreshed route would interrupt its walk.
    return charState != CharState::Move || !settings || settings->pathfindUpdateFrequency <= 0.0f;
}

void Char::TurnBeforeWalking() {
    const Paths* path = activePath.Get();
    if (path == nullptr || path->nodes.size() < 2) return;
    if (retroPathfinding && (charState == CharState::Move || charState == CharState::Decelerate))
        charState = CharState::Idle;
    const Ostra::Vector3 n = path->nodes[1], p = transform().position();
    if (SceneSettings::IsOstra2D())
        SetLookDirection(Ostra::Vector3(n.x - p.x, 0.0f, n.y - p.y), false);
    else
        SetLookDirection(Ostra::Vector3(n.x - p.x, 0.0f, n.z - p.z), false);
    isTurningBeforeWalking = true;
    Turn(false);
}

// Asking also updates state: once the turn is over the flag is cleared. A turnSpeed of about zero
// counts as over, since such a turn would never finish.
bool Char::IsTurningBeforeWalking() {
    // The flags first: the turn itself is a rotation's worth of sums, asked for each walker each frame.
    if (isTurningBeforeWalking && !Ostra::Mathf::Approximately(turnSpeed, 0.0f) && IsTurning()) return true;
    isTurningBeforeWalking = false;
    return false;
}

// Meant to run once per frame, since the countdown subtracts deltaTime.
void Char::PathUpdate() {
    Paths* path = activePath.Get();
    if (path == nullptr || path->nodes.empty()) return;
    if (pausePath) {
        // Once a list is stored it decides; a list that has gone since has finished.
        if (ActionList* list = nodeActionList.Get()) {
            if (ActionListManager::IsListRunning(list)) return;
        } else if (Ostra::Time::time() <= pausePathTime) {
            return;
        }
        SetNextNodes(true);
        return;
    }

    const int count = static_cast<int>(path->nodes.size());
    if (targetNode < 0 || targetNode >= count) {
        KelDebug::LogWarning("Invalid node target - cannot update pathfinding on " + sceneObject().name(),
                             this);
        return;
    }
    if (pathfindUpdateTime > 0.0f) {
        pathfindUpdateTime -= Ostra::Time::deltaTime();
        if (pathfindUpdateTime <= 0.0f) {
            // The subtraction usually overshoots, for example 0.01 - 0.016 = -0.006, and
            // RecalculateActivePathfind rejects negative values, so it is set to 0 first.
            pathfindUpdateTime = 0.0f;
            RecalculateActivePathfind();
            // The new pathfind may have rebuilt the nodes and changed targetNode, so the path is
            // fetched and the range checked again before indexing.
            path = activePath.Get();
            if (path == nullptr || targetNode < 0 || targetNode >= static_cast<int>(path->nodes.size()))
                return;
        }
    }

    const Ostra::Vector3 d = path->nodes[targetNode] - transform().position();
    const bool is2D = SceneSettings::IsOstra2D();
    if (!is2D) {
        if (path->affectY) {
            SetMoveDirection(d, false);
            SetLookDirection(Ostra::Vector3(d.x, 0.0f, d.z), false);
        } else {
            SetLookDirection(Ostra::Vector3(d.x, 0.0f, d.z), false);
            SetMoveDirectionAsForward();
        }
    } else {
        SetMoveDirection(Ostra::Vector3(d.x, d.y, 0.0f), false);
        SetLookDirection(Ostra::Vector3(d.x, 0.0f, d.y), false);
    }

    const float distance = d.magnitude();
    // Drops to a walk shortly before a node where the character will stop; nodes it passes through
    // are taken at a run.
    if (isRunning && distance > 0.0f && distance < runDistanceThreshold && WillStopAtNextNode())
        isRunning = false;

    const auto& settings = KickStarter::settingsManager();
    float threshold = settings ? settings->GetDestinationThreshold(0.1f) : 0.1f;
    if (isRunning && motionControl == MotionControl::Automatic && walkSpeedScale != 0.0f) {
        const float ratio = runSpeedScale / walkSpeedScale;
        // A runner gets a wider arrival radius, less so the harder it brakes. With run scale 6 and
        // walk scale 2 the ratio is 3; a deceleration of 10 gives 3 - 0.1 * 10 = 2, turning 0.1
        // into 0.2. At 20 or more the factor is 1.
        threshold *= ratio + ((1.0f - ratio) / 20.0f) * std::clamp(GetDeceleration(), 1.0f, 20.0f);
    }
    if (retroPathfinding) threshold = 0.01f;
    // In 3D without affectY the height difference is ignored, because the character isn't steered
    // vertically and might never get close enough to a raised node.
    const bool arrived =
        is2D || path->affectY ? distance < threshold : Ostra::Vector3(d.x, 0.0f, d.z).magnitude() < threshold;
    if (!arrived) return;

    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnCharacterReachNode(this, path, targetNode);
    // nodeCommands may be shorter than nodes; nodes past its end simply have no command.
    if (targetNode < static_cast<int>(path->nodeCommands.size())) {
        NodeCommand& command = path->nodeCommands[targetNode];
        command.SetParameter(path->commandSource, &sceneObject());
        if (path->commandSource == ActionListSource::InScene) {
            if (command.cutscene && command.pausesCharacter) {
                // targetNode stays on this node during the pause. PathUpdate calls SetNextNodes
                // once the list is done.
                PausePath(path->nodePause, command.cutscene.Get());
                return;
            }
        } else if (command.actionListAsset && command.pausesCharacter) {
            PausePath(path->nodePause, command.actionListAsset.get());
            return;
        }
    }
    if (path->nodePause > 0.0f) {
        PausePath(path->nodePause);
        return;
    }
    SetNextNodes(false);
}

void Char::SetNextNodes(bool justResumedPath) {
    pausePath = false;
    lastDist = Ostra::Mathf::Infinity;
    nodeActionList = nullptr;
    Paths* path = activePath.Get();
    if (path == nullptr) return;

    bool playerControlled = false;
    if (IsPlayer()) {
        const StateHandler* handler = KickStarter::stateHandler();
        const auto* player = static_cast<const Player*>(this);
        // GetNextNode is told whether the player is steering along a locked path, which needs this
        // to be the current player and the game to be in normal play.
        playerControlled = KickStarter::player() == this && handler != nullptr && handler->IsInGameplay() &&
                           player->lockedPath;
    }
    const int old = targetNode;
    targetNode = path->GetNextNode(targetNode, prevNode, playerControlled, lockedPathType);
    prevNode = old;

    if (targetNode == 0 && path->pathType == Kel_PathType::Loop && path->teleportToStart) {
        Teleport(path->transform().position(), false);
        if (path->nodes.size() >= 2) SetLookDirection(path->nodes[1] - path->nodes[0], true);
        // The jump has already brought the character to the start, so a second pass asks for the
        // node that follows 0.
        SetNextNodes(false);
        return;
    }
    // GetNextNode reports the end of the route with -1.
    if (targetNode == -1) {
        EndPath();
        return;
    }
    // Only a character that stood still turns first; one passing straight through a node keeps
    // walking.
    if (justResumedPath && turnBeforeWalking) TurnBeforeWalking();
}

} // namespace Kel
