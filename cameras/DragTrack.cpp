/*
 * Keeps draggable objects on a track, where a position is a proportion from 0 to 1 stored in the
 * draggable's trackValue. UpdateDraggable refreshes that value and then runs the checks that
 * depend on it: region sounds, snapping and connections to other tracks. Motion takes one of two
 * paths, forces on a rigid body or direct changes of trackValue for objects that do not use one.
 * Snap points serve as sound regions, resting places and junctions, and a connection compares the
 * player's input on this track with the tracks it leads to. The rest is arc geometry for curved
 * tracks and the collision rules between a draggable, its end colliders and the scene.
 */
#include "cameras/DragTrack.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/Kel_Trigger.h"
#include "cameras/Moveable_Drag.h"
#include "characters/Player.h"
#include "core/FirstFreeID.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/Resource.h"
#include "interaction/PlayerInput.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <cmath>
#include <limits>

namespace Kel {

namespace {

// Stands for "no match" in the searches below: it never passes a less-than test, so such a
// candidate is not picked.
constexpr float infinity = std::numeric_limits<float>::infinity();

Ostra::Vector2 CursorPosition() {
    const PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->GetMousePosition() : Ostra::Vector2();
}

} // namespace

Ostra::Vector2 DragTrack::ScreenPoint(Ostra::Vector3 world) {
    Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) return {};
    const Ostra::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// Connections

bool TrackSnapConnection::IsValid() const {
    // The target needs at least one snap point, because MakeConnection can only land on one.
    const DragTrack* track = connectedTrack.Get();
    return track != nullptr && track->TypeSupportsSnapConnections() && !track->allTrackSnapData.empty();
}

float TrackSnapConnection::EvaluateInputScore(DragMovementCalculation dragMovementCalculation,
                                              Moveable_Drag* draggable, Ostra::Vector3 dragForce) const {
    // The two modes score on opposite scales. By cursor the score is a screen distance, where
    // smaller is better; by drag vector it is a dot product, where a larger size is better. An
    // invalid connection gets the worst score of its scale, infinity or 0.
    const bool byCursor = dragMovementCalculation == DragMovementCalculation::CursorPosition;
    if (!IsValid()) return byCursor ? infinity : 0.0f;
    if (byCursor) return connectedTrack->GetMinDistanceToScreenPoint(CursorPosition());
    return connectedTrack->GetForceDotProduct(dragForce, draggable);
}

void TrackSnapConnection::MakeConnection(Moveable_Drag* draggable) const {
    DragTrack* track = connectedTrack.Get();
    if (track == nullptr || draggable == nullptr) return;
    // Picks the enabled snap point closest to the draggable in world space. If all are disabled,
    // nothing happens and the draggable stays on its present track.
    const TrackSnapData* nearest = nullptr;
    float nearestDistance = infinity;
    for (const TrackSnapData& snap : track->allTrackSnapData) {
        if (!snap.IsEnabled()) continue;
        // Squared lengths rank the points in the same order as lengths and save a square root.
        const float distance =
            (snap.GetWorldPosition(*track) - draggable->transform().position()).sqrMagnitude();
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &snap;
        }
    }
    if (nearest != nullptr) draggable->SnapToTrackRegion(track, nearest->id);
}

// Snap points

TrackSnapData::TrackSnapData(float _positionAlong, const std::vector<int>& idArray)
    : positionAlong(_positionAlong), id(FirstFreeID(idArray)) {}

Ostra::Vector3 TrackSnapData::GetWorldPosition(const DragTrack& track) const {
    return track.GetGizmoPosition(positionAlong);
}

// The result is signed and turns to infinity outside the point's width. For a point at 0.5 with
// width 0.1, a track value of 0.55 gives -0.05 and 0.7 gives infinity. Disabled points are
// measured too, unlike in IsWithinRegion.
float TrackSnapData::GetDistanceFrom(float trackValue) const {
    const float difference = positionAlong - trackValue;
    return std::fabs(difference) <= width ? difference : infinity;
}

