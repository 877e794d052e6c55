/*
 * Drives a character that moves by itself: each frame it may step aside for the player, refresh
 * its route to the character it follows and choose its movement state, and then the base character
 * step runs. Side-stepping and following share followUpdateTimer, and isEvadingPlayer keeps the
 * follow-distance check from cutting a side-step short. The remaining code carries this state to
 * and from save records. Its shared helpers serve both player and NPC records, while SaveData and
 * LoadData add the NPC's own parts and fix the order in which the helpers run.
 */
#include "characters/NPC.h"

#include "actionlists/AssetLoader.h"
#include "characters/AnimEngine.h"
#include "characters/FollowSortingMap.h"
#include "characters/NavigationEngine.h"
#include "characters/NavigationManager.h"
#include "characters/Player.h"
#include "characters/SortingMap.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "persistence/NPCData.h"
#include "persistence/PlayerData.h"
#include "persistence/Serializer.h"
#include "platform/Debug.h"
#include "platform/LayerMask.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Kel {

void NPC::Awake() {
    // Without settings both layers stay -1, which TurnOn and TurnOff take as "leave the layer
    // alone".
    if (const auto settings = KickStarter::settingsManager()) {
        LayerOn = Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
        LayerOff = Ostra::LayerMask::NameToLayer(settings->deactivatedLayer);
    }
    Char::Awake();
}

FollowSortingMap* NPC::SortingFollower() const {
    // A sprite child without the component does not end the search: the lookup falls through to
    // the root, so the result can still be null only when neither has one.
    if (const Ostra::Transform* child = spriteChild.Get())
        if (auto* follower = child->sceneObject().GetComponent<FollowSortingMap>()) return follower;
    return GetComponent<FollowSortingMap>();
}

Ostra::Renderer* NPC::SortingRenderer() const {
    if (const Ostra::Transform* child = spriteChild.Get())
        if (auto* renderer = child->sceneObject().GetComponent<Ostra::Renderer>()) return renderer;
    return GetComponent<Ostra::Renderer>();
}

// Frame step

void NPC::_Update() {
    // Runs first so that the character's step already sees the route and charState chosen in this
    // frame.
    NPCUpdate();
    Char::_Update();
}

void NPC::NPCUpdate() {
    // Being idle means an earlier side-step is over, so the flag is dropped before a new one is
    // considered. A route that is present and not paused is left alone.
    if (moveOutOfPlayersWay && charState == CharState::Idle) {
        isEvadingPlayer = false;
        if (GetPath() == nullptr || pausePath) StayAwayFromPlayer();
    }
    // The timer limits how often the route is planned anew: with a followFrequency of 0.5, about
    // twice a second. FollowUpdate resets it.
    if (followTarget) {
        followUpdateTimer -= Ostra::Time::deltaTime();
        if (followUpdateTimer <= 0.0f) FollowUpdate();
    }
    // Between timed refreshes the distance is still checked each frame, so stopping near the
    // target and changing between walk and run do not wait for the timer. FollowCheckDistance may
    // end the route, which is why GetPath is asked again below.
    if (GetPath() != nullptr && followTarget) FollowCheckDistanceMax(FollowCheckDistance());
    if (GetPath() != nullptr && !pausePath) {
        // With an active route the character moves, unless it must first turn on the spot. In that
        // case a custom state falls back to idle and a moving character slows down; other states
        // stay as they are.
        if (!IsTurningBeforeWalking())
            charState = CharState::Move;
        else if (charState == CharState::Custom)
            charState = CharState::Idle;
        else if (charState == CharState::Move)
            StartDecelerating();
    }
}

// Stepping out of the player's way

