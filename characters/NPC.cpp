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
#include "persistence/Serializer.h"
#include "platform/Debug.h"
#include "platform/LayerMask.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Kel {

void NPC::Awake() {
    if (const auto settings = KickStarter::settingsManager()) {
        LayerOn = Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
        LayerOff = Ostra::LayerMask::NameToLayer(settings->deactivatedLayer);
    }
    Char::Awake();
}

FollowSortingMap* NPC::SortingFollower() const {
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
    NPCUpdate();
    Char::_Update();
}

void NPC::NPCUpdate() {
    if (moveOutOfPlayersWay && charState == CharState::Idle) {
        isEvadingPlayer = false;
        if (GetPath() == nullptr || pausePath) StayAwayFromPlayer();
    }
    if (followTarget) {
        followUpdateTimer -= Ostra::Time::deltaTime();
        if (followUpdateTimer <= 0.0f) FollowUpdate();
    }
    if (GetPath() != nullptr && followTarget) FollowCheckDistanceMax(FollowCheckDistance());
    if (GetPath() != nullptr && !pausePath) {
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
    if (player == nullptr || player == this) return;
    const Ostra::Vector3 away = transform().position() - player->transform().position();
    if (away.magnitude() >= minPlayerDistance) return;
    const Ostra::Vector3 up = transform().up();
    const Ostra::Vector3 candidates[] = {away, Ostra::Vector3::Cross(up, away).normalized(),
                                         Ostra::Vector3::Cross(-up, away).normalized(), -away};
    for (std::size_t i = 0; i < std::size(candidates); ++i) {
        const auto points = TryNavPoint(candidates[i]);
        if (!points) continue;
        if (i == 0)
            MoveAlongPoints(*points, false, true);
        else
            MoveToPoint(points->back(), false, false);
        isEvadingPlayer = true;
        followUpdateTimer = followFrequency;
        return;
    }
}

std::optional<std::vector<Ostra::Vector3>> NPC::TryNavPoint(Ostra::Vector3 direction) const {
    const Ostra::Vector3 position = transform().position();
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
    if (points.empty() || Ostra::Vector3::Distance(points.back(), position) < minPlayerDistance * 0.6f)
        return std::nullopt;
    return points;
}

// Following

void NPC::FollowAssign(Char* _followTarget, bool _followTargetIsPlayer, float _followFrequency,
                       float _followDistance, float _followDistanceMax, bool _faceWhenIdle,
                       bool _followRandomDirection, bool _followAcrossScenes) {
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
        followDistanceMed = (_followDistance + _followDistanceMax) / 2.0f;
        if (_followAcrossScenes && _followTarget == KickStarter::player() && IsPlayer() &&
            !static_cast<const Player*>(this)->IsLocalPlayer())
            followAcrossScenes = true;
        return;
    }
    StopFollowing();
    const std::string reason = _followTarget == nullptr   ? "no target was set."
                               : _followFrequency <= 0.0f ? "frequency was zero."
                               : _followDistance <= 0.0f  ? "distance was zero."
                                                          : "max distance was zero.";
    KelDebug::LogWarning("NPC " + sceneObject().name() + " cannot follow because " + reason, this);
}

void NPC::StopFollowing() {
    if (followTarget) EndPath();
    followTargetIsPlayer = false;
    followTarget = nullptr;
    followFrequency = 0.0f;
    followDistance = 0.0f;
}

float NPC::FollowCheckDistance() {
    const Char* target = followTarget.Get();
    if (target == nullptr) return 0.0f;
    const Ostra::Vector3 position = transform().position(), goal = target->transform().position();
    const float distance = Ostra::Vector3::Distance(goal, position);
    if (distance < followDistance && !isEvadingPlayer) {
        if (!followRandomDirection) EndPath();
        if (GetPath() == nullptr && followFaceWhenIdle) {
            const Ostra::Vector3 d = goal - position;
            SetLookDirection(SceneSettings::IsOstra2D() ? Ostra::Vector3(d.x, 0.0f, d.y) : d, false);
        }
    }
    return distance;
}

void NPC::FollowCheckDistanceMax(float distance) {
    if (!followTarget) return;
    if (distance > followDistanceMax) {
        if (!isRunning) FollowUpdate();
    } else if (distance < followDistanceMed) {
        if (isRunning) FollowUpdate();
    }
}