bool TrackSnapData::IsWithinRegion(float trackValue) const {
    return !isDisabled && std::fabs(positionAlong - trackValue) <= width;
}

void TrackSnapData::MoveTo(Moveable_Drag* draggable, float speed) const {
    if (draggable != nullptr) draggable->AutoMoveAlongTrack(positionAlong, speed, true, 1, id);
}

// Runs only the kind that the source names; if that one is not set, nothing runs, even when the
// other is.
void TrackSnapData::RunSnapCutscene(ActionListSource actionListSource) const {
    if (actionListSource == ActionListSource::AssetFile) {
        if (actionListAssetOnSnap) actionListAssetOnSnap->Interact();
    } else if (Cutscene* cutscene = cutsceneOnSnap.Get()) {
        cutscene->Interact();
    }
}

// Decides at a junction whether the draggable changes track. The present track's own score is the
// mark to beat, so a connection wins only by fitting the input better.
void TrackSnapData::EvaluateConnectionPoints(DragTrack* track, Moveable_Drag* draggable,
                                             Ostra::Vector3 dragForce) const {
    if (isDisabled || connections.empty() || draggable == nullptr) return;
    DragTrack* current = draggable->track.Get();
    if (current == nullptr) return;
    const DragMovementCalculation calculation = current->dragMovementCalculation;

    float own = 0.0f;
    if (calculation == DragMovementCalculation::CursorPosition) {
        const Ostra::Vector2 cursor = CursorPosition();
        // The finger is over the object: no direction to choose by.
        if (Ostra::Vector2::Distance(DragTrack::ScreenPoint(draggable->transform().position()), cursor) <
            0.05f)
            return;
        own = current->GetMinDistanceToScreenPoint(cursor);
    } else {
        own = current->GetForceDotProduct(dragForce, draggable);
    }

    float bestAbs = std::fabs(own);
    float bestScore = own;
    const TrackSnapConnection* best = nullptr;
    for (const TrackSnapConnection& connection : connections) {
        const float score = connection.EvaluateInputScore(calculation, draggable, dragForce);
        // Size counts first and sign only breaks a tie. With an own score of 2 and connections
        // scoring -3 and 3, the -3 takes the lead by size, and the 3 then replaces it as the
        // larger signed value.
        if (calculation == DragMovementCalculation::DragVector) {
            if (std::fabs(score) > bestAbs || (std::fabs(score) == bestAbs && score > bestScore)) {
                best = &connection;
                bestAbs = std::fabs(score);
                bestScore = score;
            }
        } else if (score < bestScore) {
            best = &connection;
            bestScore = score;
        }
    }
    // A zero bestAbs means there is no drag force to judge by, or that the cursor already lies on
    // the present track. The track comparison matters because DoConnectionCheck goes through
    // several points: once one has moved the draggable to another track, later points of this
    // track must not move it again.
    if (bestAbs > 0.0f && best != nullptr && draggable->track.Get() == track) best->MakeConnection(draggable);
}

// The track

float DragTrack::GetDecimalAlong(Moveable_Drag*) const {
    return 0.0f;
}

// Only the stored proportion changes here; the object's transform is not touched.
void DragTrack::SetPositionAlong(float proportionAlong, Moveable_Drag* draggable) {
    if (draggable != nullptr) draggable->trackValue = proportionAlong;
}

Ostra::Vector3 DragTrack::GetGizmoPosition(float) const {
    return transform().position();
}

void DragTrack::UpdateDraggable(Moveable_Drag* draggable) {
    // Has to come before RunChecks, whose sound and snap checks read trackValue.
    draggable->trackValue = GetDecimalAlong(draggable);
    RunChecks(draggable);
}

// The connection check comes last because it can hand the draggable to another track, while the
// two before it compare trackValue with this track's points.
void DragTrack::RunChecks(Moveable_Drag* draggable) {
    DoRegionAudioCheck(draggable);
    if (!onlySnapOnPlayerRelease) DoSnapCheck(draggable);
    DoConnectionCheck(draggable);
}

