/*
 * Moves one object in response to dragging, scripted moves and release, either through its
 * rigidbody or by simulating mass without one. Grab records where the object was taken,
 * ApplyDragForce turns each drag into a force, a torque or a target along the track, and LetGo
 * restores gravity and runs the drop list. Track placement is left to the DragTrack, with
 * trackValue as the shared progress that the end, sound and snap checks read. While activeAutoMove
 * holds a move, _FixedUpdate drives it and UpdateMovement ends it on arrival; a grab or a blocking
 * collision ends it early.
 */
#include "cameras/Moveable_Drag.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "cameras/DragTrack.h"
#include "cameras/DragTrack_Hinge.h"
#include "cameras/DragTrack_Straight.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/AudioSource.h"
#include "platform/Collision.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "speech/Sound.h"

#include <cmath>

namespace Kel {

namespace {

// Falls back to the world's forward axis when there is no main camera, so the cross products in
// ApplyDragForce still have a direction to work with.
Ostra::Vector3 CameraForward() {
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    return camera != nullptr ? camera->forward() : Ostra::Vector3::forward();
}

// Accepts null, because SnapToTrack passes whatever body the object has, which may be none.
void ZeroVelocities(Ostra::Rigidbody* body) {
    if (body == nullptr) return;
    body->SetVelocity(Ostra::Vector3::zero());
    body->SetAngularVelocity(Ostra::Vector3::zero());
}

} // namespace

// Automatic moves

void Moveable_Drag::AutoMoveTrackData::Update(DragTrack* track, Moveable_Drag* draggable) const {
    // One push towards the target per physics step. Arrival is judged separately by CheckForEnd,
    // so this keeps pushing until StopAutoMove clears the move.
    if (track != nullptr) track->ApplyAutoForce(targetValue, speed, draggable, true);
}

bool Moveable_Drag::AutoMoveTrackData::CheckForEnd(Moveable_Drag& draggable, bool beAccurate) const {
    DragTrack* track = draggable.track.Get();
    float current = draggable.trackValue;
    // On a loop 0 and 1 are the same place, so the gap is measured the shorter way round. With a
    // target of 0.95 and a current value of 0.02 the difference is 0.93, current becomes 1.02 and
    // the gap is 0.07.
    if (track != nullptr && track->Loops()) {
        if (targetValue - current > 0.5f)
            current += 1.0f;
        else if (current - targetValue > 0.5f)
            current -= 1.0f;
    }
    const float gap = std::fabs(targetValue - current);
    // Two thresholds: inside 0.01 the snap events run and a loose check already counts as arrived,
    // while an accurate check waits for 0.001. At a gap of 0.005 the events run, a loose check
    // returns true and an accurate one returns false.
    if (gap < 0.01f) {
        TrackSnapData* snap = track != nullptr && snapID >= 0 ? track->GetSnapData(snapID) : nullptr;
        if (draggable.canCallSnapEvents && snap != nullptr && snap->IsEnabled()) {
            snap->RunSnapCutscene(track->actionListSource);
            if (EventManager* events = KickStarter::eventManager())
                events->Call_OnDraggableSnap(&draggable, track, snap);
            // Stops later checks inside the same 0.01 from running the snap list again. LetGo, or
            // an automatic move without a snap id, arms it again.
            draggable.canCallSnapEvents = false;
        }
        if (!beAccurate) return true;
    }
    return gap < 0.001f;
}

void Moveable_Drag::AutoMoveTrackData::Stop(DragTrack* track, Moveable_Drag* draggable,
                                            bool snapToTarget) const {
    // Without snapToTarget the object stays wherever the move had brought it.
    if (snapToTarget && track != nullptr) track->SetPositionAlong(targetValue, draggable);
}

// Writes world placement, so a child returns to where it was even though its parent has moved
// since the values were taken.
void Moveable_Drag::ChildTransformData::UpdateTransform(Ostra::Transform& transform) const {
    transform.SetPosition(originalPosition);
    transform.SetRotation(originalRotation);
}

// Creation

void Moveable_Drag::Awake() {
    DragBase::Awake();

    if (Ostra::Rigidbody* body = _rigidbody.Get(); body != nullptr && moveWithRigidbody) {
        SetGravity(true);
        const int frozen = body->constraints();
        if (dragMode == DragMode::RotateOnly && (frozen == Ostra::RigidbodyConstraints::FreezeRotation ||
                                                 frozen == Ostra::RigidbodyConstraints::FreezeRotationX ||
                                                 frozen == Ostra::RigidbodyConstraints::FreezeRotationY ||
                                                 frozen == Ostra::RigidbodyConstraints::FreezeRotationZ))
            KelDebug::LogWarning(
                "Draggable " + name() +
                    " has a Drag Mode of 'RotateOnly', but its rigidbody rotation is constrained. "
                    "This may lead to inconsistent behaviour, and using a HingeTrack is advised "
                    "instead.",
                this);
    }

    // The radius is scaled by the local x scale: 0.5 at a scale of 2 gives 1.0. Without a sphere
    // collider colliderRadius keeps the value it already has, and the warning is limited to tracks
    // that use end colliders, where the width matters.
    if (const auto* sphere = GetComponent<Ostra::SphereCollider>())
        colliderRadius = sphere->radius() * transform().localScale().x;
    else if (dragMode == DragMode::LockToTrack && track && track->UsesEndColliders())
        KelDebug::LogWarning(
            "Cannot calculate collider radius for Draggable object '" + name() +
                "' - it should have either a SphereCollider attached, even if it's disabled.",
            this);

    if (dragMode == DragMode::LockToTrack) StartRoutine(InitToTrack());

    if (actionListSource == ActionListSource::AssetFile && actionListAssetOnMove &&
        actionListAssetOnMove->actionListType == ActionListType::PauseGameplay)
        KelDebug::LogWarning(
            "The Draggable " + name() +
                "'s 'ActionList on move' is set to Pause Gameplay - this should be set to Run In "
                "Background to prevent issues.",
            this);
    if (actionListSource == ActionListSource::InScene && interactionOnMove &&
        interactionOnMove->actionListType == ActionListType::PauseGameplay)
        KelDebug::LogWarning(
            "The Draggable " + name() +
                "'s 'Interaction on move' is set to Pause Gameplay - this should be set to Run In "
                "Background to prevent issues.",
            this);
}

Ostra::Routine Moveable_Drag::InitToTrack() {
    if (!track) co_return;
    // Taken before the track touches the object, since connecting and snapping may move it and
    // carry the children along.
    const std::vector<ChildTransformData> children = GetChildTransforms();
    track->Connect(this);
    if (retainOriginalTransform) {
        track->SnapToTrack(this, true);
        SetChildTransforms(children);
        // The object has been snapped and its children put back in their old world placement; the
        // final positioning waits until the frame is over. The track reference may have emptied in
        // the meantime, hence the second check.
        co_await Ostra::WaitForEndOfFrame();
        if (!track) co_return;
    }
    if (setOnStart)
        track->SetPositionAlong(trackValueOnStart, this);
    else
        track->SnapToTrack(this, true);
    // Read back from the track rather than copied from trackValueOnStart, so both branches leave a
    // value that matches the actual placement.
    trackValue = track->GetDecimalAlong(this);
}

void Moveable_Drag::Start() {
    if (dragMode != DragMode::LockToTrack) LimitCollisions();
    DragBase::Start();
}

std::vector<Moveable_Drag::ChildTransformData> Moveable_Drag::GetChildTransforms() const {
    std::vector<ChildTransformData> children;
    for (int i = 0; i < transform().childCount(); ++i) {
        const Ostra::Transform* child = transform().GetChild(i);
        children.emplace_back(child->position(), child->rotation());
    }
    return children;
}

void Moveable_Drag::SetChildTransforms(const std::vector<ChildTransformData>& childTransformData) {
    // Pairs by index, so the children must keep their order between GetChildTransforms and this
    // call. If the counts differ, the surplus on either side is ignored.
    for (int i = 0; i < transform().childCount() && i < static_cast<int>(childTransformData.size()); ++i)
        childTransformData[i].UpdateTransform(*transform().GetChild(i));
}

// Grab and let go

void Moveable_Drag::Grab(Ostra::Vector3 grabPosition) {
    isHeld = true;
    if (grabPoint) grabPoint->SetPosition(grabPosition);
    // Offset from the pivot in world axes, fixed for the whole drag; it does not turn with the
    // object. Cursor projection and the stationary icon both rely on it.
    grabPositionRelative = grabPosition - transform().position();
    grabDistance = grabPositionRelative.magnitude();

    if (dragMode != DragMode::LockToTrack) {
        // Off a track the move list starts with the grab itself. On a track it waits until the
        // object is actually dragged or its body moves.
        RunInteraction(true);
    } else if (DragTrack* onTrack = track.Get()) {
        // The player takes over from where the object is now, without a jump to the automatic
        // move's target.
        StopAutoMove(false);
        if (onTrack->dragMovementCalculation == DragMovementCalculation::CursorPosition) {
            const PlayerInput* input = KickStarter::playerInput();
            const Ostra::Vector2 cursor = input != nullptr ? input->GetMousePosition() : Ostra::Vector2();
            const float projected =
                onTrack->GetScreenPointProportionAlong(cursor, grabPositionRelative, this);
            endLocked = false;
            // Keeps the object from jumping to the cursor on the first drag. With trackValue 0.40
            // and a projection of 0.35 the offset is 0.05, which ApplyDragForce adds back to reach
            // 0.40 again.
            screenToWorldOffset = trackValue - projected;
            // Seeds the value that ApplyDragForce falls back to when the very first drag already
            // lands past an end.
            lastFrameTotalCursorPositionAlong = GetPositionAlong();
            // Grabbed near one end with the finger projected near the other: a whole turn apart.
            if (onTrack->Loops()) {
                // For example, trackValue 0.02 with a projection of 0.97 gives -0.95, which
                // becomes 0.05, so the drag continues across the seam instead of running nearly a
                // full turn back.
                if (trackValue < 0.5f && screenToWorldOffset < -0.5f)
                    screenToWorldOffset += 1.0f;
                else if (trackValue > 0.5f && screenToWorldOffset > 0.5f)
                    screenToWorldOffset -= 1.0f;
            }
        }
        if (dynamic_cast<DragTrack_Straight*>(onTrack) != nullptr)
            UpdateScrewVector();
        else if (dynamic_cast<DragTrack_Hinge*>(onTrack) != nullptr)
            dragVector = grabPosition;
    }

    SetGravity(false);
    // Clears the linear speed and leaves the spin alone, so a turning object does not drift away
    // from its place.
    if (dragMode == DragMode::RotateOnly && UsesRigidbody()) _rigidbody->SetVelocity(Ostra::Vector3::zero());
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnGrabMoveable(this);
}

void Moveable_Drag::LetGo(bool ignoreInteractions) {
    lastFrameForce = Ostra::Vector3::zero();
    // Armed before the track hears of the release at the end of this method, so a snap move
    // started from there can announce its arrival.
    canCallSnapEvents = true;
    SetGravity(true);
    if (dragMode == DragMode::RotateOnly && UsesRigidbody()) _rigidbody->SetVelocity(Ostra::Vector3::zero());
    if (!ignoreInteractions) RunInteraction(false);
    DragBase::LetGo(ignoreInteractions);
    if (dragMode == DragMode::LockToTrack && track) track->OnLetGo(this);
}

// Does nothing on a track or when noGravityWhenHeld is off; the body then keeps its own gravity
// setting through grab and release.
void Moveable_Drag::SetGravity(bool value) {
    if (dragMode != DragMode::LockToTrack && noGravityWhenHeld && _rigidbody)
        _rigidbody->SetUseGravity(value);
}

// Dragging

void Moveable_Drag::ApplyDragForce(Ostra::Vector3 force, Ostra::Vector3 mousePosition,
                                   float _distanceToCamera) {
    distanceToCamera = _distanceToCamera;
    // Farther objects get a proportionally larger force, capped at maxSpeed. With a speedFactor of
    // 10 at distance 5 the factor is 1; at distance 10 it is 2. Tracks that follow the cursor
    // position ignore this force.
    force = Ostra::Vector3::ClampMagnitude(force * (speedFactor * distanceToCamera / 50.0f), maxSpeed);
    const Ostra::Vector3 cameraForward = CameraForward();

    switch (dragMode) {
    case DragMode::MoveAlongPlane: {
        // Perpendicular to both drag and view; crossing it with the plane's up then gives a force
        // lying in the plane. A force of (1,0,0) with camera forward (0,0,1) gives (0,-1,0), and a
        // plane whose up is (0,0,-1) turns that back into (1,0,0).
        const Ostra::Vector3 across = Ostra::Vector3::Cross(force, cameraForward);
        Ostra::Vector3 applied = force;
        Ostra::Vector3 point = transform().position() - cameraForward * grabDistance;
        if (alignMovement == AlignDragMovement::AlignToPlane) {
            if (!plane) {
                KelDebug::LogWarning("No alignment plane assigned to " + name(), this);
                return;
            }
            applied = Ostra::Vector3::Cross(across, plane->up());
            point = transform().position() + plane->up() * grabDistance;
        }
        if (_rigidbody) _rigidbody->AddForceAtPosition(applied, point, Ostra::ForceMode::Force);
        break;
    }
    case DragMode::RotateOnly: {
        const Ostra::Vector3 axis = Ostra::Vector3::Cross(force, cameraForward);
        // The torque is divided by this, so a grab farther out turns the object more slowly: 4
        // units from the pivot doubles the lever of 1 unit and halves the torque. A larger
        // rotationFactor slows it too.
        const float lever =
            std::sqrt((GetGrabPosition() - transform().position()).magnitude()) * 2.4f * rotationFactor;
        // A grab on the pivot itself has no lever to turn with.
        const Ostra::Vector3 torque = lever > 0.0f ? axis / lever : Ostra::Vector3::zero();
        // Without physics the smoothed torque is just stored here, and _FixedUpdate applies it as
        // a rotation.
        if (!UsesRigidbody())
            thisFrameTorque = torqueDampingLerp.Update(thisFrameTorque, torque, toruqeDamping);
        else
            _rigidbody->AddTorque(torque);
        if (allowZooming) UpdateZoom();
        break;
    }
    case DragMode::LockToTrack: {
        DragTrack* onTrack = track.Get();
        if (onTrack == nullptr) return;
        if (onTrack->dragMovementCalculation == DragMovementCalculation::DragVector) {
            // Without a body to smooth the motion, the force eases from the previous one: at a
            // frame time of 0.02 it goes 20% of the way. The eased result is stored as the next
            // starting point.
            if (!UsesRigidbody())
                force = Ostra::Vector3::Slerp(lastFrameForce, force, Ostra::Time::deltaTime() * 10.0f);
            onTrack->ApplyDragForce(force, this);
            lastFrameForce = force;
            if (!UsesRigidbody()) RunInteraction(true);
            return;
        }
        float along = onTrack->GetScreenPointProportionAlong(Ostra::Vector2(mousePosition.x, mousePosition.y),
                                                             grabPositionRelative, this) +
                      screenToWorldOffset;
        // Past an end of a track that does not loop, the last accepted value is held. A reading of
        // 1.05 after 0.90 sets endLocked and along falls back to 0.90; a later 0.95 clears the
        // lock and is followed again. On a loop the reading passes through unchanged.
        if (onTrack->preventEndToEndJumping) {
            if (!endLocked && (along <= 0.0f || along >= 1.0f))
                endLocked = true;
            else if (endLocked && along > 0.0f && along < 1.0f)
                endLocked = false;
            if (!onTrack->Loops() && endLocked)
                along = lastFrameTotalCursorPositionAlong;
            else
                lastFrameTotalCursorPositionAlong = along;
        }
        // A refused direction returns before the move list runs and before
        // lastFrameTotalPositionAlong changes, so it does not alter where the object coasts after
        // release either.
        if (dragTrackDirection == DragTrackDirection::BackwardOnly && along > GetPositionAlong()) return;
        if (dragTrackDirection == DragTrackDirection::ForwardOnly && along < GetPositionAlong()) return;
        RunInteraction(true);
        lastFrameTotalPositionAlong = along;
        // A speedFactor of 10 gives 0.2, and with a simulatedMass of 0.2 the speed is 1.0. A mass
        // of 0 gives no speed, so the object does not follow.
        onTrack->ApplyAutoForce(along, SimulatedSpeed(speedFactor * 0.02f), this, false);
        break;
    }
    }
}

// Each frame and physics step

void Moveable_Drag::UpdateMovement() {
    DragTrack* onTrack = track.Get();
    if (dragMode == DragMode::LockToTrack && onTrack != nullptr) {
        onTrack->UpdateDraggable(this);
        // Does not depend on isHeld: a body set moving by something other than the player starts
        // the move list as well.
        if (UsesRigidbody() && (_rigidbody->angularVelocity() != Ostra::Vector3::zero() ||
                                _rigidbody->velocity() != Ostra::Vector3::zero()))
            RunInteraction(true);

        if (!activeAutoMove && !UsesRigidbody()) {
            if (isHeld) {
                heldIntensity = 1.0f;
            } else {
                // After release the object keeps the finger's momentum for a while.
                if (heldIntensity > 0.01f && trackValue > 0.0f && trackValue < 1.0f) {
                    // Keeps aiming at the last target the cursor gave, with a speed that shrinks
                    // along with heldIntensity.
                    if (onTrack->dragMovementCalculation == DragMovementCalculation::CursorPosition) {
                        if (simulatedMass > 0.0f)
                            onTrack->ApplyAutoForce(lastFrameTotalPositionAlong,
                                                    heldIntensity * SimulatedSpeed(speedFactor * 0.02f), this,
                                                    false);
                    } else {
                        onTrack->ApplyDragForce(lastFrameForce * heldIntensity, this);
                    }
                }
                // Fades in proportion to mass, so a lighter object coasts longer. With a mass of
                // 0.2 and a frame time of 0.02, an intensity of 1 drops to 0.996.
                heldIntensity =
                    Ostra::Mathf::Lerp(heldIntensity, 0.0f, Ostra::Time::deltaTime() * simulatedMass);
            }
        }

        // Checked after the track has updated the object. The snap closes the last gap of under
        // 0.001, so the move ends exactly on its target.
        if (activeAutoMove && activeAutoMove->CheckForEnd(*this, true)) StopAutoMove(true);

        if (collideSound && !onTrack->UsesEndColliders()) {
            // The sound is armed again once the object leaves both end zones, so jitter between 0
            // and 0.02 plays it once. At 0.98 nothing plays and nothing is armed.
            // canPlayCollideSound starts false, which keeps an object that begins at an end
            // silent.
            if (trackValue <= 0.03f || trackValue >= 0.97f) {
                const bool atEnd =
                    Ostra::Mathf::Approximately(trackValue, 0.0f) ||
                    (!onlyPlayLowerCollisionSound && Ostra::Mathf::Approximately(trackValue, 1.0f));
                if (atEnd && canPlayCollideSound) {
                    canPlayCollideSound = false;
                    PlayCollideSound();
                }
            } else {
                canPlayCollideSound = true;
            }
        }
    } else if (isHeld && dragMode == DragMode::RotateOnly && allowZooming && distanceToCamera > 0.0f) {
        LimitZoom();
    }

    if (moveSoundClip && moveSound) {
        if (dragMode == DragMode::LockToTrack && onTrack != nullptr)
            PlayMoveSound(onTrack->GetMoveSoundIntensity(trackValue - lastFrameTrackValue));
        else if (_rigidbody)
            PlayMoveSound(_rigidbody->velocity().magnitude());
    }
    // Set last, because the move sound above is derived from the change since the previous call.
    lastFrameTrackValue = trackValue;
}

void Moveable_Drag::PlayCollideSound() {
    // The caller has already checked collideSound; the clip and the audio source are checked here.
    if (!collideSoundClip) return;
    if (auto* source = collideSound->GetComponent<Ostra::AudioSource>())
        source->PlayOneShot(collideSoundClip);
}

void Moveable_Drag::_FixedUpdate() {
    if (activeAutoMove) {
        activeAutoMove->Update(track.Get(), this);
    } else if (dragMode == DragMode::RotateOnly && !UsesRigidbody()) {
        // The stored torque serves as the turn for this step, about world axes. Once released it
        // is eased to zero, so the object spins down instead of stopping dead.
        transform().Rotate(thisFrameTorque, Ostra::Space::World);
        if (!isHeld)
            thisFrameTorque =
                torqueDampingLerp.Update(thisFrameTorque, Ostra::Vector3::zero(), toruqeDamping);
    }
    // Pushes against gravity, so that a physics-driven object on its track does not sag.
    if (UsesRigidbody() && !isHeld && applyGravity && !activeAutoMove)
        _rigidbody->AddForceAtPosition(-(Ostra::Physics::gravity() * Ostra::Time::deltaTime()),
                                       _rigidbody->position());
}

void Moveable_Drag::OnCollisionEnter(const Ostra::Collision& collision) {
    const Ostra::Transform* other = collision.transform();
    // The mask has one bit per layer: a mask of 5 stops the move on layers 0 and 2. The object
    // stays at the point of contact, and the base class handles the collision in either case.
    if (activeAutoMove && other != nullptr && activeAutoMove->Blocks(other->sceneObject().layer()))
        StopAutoMove(false);
    BaseOnCollisionEnter(collision);
}

void Moveable_Drag::DrawGrabIcon() {
    if (!isHeld || !showIcon || !icon) return;
    if (dragMode == DragMode::LockToTrack && track && track->IconIsStationary())
        DrawIconAt(transform().position() + grabPositionRelative);
    else
        DrawIconAt(GetGrabPosition());
}

// Tracks

float Moveable_Drag::GetPositionAlong() const {
    const bool onHinge = dynamic_cast<const DragTrack_Hinge*>(track.Get()) != nullptr;
    // On a hinge, a trackValue of 0.25 after 2 revolutions gives 2.25.
    return onHinge ? trackValue + static_cast<float>(revolutions) : trackValue;
}

void Moveable_Drag::UpdateScrewVector() {
    const Ostra::Vector3 grab = GetGrabPosition() - transform().position();
    const Ostra::Vector3 forward = transform().forward();
    const Ostra::Vector3 right = transform().right();
    // The grab offset turned a quarter turn within the plane of forward and right; its part along
    // up drops out. A grab one unit along right gives minus forward, and one along forward gives
    // right.
    dragVector = right * Ostra::Vector3::Dot(grab, forward) - forward * Ostra::Vector3::Dot(grab, right);
}

void Moveable_Drag::SnapToTrack(DragTrack* newTrack, float positionAlong) {
    if (newTrack == nullptr) return;
    // A running move ends where it was going on the old track, before that track lets go.
    StopAutoMove(true);
    // Snapping to the track it is already on skips the disconnect, so this also serves to
    // reposition the object.
    if (track && track.Get() != newTrack) track->OnDisconnect(this);
    dragMode = DragMode::LockToTrack;
    track = newTrack;
    newTrack->SetPositionAlong(positionAlong, this);
    // Speed gathered before the snap would otherwise carry the body away from its new position.
    ZeroVelocities(_rigidbody.Get());
}

void Moveable_Drag::SnapToTrackRegion(DragTrack* newTrack, int _regionID) {
    if (newTrack == nullptr) return;
    SnapToTrack(newTrack, newTrack->GetRegionPositionAlong(_regionID));
}

void Moveable_Drag::AutoMoveAlongTrack(float targetTrackValue, float targetTrackSpeed,
                                       bool removePlayerControl) {
    // A mask of 1 means that layer 0 alone blocks the move, and -1 stands for no snap point.
    AutoMoveAlongTrack(targetTrackValue, targetTrackSpeed, removePlayerControl, 1, -1);
}

void Moveable_Drag::AutoMoveAlongTrack(float targetTrackValue, float targetTrackSpeed,
                                       bool removePlayerControl, int layerMask, int snapID) {
    if (dragMode != DragMode::LockToTrack || !track) {
        KelDebug::LogWarning(
            "Cannot move " + name() + " along a track, because no track has been assigned to it", this);
        return;
    }
    // A move to a snap point leaves the flag as it is, so a point already announced is not
    // announced again before LetGo.
    if (snapID < 0) canCallSnapEvents = true;
    if (targetTrackSpeed > 0.0f) {
        if (removePlayerControl) isHeld = false;
        // The speed is scaled down for the track: 60 becomes 0.01.
        activeAutoMove.emplace(targetTrackValue, targetTrackSpeed / 6000.0f, layerMask, snapID);
    } else {
        // With a speed of 0 or less the object jumps at once. A running move is dropped first, or
        // the next physics step would pull the object away again.
        activeAutoMove.reset();
        track->SetPositionAlong(targetTrackValue, this);
    }
}

void Moveable_Drag::StopAutoMove(bool snapToTarget) {
    if (!activeAutoMove) return;
    lastFrameForce = Ostra::Vector3::zero();
    // Copied because the reset destroys the stored move. By the time Stop repositions the object,
    // no move is active any more.
    const AutoMoveTrackData move = *activeAutoMove;
    activeAutoMove.reset();
    move.Stop(track.Get(), this, snapToTarget);
    if (UsesRigidbody()) ZeroVelocities(_rigidbody.Get());
}

// With beAccurate the answer stays true until the move has been cleared; otherwise being within
// 0.01 counts as arrived. That loose check goes through CheckForEnd, so asking can itself run the
// snap list and event.
bool Moveable_Drag::IsAutoMoving(bool beAccurate) {
    if (!activeAutoMove) return false;
    if (beAccurate) return true;
    return !activeAutoMove->CheckForEnd(*this, false);
}

// Move and drop lists

void Moveable_Drag::RunInteraction(bool onMove) {
    // A move list runs at most once at a time, however often the object moves.
    if (onMove)
        RunDragList(actionListSource, interactionOnMove.Get(), actionListAssetOnMove.get(), moveParameterID,
                    true);
    else
        RunDragList(actionListSource, interactionOnDrop.Get(), actionListAssetOnDrop.get(), dropParameterID,
                    false);
}

} // namespace Kel