void NPC::StayAwayFromPlayer() {
    const Player* player = KickStarter::player();
    // Player derives from this class, so the character running this code may be the player itself
    // and must not flee from itself.
    if (player == nullptr || player == this) return;
    const Ostra::Vector3 away = transform().position() - player->transform().position();
    if (away.magnitude() >= minPlayerDistance) return;
    const Ostra::Vector3 up = transform().up();
    // Tried in order: straight away from the player, to either side, and last past the player. The
    // first direction with a usable route wins, and if none has one the character stays where it
    // is until the next idle frame tries again.
    const Ostra::Vector3 candidates[] = {away, Ostra::Vector3::Cross(up, away).normalized(),
                                         Ostra::Vector3::Cross(-up, away).normalized(), -away};
    for (std::size_t i = 0; i < std::size(candidates); ++i) {
        const auto points = TryNavPoint(candidates[i]);
        if (!points) continue;
        // Straight away, the whole route is walked as planned. For the other directions only its
        // end point is handed on. TryNavPoint never returns an empty route, so back() is valid
        // here.
        if (i == 0)
            MoveAlongPoints(*points, false, true);
        else
            MoveToPoint(points->back(), false, false);
        isEvadingPlayer = true;
        // Restarting the timer gives the side-step a full followFrequency before the timed follow
        // refresh can replace it.
        followUpdateTimer = followFrequency;
        return;
    }
}

std::optional<std::vector<Ostra::Vector3>> NPC::TryNavPoint(Ostra::Vector3 direction) const {
    const Ostra::Vector3 position = transform().position();
    // The length of the direction counts as the distance already kept, and the step covers the
    // shortfall plus a fifth. With a minPlayerDistance of 3 and the player 1 away, the step is (3
    // - 1) * 1.2 = 2.4.
    Ostra::Vector3 target =
        position + direction.normalized() * ((minPlayerDistance - direction.magnitude()) * 1.2f);
    if (SceneSettings::ActInScreenSpace())
        target = KelGame::GetScreenNavMesh(target);
    else if (SceneSettings::GetCameraPerspective() == CameraPerspective::ThreeD)
        target.y = position.y;
    NavigationManager* navigation = KickStarter::navigationManager();
    std::vector<Ostra::Vector3> points =
        navigation != nullptr ? navigation->GetPointsArray(position, target, const_cast<NPC*>(this))
                              : std::vector<Ostra::Vector3>{target};
    // Drops a route that ends too near its start to be worth walking: with a minPlayerDistance of
    // 3 the end must be at least 1.8 away. The empty test has to come first, because back() on an
    // empty vector is undefined.
    if (points.empty() || Ostra::Vector3::Distance(points.back(), position) < minPlayerDistance * 0.6f)
        return std::nullopt;
    return points;
}

// Following

void NPC::FollowAssign(Char* _followTarget, bool _followTargetIsPlayer, float _followFrequency,
                       float _followDistance, float _followDistanceMax, bool _faceWhenIdle,
                       bool _followRandomDirection, bool _followAcrossScenes) {
    // The flag overrides the passed target, which lets LoadFollow pass null and have the current
    // player looked up here.
    if (_followTargetIsPlayer) _followTarget = KickStarter::player();
    if (_followTarget != nullptr && _followFrequency > 0.0f && _followDistance > 0.0f &&
        _followDistanceMax > 0.0f) {
        followTarget = _followTarget;
        followTargetIsPlayer = _followTargetIsPlayer;
        followFrequency = _followFrequency;
        followDistance = _followDistance;
        followDistanceMax = _followDistanceMax;
        followFaceWhenIdle = _faceWhenIdle;
        followRandomDirection = _followRandomDirection;
        followAcrossScenes = false;
        followUpdateTimer = _followFrequency;
        // Halfway mark between the two distances, used to decide when a run drops back to a walk:
        // 2 and 6 give 4.
        followDistanceMed = (_followDistance + _followDistanceMax) / 2.0f;
        // The flag is kept only for a player character that is not the local one and follows the
        // current player; in other cases the request is dropped without a warning. IsPlayer must
        // be tested before the downcast to Player.
        if (_followAcrossScenes && _followTarget == KickStarter::player() && IsPlayer() &&
            !static_cast<const Player*>(this)->IsLocalPlayer())
            followAcrossScenes = true;
        return;
    }
    // A refused request also ends any following already under way; it does not carry on with the
    // old target. The warning names the first failed condition in the order tested.
    StopFollowing();
    const std::string reason = _followTarget == nullptr   ? "no target was set."
                               : _followFrequency <= 0.0f ? "frequency was zero."
                               : _followDistance <= 0.0f  ? "distance was zero."
                                                          : "max distance was zero.";
    KelDebug::LogWarning("NPC " + sceneObject().name() + " cannot follow because " + reason, this);
}

void NPC::StopFollowing() {
    // The route is ended only when a target was being followed, so a call on a character that
    // follows nobody leaves its route untouched.
    if (followTarget) EndPath();
    followTargetIsPlayer = false;
    followTarget = nullptr;
    followFrequency = 0.0f;
    followDistance = 0.0f;
}