// An amount of zero passes in both one-way modes.
bool DragTrack::IsAllowedDirection(const Moveable_Drag& draggable, float amount) {
    if (draggable.dragTrackDirection == DragTrackDirection::BackwardOnly) return amount <= 0.0f;
    if (draggable.dragTrackDirection == DragTrackDirection::ForwardOnly) return amount >= 0.0f;
    return true;
}

void DragTrack::ApplyDragMotion(Moveable_Drag* draggable, float amount, float normalisedAmount,
                                Ostra::Vector3 push, bool asTorque) {
    Ostra::Rigidbody* body = draggable->Rigidbody();
    if (!draggable->UsesRigidbody()) {
        // Without a rigid body, input with a normalised size below 0.3 is ignored, so small finger
        // movements do not shift the object. Stronger input sets a target that lies amount away
        // from the present position.
        if (std::fabs(normalisedAmount) >= 0.3f)
            ApplyAutoForce(draggable->trackValue + amount,
                           draggable->SimulatedSpeed(Ostra::Time::deltaTime() * 0.01f), draggable, false);
    } else if (asTorque) {
        body->AddTorque(push, Ostra::ForceMode::Force);
    } else {
        body->AddForce(push, Ostra::ForceMode::Force);
    }
}

// Gives the signed way to the target, the shorter one on a loop. From 0.1 to 0.9 the plain
// difference is 0.8; a looping track turns that into -0.2, back across the start.
float DragTrack::DeltaToPosition(const Moveable_Drag& draggable, float targetProportionAlong) const {
    float delta = Ostra::Mathf::Clamp01(targetProportionAlong) - draggable.trackValue;
    if (Loops()) {
        if (delta > 0.5f)
            delta -= 1.0f;
        else if (delta < -0.5f)
            delta += 1.0f;
    }
    return delta;
}

void DragTrack::ApplyAutoMotion(float target, float speed, Moveable_Drag* draggable, bool ignoreMaxSpeed,
                                bool asTorque) {
    Ostra::Rigidbody* body = draggable->Rigidbody();
    if (!draggable->UsesRigidbody()) {
        // Each call covers a share of the way that is left, so the object slows as it nears the
        // target. With a 0.02 s frame and speed 0.1 the share is 0.2, which takes it from 0.2 to
        // 0.3 when the target is 0.7.
        const float step =
            Ostra::Mathf::Lerp(draggable->trackValue, target, Ostra::Time::deltaTime() * speed * 100.0f);
        SetPositionAlong(Ostra::Mathf::Clamp01(step), draggable);
        return;
    }
    // Guards the division by mass in the next line.
    if (body->mass() <= 0.0f) return;
    Ostra::Vector3 push = GetForceToPosition(draggable, target) * (speed / body->mass());
    // The limit is applied before the present velocity is subtracted below, so it caps the
    // resulting velocity and not the size of the change.
    if (!ignoreMaxSpeed) push = Ostra::Vector3::ClampMagnitude(push, draggable->maxSpeed);
    // push is the wanted velocity. Applying only its difference from the present one, in a mode
    // that ignores mass, brings the body to it directly: wanting 3 while moving at 1 adds 2.
    if (asTorque)
        body->AddTorque(push - body->angularVelocity(), Ostra::ForceMode::VelocityChange);
    else
        body->AddForce(push - body->velocity(), Ostra::ForceMode::VelocityChange);
}

// AssignColliders makes the end colliders children of the track, so they would stay behind when
// the draggable leaves; both are destroyed here.
void DragTrack::OnDisconnect(Moveable_Drag* draggable) {
    for (Ostra::Ref<Ostra::Collider>* end : {&draggable->maxCollider, &draggable->minCollider}) {
        if (Ostra::Collider* collider = end->Get()) Ostra::Destroy(&collider->sceneObject());
        // Forgotten at once, so that the next track makes its own.
        *end = nullptr;
    }
}