void NPC::FollowUpdate() {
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
    std::vector<Ostra::Vector3> points{point};
    if (NavigationManager* navigation = KickStarter::navigationManager()) {
        if (followRandomDirection && navigation->navigationEngine)
            point = navigation->navigationEngine->GetPointNear(point, followDistance, followDistanceMax);
        points = navigation->GetPointsArray(transform().position(), point, this);
    }
    const bool run = distance > followDistanceMax || (isRunning && distance >= followDistanceMed);
    MoveAlongPoints(points, run, true);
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

NPCData& NPC::SaveData(NPCData& npcData) {
    NPCData* record = &npcData;
    const Ostra::Vector3 euler = TransformRotation().eulerAngles();
    record->RotX = euler.x;
    record->RotY = euler.y;
    record->RotZ = euler.z;
    // No animator save component is carried, so a Custom state is not kept.
    record->inCustomCharState = false;
    if (AnimEngine* engine = GetAnimEngine()) record = &engine->SaveNPCData(*record, this);

    record->walkSound = walkSound ? AssetLoader::GetAssetInstanceID(walkSound.get()) : "";
    record->runSound = runSound ? AssetLoader::GetAssetInstanceID(runSound.get()) : "";
    record->speechLabel = GetName(0);
    record->displayLineID = displayLineID;
    record->portraitGraphic =
        portraitIcon.texture ? AssetLoader::GetAssetInstanceID(portraitIcon.texture.get()) : "";
    record->walkSpeed = walkSpeedScale;
    record->runSpeed = runSpeedScale;
    record->lockDirection = lockDirection;
    record->lockScale = lockScale;
    const FollowSortingMap* sortingFollower = SortingFollower();
    record->lockSorting = sortingFollower != nullptr && sortingFollower->lockSorting;
    record->spriteDirection = GetSpriteDirectionToSave();
    record->spriteScale = spriteScale;
    if (const Ostra::Renderer* renderer = SortingRenderer()) {
        record->sortingOrder = renderer->sortingOrder;
        record->sortingLayer = renderer->sortingLayerName();
    }

    record->lastPathID = 0;
    record->pathID = 0;
    if (Paths* path = GetPath()) {
        record->targetNode = targetNode;
        record->prevNode = prevNode;
        record->isRunning = isRunning;
        record->pathAffectY = path->affectY;
        if (path == ownPath.Get()) {
            record->pathData = Serializer::CreatePathData(*path);
        } else {
            record->pathID = Serializer::GetConstantID(&path->sceneObject(), false);
            if (record->pathID == 0)
                KelDebug::LogWarning(
                    "Want to save path data for " + sceneObject().name() + " but path has no ID!", this);
        }
    }
    if (Paths* last = GetLastPath()) {
        record->lastTargetNode = GetLastTargetNode();
        record->lastPrevNode = GetLastPrevNode();
        record->lastPathID = Serializer::GetConstantID(&last->sceneObject(), false);
        if (record->lastPathID == 0)
            KelDebug::LogWarning(
                "Want to save previous path data for " + sceneObject().name() + " but path has no ID!", this);
    }

    const Char* target = GetFollowTarget();
    if (target == nullptr && !followTargetIsPlayer) {
        record->followTargetID = 0;
        record->followFrequency = 0.0f;
        record->followDistance = 0.0f;
        record->followTargetIsPlayer = record->followFaceWhenIdle = record->followRandomDirection = false;
    } else {
        const int targetID = followTargetIsPlayer || target == nullptr
                                 ? 0
                                 : Serializer::GetConstantID(&target->sceneObject(), false);
        if (!followTargetIsPlayer && targetID == 0) {
            KelDebug::LogWarning("Want to save follow data for " + sceneObject().name() + " but " +
                                     (target != nullptr ? target->name() : std::string()) + " has no ID!",
                                 this);
        } else {
            record->followTargetID = targetID;
            record->followTargetIsPlayer = followTargetIsPlayer;
            record->followFrequency = followFrequency;
            record->followDistance = followDistance;
            record->followDistanceMax = followDistanceMax;
            record->followFaceWhenIdle = followFaceWhenIdle;
            record->followRandomDirection = followRandomDirection;
        }
    }

    const Ostra::Transform* headTarget = GetHeadTurnTargetTransform();
    if (GetHeadFacing() == HeadFacing::Manual && headTarget != nullptr) {
        record->isHeadTurning = true;
        record->headTargetID = Serializer::GetConstantID(&headTarget->sceneObject(), false);
        if (record->headTargetID == 0)
            KelDebug::LogWarning("The NPC " + sceneObject().name() + "'s head-turning target Transform, " +
                                     headTarget->name() + ", was not saved because it has no Constant ID",
                                 this);
        const Ostra::Vector3 offset = GetHeadTurnTargetOffset();
        record->headTargetX = offset.x;
        record->headTargetY = offset.y;
        record->headTargetZ = offset.z;
    } else {
        record->isHeadTurning = false;
        record->headTargetID = 0;
        record->headTargetX = record->headTargetY = record->headTargetZ = 0.0f;
    }

    record->followSortingMap = false;
    record->customSortingMapID = 0;
    if (const FollowSortingMap* follower = followSortingMap.Get()) {
        record->followSortingMap = follower->followSortingMap;
        if (!follower->followSortingMap)
            if (const SortingMap* map = follower->GetSortingMap()) {
                record->customSortingMapID = Serializer::GetConstantID(&map->sceneObject(), false);
                if (record->customSortingMapID == 0)
                    KelDebug::LogWarning("The NPC " + sceneObject().name() + "'s SortingMap, " + map->name() +
                                             ", was not saved because it has no Constant ID",
                                         this);
            }
    }

    record->spriteDirectionData = spriteDirectionData().SaveData();
    return *record;
}

void NPC::LoadData(const NPCData& data) {
    charState = data.inCustomCharState ? CharState::Custom : CharState::Idle;
    EndPath();

    if (AnimEngine* engine = GetAnimEngine()) engine->LoadNPCData(data, this);
    if (!data.speechLabel.empty()) SetName(data.speechLabel, data.displayLineID);
    walkSpeedScale = data.walkSpeed;
    runSpeedScale = data.runSpeed;
    lockDirection = data.lockDirection;
    lockScale = data.lockScale;
    if (FollowSortingMap* sortingFollower = SortingFollower())
        sortingFollower->lockSorting = data.lockSorting;
    else
        ReleaseSorting();
    if (lockDirection) {
        spriteDirection = data.spriteDirection;
        UpdateFrameFlipping(true);
    }
    if (lockScale) spriteScale = data.spriteScale;
    if (data.lockSorting)
        if (Ostra::Renderer* renderer = SortingRenderer()) {
            renderer->sortingOrder = data.sortingOrder;
            renderer->SetSortingLayerName(data.sortingLayer);
        }

    Char* target = data.followTargetID != 0 ? ConstantID::GetComponent<Char>(data.followTargetID) : nullptr;
    if (target != nullptr)
        FollowAssign(target, data.followTargetIsPlayer, data.followFrequency, data.followDistance,
                     data.followDistanceMax, data.followFaceWhenIdle, data.followRandomDirection, false);
    else if (data.followTargetIsPlayer && KickStarter::player() != nullptr)
        FollowAssign(nullptr, true, data.followFrequency, data.followDistance, data.followDistanceMax,
                     data.followFaceWhenIdle, data.followRandomDirection, false);
    else
        StopFollowing();

    Halt(true);

    Paths* own = ownPath.Get();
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
    if (data.lastPathID != 0) {
        if (Paths* last = ConstantID::GetComponent<Paths>(data.lastPathID))
            SetLastPath(last, data.lastTargetNode, data.lastPrevNode);
        else
            KelDebug::LogWarning("Trying to assign the previous path for NPC " + sceneObject().name() +
                                     ", but the path was not found - was it deleted?",
                                 this);
    }

    ConstantID* headTarget =
        data.isHeadTurning && data.headTargetID != 0 ? ConstantID::GetComponent(data.headTargetID) : nullptr;
    if (headTarget != nullptr)
        SetHeadTurnTarget(&headTarget->transform(),
                          Ostra::Vector3(data.headTargetX, data.headTargetY, data.headTargetZ), true,
                          HeadFacing::Manual);
    else
        ClearHeadTurnTarget(true);

    SceneSettings* scene = KickStarter::sceneSettings();
    SortingMap* sceneMap = scene != nullptr ? scene->sortingMap.Get() : nullptr;
    SortingMap* customMap = data.customSortingMapID != 0
                                ? ConstantID::GetComponent<SortingMap>(data.customSortingMapID)
                                : nullptr;
    for (FollowSortingMap* follower : GetComponentsInChildren<FollowSortingMap>(true)) {
        follower->followSortingMap = data.followSortingMap;
        if (data.followSortingMap) {
            if (sceneMap != nullptr) follower->SetSortingMap(sceneMap);
        } else if (customMap != nullptr) {
            follower->SetSortingMap(customMap);
        }
    }
    spriteDirectionData().LoadData(data.spriteDirectionData);
}

} // namespace Kel