// Does more than measure: inside followDistance it also ends the route and may turn the character
// to its target. Without a target it returns 0, which reads as "near enough" to the callers.
float NPC::FollowCheckDistance() {
    const Char* target = followTarget.Get();
    if (target == nullptr) return 0.0f;
    const Ostra::Vector3 position = transform().position(), goal = target->transform().position();
    const float distance = Ostra::Vector3::Distance(goal, position);
    // A side-step may lead through this range, so it is not stopped here. With
    // followRandomDirection the route also runs on to its end, since its goal is a point around
    // the target and not the target itself.
    if (distance < followDistance && !isEvadingPlayer) {
        if (!followRandomDirection) EndPath();
        if (GetPath() == nullptr && followFaceWhenIdle) {
            const Ostra::Vector3 d = goal - position;
            // In 2D the vertical screen offset becomes depth in the look direction: an offset of
            // (3, 4, 0) turns into (3, 0, 4).
            SetLookDirection(SceneSettings::IsOstra2D() ? Ostra::Vector3(d.x, 0.0f, d.y) : d, false);
        }
    }
    return distance;
}

// Asks for a new route only when the pace has to change: beyond the maximum while walking, or
// below the halfway mark while running. Between the two marks nothing happens, so the character
// does not flicker between walk and run.
void NPC::FollowCheckDistanceMax(float distance) {
    if (!followTarget) return;
    if (distance > followDistanceMax) {
        if (!isRunning) FollowUpdate();
    } else if (distance < followDistanceMed) {
        if (isRunning) FollowUpdate();
    }
}

void NPC::FollowUpdate() {
    // Reset before the early returns, so a target that is already near is not checked again by the
    // timer on every frame.
    followUpdateTimer = followFrequency;
    const float distance = FollowCheckDistance();
    const Char* target = followTarget.Get();
    if (target == nullptr || distance <= followDistance) return;
    Paths* own = ownPath.Get();
    if (own == nullptr) {
        KelDebug::LogWarning("Cannot move a character with no Paths component", this);
        return;
    }
    own->pathType = Kel_PathType::ForwardOnly;
    own->affectY = true;

    Ostra::Vector3 point = target->transform().position();
    if (SceneSettings::ActInScreenSpace()) point = KelGame::GetScreenNavMesh(point);
    // Without a navigation manager the route is this single point, a straight line to the target,
    // and followRandomDirection has no effect.
    std::vector<Ostra::Vector3> points{point};
    if (NavigationManager* navigation = KickStarter::navigationManager()) {
        // Swaps the target's position for a point near it, with the follow distance and its
        // maximum as bounds, before the route is planned.
        if (followRandomDirection && navigation->navigationEngine)
            point = navigation->navigationEngine->GetPointNear(point, followDistance, followDistanceMax);
        points = navigation->GetPointsArray(transform().position(), point, this);
    }
    // Two thresholds keep the pace steady. With distances 2 and 6 and the halfway mark at 4, a gap
    // of 7 means running, a gap of 3 means walking, and a gap of 5 keeps whichever pace the
    // character already has.
    const bool run = distance > followDistanceMax || (isRunning && distance >= followDistanceMed);
    MoveAlongPoints(points, run, true);
    // The follow route has replaced the side-step, so FollowCheckDistance may stop the character
    // again.
    isEvadingPlayer = false;
}

// Presence

void NPC::HideFromView(Player* player) {
    Halt();
    Teleport(transform().position() + Ostra::Vector3(100.0f, -100.0f, 100.0f));
    if (player != nullptr)
        Ostra::Debug::Log("NPC '" + sceneObject().name() +
                              "' was moved out of the way to make way for the associated Player '" +
                              player->sceneObject().name() + "'.",
                          this);
}

void NPC::TurnOn() {
    if (LayerOn >= 0) sceneObject().SetLayer(LayerOn);
}

void NPC::TurnOff() {
    if (LayerOff >= 0) sceneObject().SetLayer(LayerOff);
}

// The save record