// Finds the place on the track that matches the screen point, projects it back to the screen and
// measures the gap. No draggable is involved, so GetScreenPointProportionAlong must accept a null
// one.
float DragTrack::GetMinDistanceToScreenPoint(Ostra::Vector2 point) const {
    const float along = GetScreenPointProportionAlong(point, Ostra::Vector3::zero(), nullptr);
    return Ostra::Vector2::Distance(point, ScreenPoint(GetGizmoPosition(along)));
}

// The pointer leads into allTrackSnapData and is good only while that list is unchanged. An
// unknown id gives null.
TrackSnapData* DragTrack::GetSnapData(int regionID) {
    for (TrackSnapData& snap : allTrackSnapData)
        if (snap.id == regionID) return &snap;
    return nullptr;
}

const TrackSnapData* DragTrack::GetSnapData(int regionID) const {
    for (const TrackSnapData& snap : allTrackSnapData)
        if (snap.id == regionID) return &snap;
    return nullptr;
}

// An unknown id gives 0 with a warning. As 0 is also a real position, the caller cannot tell the
// two apart by the value.
float DragTrack::GetRegionPositionAlong(int regionID) const {
    if (const TrackSnapData* snap = GetSnapData(regionID)) return snap->positionAlong;
    // The track object's text form: its name and type.
    KelDebug::LogWarning("Could not find snap point with ID " + std::to_string(regionID) + " on Track " +
                             sceneObject().name() + " (" + std::string(sceneObject().TypeName()) + ")",
                         this);
    return 0.0f;
}

bool DragTrack::IsWithinTrackRegion(float trackValue, int regionID) const {
    const TrackSnapData* snap = GetSnapData(regionID);
    return snap != nullptr && snap->IsWithinRegion(trackValue);
}

std::vector<int> DragTrack::SnapIDs() const {
    std::vector<int> ids;
    for (const TrackSnapData& snap : allTrackSnapData)
        ids.push_back(snap.id);
    return ids;
}

// regionID remembers the region the draggable was last found in, so a sound plays only when it
// changes. Where regions overlap, the first in the list wins.
void DragTrack::DoRegionAudioCheck(Moveable_Drag* draggable) {
    for (const TrackSnapData& snap : allTrackSnapData) {
        if (!IsWithinTrackRegion(draggable->trackValue, snap.id)) continue;
        // A sound on entering, not while staying.
        if (snap.id != draggable->regionID) {
            if (snap.soundOnEnter)
                Ostra::AudioSource::PlayClipAtPoint(snap.soundOnEnter, snap.GetWorldPosition(*this));
            draggable->regionID = snap.id;
        }
        return;
    }
    // Outside all regions the memory is cleared, so coming back into the same region plays its
    // sound again.
    draggable->regionID = -1;
}

void DragTrack::DoSnapCheck(Moveable_Drag* draggable) {
    // A held object is left to the player. One with a rigid body that is already moving by itself
    // is left alone too, so a move under way is not started anew.
    if (!doSnapping || draggable->isHeld || (draggable->UsesRigidbody() && draggable->IsAutoMoving(true)))
        return;
    SnapToNearest(draggable);
}

void DragTrack::SnapToNearest(Moveable_Drag* draggable) {
    // The most negative signed difference wins, the earlier point on a tie; disabled points too.
    const TrackSnapData* nearest = nullptr;
    // Starting from infinity rules out points whose width does not reach the draggable, since they
    // measure infinity as well.
    float nearestDistance = infinity;
    for (const TrackSnapData& snap : allTrackSnapData) {
        const float distance = snap.GetDistanceFrom(draggable->trackValue);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &snap;
        }
    }
    if (nearest != nullptr) nearest->MoveTo(draggable, snapSpeed);
}

void DragTrack::DoConnectionCheck(Moveable_Drag* draggable) {
    if (!TypeSupportsSnapConnections()) return;
    const PlayerInput* input = KickStarter::playerInput();
    const Ostra::Vector3 dragForce =
        input != nullptr ? input->GetDragForce(draggable) : Ostra::Vector3::zero();
    // The draggable must be within 0.01 of a point, and also within that point's width, before its
    // connections are weighed.
    for (const TrackSnapData& snap : allTrackSnapData)
        if (std::fabs(snap.GetDistanceFrom(draggable->GetPositionAlong())) < 0.01f)
            snap.EvaluateConnectionPoints(this, draggable, dragForce);
}