template <class Record>
void NPC::SaveCharacterState(Record& record, const CharacterRecordNames<Record>& names) {
    // No animator save component is carried, so a Custom state is not kept.
    record.inCustomCharState = false;
    names.walkSound(record) = walkSound ? AssetLoader::GetAssetInstanceID(walkSound.get()) : "";
    names.runSound(record) = runSound ? AssetLoader::GetAssetInstanceID(runSound.get()) : "";
    names.portraitGraphic(record) =
        portraitIcon.texture ? AssetLoader::GetAssetInstanceID(portraitIcon.texture.get()) : "";
    names.speechLabel(record) = GetName(0);
    names.displayLineID(record) = displayLineID;
    names.walkSpeed(record) = walkSpeedScale;
    names.runSpeed(record) = runSpeedScale;

    names.lockDirection(record) = lockDirection;
    names.lockScale(record) = lockScale;
    const FollowSortingMap* sortingFollower = SortingFollower();
    // A character without a sorting follower is saved as not locked, so loading leaves its
    // renderer's order and layer as they are.
    names.lockSorting(record) = sortingFollower != nullptr && sortingFollower->lockSorting;
    names.spriteDirection(record) = GetSpriteDirectionToSave();
    names.spriteScale(record) = spriteScale;
    if (const Ostra::Renderer* renderer = SortingRenderer()) {
        names.sortingOrder(record) = renderer->sortingOrder;
        names.sortingLayer(record) = renderer->sortingLayerName();
    }

    // Zero means no path. Both IDs are cleared here, so SaveData has to look up the real ones
    // after this call or they would be lost.
    names.lastPathID(record) = 0;
    names.pathID(record) = 0;
    if (Paths* path = GetPath()) {
        names.targetNode(record) = targetNode;
        names.prevNode(record) = prevNode;
        names.isRunning(record) = isRunning;
        names.pathAffectY(record) = path->affectY;
        // Only the character's own path is written out in full. A route on another Paths object is
        // kept by that object's ID, which SaveData fills in.
        if (path == ownPath.Get()) names.pathData(record) = Serializer::CreatePathData(*path);
    }
    if (GetLastPath() != nullptr) {
        names.lastTargetNode(record) = GetLastTargetNode();
        names.lastPrevNode(record) = GetLastPrevNode();
    }
    record.spriteDirectionData = spriteDirectionData().SaveData();
}

template <class Record>
void NPC::LoadCharacterState(const Record& record, const CharacterRecordNames<Record>& names) {
    lockDirection = names.lockDirection(record);
    lockScale = names.lockScale(record);
    // With no follower to hold the lock, ReleaseSorting runs whatever the record says; a saved
    // lock then has its order and layer written to the renderer further down.
    if (FollowSortingMap* sortingFollower = SortingFollower())
        sortingFollower->lockSorting = names.lockSorting(record);
    else
        ReleaseSorting();
    // The saved direction and scale count only while they are locked. Otherwise the character
    // keeps its present values.
    if (lockDirection) {
        spriteDirection = names.spriteDirection(record);
        UpdateFrameFlipping(true);
    }
    if (lockScale) spriteScale = names.spriteScale(record);
    if (names.lockSorting(record))
        if (Ostra::Renderer* renderer = SortingRenderer()) {
            renderer->sortingOrder = names.sortingOrder(record);
            renderer->SetSortingLayerName(names.sortingLayer(record));
        }
}

// The template bodies live in this source file, so other source files can link only to the record
// types listed here. A further record type needs its own pair of lines.
template void NPC::SaveCharacterState(NPCData&, const CharacterRecordNames<NPCData>&);
template void NPC::SaveCharacterState(PlayerData&, const CharacterRecordNames<PlayerData>&);
template void NPC::LoadCharacterState(const NPCData&, const CharacterRecordNames<NPCData>&);
template void NPC::LoadCharacterState(const PlayerData&, const CharacterRecordNames<PlayerData>&);

void NPC::SaveHeadAndSortingMap(CharacterRecordState& record, const std::string& owner) const {
    const Ostra::Transform* headTarget = GetHeadTurnTargetTransform();
    // Only a head turn set by hand is kept; with any other facing the fields are cleared, so a
    // reused record holds no old target.
    if (GetHeadFacing() == HeadFacing::Manual && headTarget != nullptr) {
        record.isHeadTurning = true;
        record.headTargetID = Serializer::GetConstantID(&headTarget->sceneObject(), false);
        // The record still says the head is turning, but loading takes an ID of 0 as no target and
        // clears the turn.
        if (record.headTargetID == 0)
            KelDebug::LogWarning("The " + owner + "'s head-turning target Transform, " + headTarget->name() +
                                     ", was not saved because it has no Constant ID",
                                 this);
        const Ostra::Vector3 offset = GetHeadTurnTargetOffset();
        record.headTargetX = offset.x;
        record.headTargetY = offset.y;
        record.headTargetZ = offset.z;
    } else {
        record.isHeadTurning = false;
        record.headTargetID = 0;
        record.headTargetX = record.headTargetY = record.headTargetZ = 0.0f;
    }

    record.followSortingMap = false;
    record.customSortingMapID = 0;
    if (const FollowSortingMap* follower = followSortingMap.Get()) {
        record.followSortingMap = follower->followSortingMap;
        // A map of its own matters only when the follower does not use the scene's map, so the ID
        // stays 0 in the other case.
        if (!follower->followSortingMap)
            if (const SortingMap* map = follower->GetSortingMap()) {
                record.customSortingMapID = Serializer::GetConstantID(&map->sceneObject(), false);
                if (record.customSortingMapID == 0)
                    KelDebug::LogWarning("The " + owner + "'s SortingMap, " + map->name() +
                                             ", was not saved because it has no Constant ID",
                                         this);
            }
    }
}

bool NPC::SaveFollow(CharacterRecordState& record, bool keepTarget) const {
    const Char* target = GetFollowTarget();
    // Following the player counts as following even while no player object is held, because
    // loading looks the player up again.
    if (!keepTarget || (target == nullptr && !followTargetIsPlayer)) {
        record.followTargetID = 0;
        record.followFrequency = 0.0f;
        record.followDistance = 0.0f;
        record.followTargetIsPlayer = record.followFaceWhenIdle = record.followRandomDirection = false;
        return true;
    }
    // The player needs no ID, as the flag alone identifies it. For another target an ID of 0 means
    // it could not be found again on loading, so nothing is written.
    const int targetID = followTargetIsPlayer || target == nullptr
                             ? 0
                             : Serializer::GetConstantID(&target->sceneObject(), false);
    if (!followTargetIsPlayer && targetID == 0) {
        KelDebug::LogWarning("Want to save follow data for " + sceneObject().name() + " but " +
                                 (target != nullptr ? target->name() : std::string()) + " has no ID!",
                             this);
        return false;
    }
    record.followTargetID = targetID;
    record.followTargetIsPlayer = followTargetIsPlayer;
    record.followFrequency = followFrequency;
    record.followDistance = followDistance;
    record.followDistanceMax = followDistanceMax;
    record.followFaceWhenIdle = followFaceWhenIdle;
    record.followRandomDirection = followRandomDirection;
    return true;
}

void NPC::LoadFollow(const CharacterRecordState& record, bool acrossScenes) {
    // An ID that no longer resolves gives null. Loading then tries the player if the flag is set,
    // and otherwise stops following. Checking that a player exists avoids the warning FollowAssign
    // would log for a missing target.
    Char* target =
        record.followTargetID != 0 ? ConstantID::GetComponent<Char>(record.followTargetID) : nullptr;
    if (target != nullptr)
        FollowAssign(target, record.followTargetIsPlayer, record.followFrequency, record.followDistance,
                     record.followDistanceMax, record.followFaceWhenIdle, record.followRandomDirection,
                     acrossScenes);
    else if (record.followTargetIsPlayer && KickStarter::player() != nullptr)
        FollowAssign(nullptr, true, record.followFrequency, record.followDistance, record.followDistanceMax,
                     record.followFaceWhenIdle, record.followRandomDirection, acrossScenes);
    else
        StopFollowing();
}