// Arcs

Ostra::Vector3 DragTrack::ArcPoint(float angle, float arcRadius, float proportionAlong) const {
    const Ostra::Vector3 centre = transform().position();
    // Starts at arcRadius along the track's right axis and turns about its forward axis by a share
    // of the angle. With an angle of 180 and a proportion of 0.5, the point lies a quarter turn
    // from the start.
    return RotatePointAroundPivot(
        centre + transform().right() * arcRadius, centre,
        Ostra::Quaternion::AngleAxis(angle * proportionAlong, transform().forward()));
}

float DragTrack::ArcProportionOnScreen(Ostra::Vector2 point, Ostra::Vector3 start, Ostra::Vector3 end,
                                       Ostra::Vector3 centre, bool halfTurn) const {
    const Ostra::Vector2 s0 = ScreenPoint(start);
    const Ostra::Vector2 s1 = ScreenPoint(end);
    const Ostra::Vector2 cs = ScreenPoint(centre);
    // Both angles are measured from the start of the arc around its centre on screen: a to the
    // given point, b to the arc's end. Their ratio is the proportion, so 45 of 90 degrees gives
    // 0.5.
    float a = KelGame::SignedAngle(s0 - cs, point - cs);
    float b = KelGame::SignedAngle(s0 - cs, s1 - cs);
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    // Seen from the front, the arc turns the other way on screen.
    if (camera != nullptr && Ostra::Vector3::Dot(transform().forward(), camera->forward()) < 0.0f) {
        a = -a;
        b = -b;
    }
    // Counts from the opposite side of the circle: a point at -135 degrees is treated as lying at
    // 45.
    if (halfTurn) a += 180.0f;
    // An arc longer than half a turn shows up as a negative angle. One of 270 degrees is measured
    // as -90, and this restores the 270.
    if (b < 0.0f) b += 360.0f;
    // On a loop the angle between start and end does not show the full turn, so it is set
    // outright.
    if (Loops()) b = 360.0f;
    if (a < 0.0f) a += 360.0f;
    // Splits the gap outside the arc at its middle, so that a point there counts towards the
    // nearer end. With b at 90 the middle is 225: a at 200 stays and gives about 2.2, past the
    // end, while 300 becomes -60 and gives about -0.67, before the start. The result is not
    // clamped.
    if (a > 180.0f + b / 2.0f) a -= 360.0f;
    // An arc seen edge-on has no angle on screen.
    return b != 0.0f ? a / b : 0.0f;
}

// End colliders and collision rules

bool DragTrack::CreateEndColliders(Moveable_Drag* draggable) const {
    if (draggable->maxCollider && draggable->minCollider) return true;
    const std::shared_ptr<Ostra::Template> resource = Resource::DragCollider();
    if (!resource) {
        KelDebug::LogWarning("Cannot make the end colliders of " + draggable->name() + ": no '" +
                                 Resource::dragColliderName + "' resource was found.",
                             this);
        return false;
    }
    for (Ostra::Ref<Ostra::Collider>* end : {&draggable->maxCollider, &draggable->minCollider}) {
        // An end that already exists is kept and only a missing one is made. The final test then
        // fails if the template held no collider.
        if (*end) continue;
        Ostra::SceneObject* made = resource->Instantiate();
        *end = made != nullptr ? made->GetComponentInChildren<Ostra::Collider>(true) : nullptr;
    }
    return draggable->maxCollider && draggable->minCollider;
}

// Replaces the whole rotation, so any earlier turn of the transform is lost.
void DragTrack::SetUpAxis(Ostra::Transform& transform, Ostra::Vector3 up) {
    transform.SetRotation(Ostra::Quaternion::FromToRotation(Ostra::Vector3::up(), up));
}

void DragTrack::AssignColliders(Moveable_Drag* draggable) {
    Ostra::Collider* upper = draggable->maxCollider.Get();
    Ostra::Collider* lower = draggable->minCollider.Get();
    if (UsesEndColliders() && upper != nullptr && lower != nullptr) {
        for (Ostra::Collider* end : {upper, lower}) {
            Ostra::Transform& endTransform = end->transform();
            // Turns the end a quarter about its own right axis, on top of the rotation it already
            // has. Each call adds another quarter turn, so the rotation has to be set afresh
            // before this runs again.
            endTransform.SetRotation(Ostra::Quaternion::AngleAxis(90.0f, endTransform.right()) *
                                     endTransform.rotation());
            if (colliderMaterial) end->SetSharedMaterial(colliderMaterial);
            // Keeping the world position leaves the end where it was placed.
            endTransform.SetParent(&transform(), true);
        }
        upper->sceneObject().SetName(draggable->name() + "_UpperLimit");
        lower->sceneObject().SetName(draggable->name() + "_LowerLimit");
    }
    LimitCollisions(draggable);
}

// Works in passes whose order matters, because a later setting for the same pair of colliders
// replaces an earlier one. The ends are first cut off from everything, then the draggable is set
// against each collider, and last its contact with the ends is switched on.
void DragTrack::LimitCollisions(Moveable_Drag* draggable) {
    const std::vector<Ostra::Collider*> all = Ostra::FindObjectsOfType<Ostra::Collider>(true);
    const std::vector<Ostra::Collider*> own = draggable->GetComponentsInChildren<Ostra::Collider>(true);
    Ostra::Collider* upper = draggable->maxCollider.Get();
    Ostra::Collider* lower = draggable->minCollider.Get();
    const bool hasEnds = upper != nullptr && lower != nullptr;
    const Player* player = KickStarter::player();

    if (hasEnds) {
        for (Ostra::Collider* c : all) {
            if (!c->enabled()) continue;
            for (Ostra::Collider* end : {upper, lower})
                if (end != c && end->enabled()) Ostra::Physics::IgnoreCollision(c, end, true);
        }
    }

    for (Ostra::Collider* c1 : all) {
        Ostra::SceneObject& object = c1->sceneObject();
        // Colliders on an object with a Kel_Trigger keep whatever setting they have.
        if (object.GetComponent<Kel_Trigger>() != nullptr) continue;
        // Ignoring is the default, so scenery without a rigid body, such as a wall, does not stop
        // the draggable. A loose crate with a Rigidbody but no Moveable does collide. The player
        // is tested before the rigid body case, so ignorePlayerCollider decides even if the player
        // has a body.
        bool ignore = true;
        if (c1 == upper || c1 == lower)
            ignore = false;
        else if (player != nullptr && &object == &player->sceneObject())
            ignore = draggable->ignorePlayerCollider;
        else if (object.GetComponent<Ostra::Rigidbody>() != nullptr)
            ignore = &object == &draggable->sceneObject() ||
                     (object.GetComponent<Moveable>() != nullptr && draggable->ignoreMoveableRigidbodies);
        // The flag is passed both ways, so a repeated call after a settings change also restores
        // contacts.
        for (Ostra::Collider* c2 : own)
            if (c2 != c1 && c1->enabled() && c2->enabled()) Ostra::Physics::IgnoreCollision(c1, c2, ignore);
    }

    // Done last, so that the draggable's enabled colliders do meet the ends, which stop it at the
    // track's limits.
    if (hasEnds) {
        for (Ostra::Collider* c : own) {
            if (!c->enabled()) continue;
            for (Ostra::Collider* end : {upper, lower})
                if (end->enabled()) Ostra::Physics::IgnoreCollision(c, end, false);
        }
    }
}

// Moves the pivot to the origin, rotates, and moves back. A quarter turn about z takes (3, 1)
// around (1, 1) to (1, 3): the offset (2, 0) becomes (0, 2).
Ostra::Vector3 DragTrack::RotatePointAroundPivot(Ostra::Vector3 point, Ostra::Vector3 pivot,
                                                 Ostra::Quaternion rotation) {
    return rotation * (point - pivot) + pivot;
}

} // namespace Kel