void NPC::LoadHeadSortingAndDirections(const CharacterRecordState& record) {
    ConstantID* headTarget = record.isHeadTurning && record.headTargetID != 0
                                 ? ConstantID::GetComponent(record.headTargetID)
                                 : nullptr;
    if (headTarget != nullptr)
        SetHeadTurnTarget(&headTarget->transform(),
                          Ostra::Vector3(record.headTargetX, record.headTargetY, record.headTargetZ), true,
                          HeadFacing::Manual);
    else
        ClearHeadTurnTarget(true);

    SceneSettings* scene = KickStarter::sceneSettings();
    SortingMap* sceneMap = scene != nullptr ? scene->sortingMap.Get() : nullptr;
    SortingMap* customMap = record.customSortingMapID != 0
                                ? ConstantID::GetComponent<SortingMap>(record.customSortingMapID)
                                : nullptr;
    // Applies to each follower found among the children, while saving read just the one in
    // followSortingMap. If a custom map cannot be found, the followers keep the map they have.
    for (FollowSortingMap* follower : GetComponentsInChildren<FollowSortingMap>(true)) {
        follower->followSortingMap = record.followSortingMap;
        if (record.followSortingMap) {
            if (sceneMap != nullptr) follower->SetSortingMap(sceneMap);
        } else if (customMap != nullptr) {
            follower->SetSortingMap(customMap);
        }
    }
    spriteDirectionData().LoadData(record.spriteDirectionData);
}

NPCData& NPC::SaveData(NPCData& npcData) {
    NPCData* record = &npcData;
    const Ostra::Vector3 euler = TransformRotation().eulerAngles();
    record->RotX = euler.x;
    record->RotY = euler.y;
    record->RotZ = euler.z;
    // The engine may hand back a different record, so from here on everything is written through
    // the pointer, and the caller must use the returned reference instead of its own argument.
    if (AnimEngine* engine = GetAnimEngine()) record = &engine->SaveNPCData(*record, this);
    SaveCharacterState(*record, NPCData::characterNames);

    // Comes after SaveCharacterState, which sets both path IDs to 0.
    if (Paths* path = GetPath(); path != nullptr && path != ownPath.Get()) {
        record->pathID = Serializer::GetConstantID(&path->sceneObject(), false);
        if (record->pathID == 0)
            KelDebug::LogWarning(
                "Want to save path data for " + sceneObject().name() + " but path has no ID!", this);
    }
    if (Paths* last = GetLastPath()) {
        record->lastPathID = Serializer::GetConstantID(&last->sceneObject(), false);
        if (record->lastPathID == 0)
            KelDebug::LogWarning(
                "Want to save previous path data for " + sceneObject().name() + " but path has no ID!", this);
    }

    // The result is not needed: on failure SaveFollow has already logged a warning and left the
    // follow fields as they were.
    SaveFollow(*record, true);
    SaveHeadAndSortingMap(*record, "NPC " + sceneObject().name());
    return *record;
}

void NPC::LoadData(const NPCData& data) {
    charState = data.inCustomCharState ? CharState::Custom : CharState::Idle;
    // Drops the present route first, so nothing from before the load is still being walked while
    // the state is replaced.
    EndPath();

    if (AnimEngine* engine = GetAnimEngine()) engine->LoadNPCData(data, this);
    if (!data.speechLabel.empty()) SetName(data.speechLabel, data.displayLineID);
    walkSpeedScale = data.walkSpeed;
    runSpeedScale = data.runSpeed;
    LoadCharacterState(data, NPCData::characterNames);
    // Must come before the route is restored, since LoadFollow can reach StopFollowing, which ends
    // the current route.
    LoadFollow(data, false);

    Halt(true);

    Paths* own = ownPath.Get();
    // A fully saved own path wins over a path ID. SetPath resumes at the saved nodes, and
    // isRunning is set after it.
    if (!data.pathData.empty() && own != nullptr) {
        Serializer::RestorePathData(own, data.pathData);
        SetPath(own, data.targetNode, data.prevNode, data.pathAffectY);
        isRunning = data.isRunning;
    } else if (data.pathID != 0) {
        if (Paths* path = ConstantID::GetComponent<Paths>(data.pathID))
            SetPath(path, data.targetNode, data.prevNode);
        else
            KelDebug::LogWarning("Trying to assign a path for NPC " + sceneObject().name() +
                                     ", but the path was not found - was it deleted?",
                                 this);
    }
    // The previous path is restored separately from the current one, so a character without an
    // active route can still have it.
    if (data.lastPathID != 0) {
        if (Paths* last = ConstantID::GetComponent<Paths>(data.lastPathID))
            SetLastPath(last, data.lastTargetNode, data.lastPrevNode);
        else
            KelDebug::LogWarning("Trying to assign the previous path for NPC " + sceneObject().name() +
                                     ", but the path was not found - was it deleted?",
                                 this);
    }

    LoadHeadSortingAndDirections(data);
}

} // namespace Kel
