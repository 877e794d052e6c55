/*
 * Moves, turns and scales an object over time, towards a given vector or a marker's placement.
 * Position, rotation and scale are three channels, and a channel runs while its change time is
 * above 0. The Move methods fill in the channels or, for a zero duration or a target already
 * reached, apply the result at once; Update then advances them until they end. All channels share
 * inWorldSpace, which decides whether positions and rotations are read and written in world or
 * local space. Saving stores where a running move will end.
 */
#include "cameras/Moveable.h"

#include "characters/Char.h"
#include "characters/Marker.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "persistence/MoveableData.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Kel {

namespace {

const Ostra::AnimationCurve* CurveOf(const std::optional<Ostra::AnimationCurve>& curve) {
    return curve ? &*curve : nullptr;
}

// Slerp swings a vector round the origin of its space, so the path of a curved move depends on
// where that origin lies. The other methods share one Lerp and differ only in how t runs.
Ostra::Vector3 Blend(Ostra::Vector3 from, Ostra::Vector3 to, float t, MoveMethod method) {
    return method == MoveMethod::Curved ? Ostra::Vector3::Slerp(from, to, t) : KelGame::Lerp(from, to, t);
}

} // namespace

void Moveable::Awake() {
    _rigidbody = GetComponent<Ostra::Rigidbody>();
}

void Moveable::OnEnable() {
    // The handler captures this, so it is registered with this as owner, and OnDisable must remove
    // it before the object can go away.
    EventManager::OnManuallyTurnKelOff.Add([this] { StopMoving(); }, this);
}

void Moveable::OnDisable() {
    EventManager::OnManuallyTurnKelOff.RemoveOwner(this);
}

// Placement in the channel's space

Ostra::Vector3 Moveable::CurrentPosition() const {
    return inWorldSpace ? transform().position() : transform().localPosition();
}

Ostra::Quaternion Moveable::CurrentRotation() const {
    return inWorldSpace ? transform().rotation() : transform().localRotation();
}

void Moveable::SetCurrentPosition(Ostra::Vector3 value) {
    if (inWorldSpace)
        transform().SetPosition(value);
    else
        transform().SetLocalPosition(value);
}

void Moveable::SetCurrentRotation(Ostra::Quaternion value) {
    if (inWorldSpace)
        transform().SetRotation(value);
    else
        transform().SetLocalRotation(value);
}

void Moveable::SetCurrentEulerAngles(Ostra::Vector3 value) {
    SetCurrentRotation(Ostra::Quaternion::Euler(value));
}

// Each frame

void Moveable::Update() {
    const float now = Ostra::Time::time();
    if (positionChangeTime > 0.0f) {
        // The end value is set exactly instead of interpolated, as a frame rarely lands on the
        // last moment: a 2 second move begun at 10 ends in the first frame at or after 12.
        if (now >= positionStartTime + positionChangeTime) {
            SetCurrentPosition(endPosition);
            positionChangeTime = 0.0f;
        } else {
            const float t = KelGame::Interpolate(positionStartTime, positionChangeTime, positionMethod,
                                                 CurveOf(positionTimeCurve));
            SetCurrentPosition(Blend(startPosition, endPosition, t, positionMethod));
        }
    }
    if (rotateChangeTime > 0.0f) {
        if (now >= rotateStartTime + rotateChangeTime) {
            EndRotation();
        } else {
            const float t = KelGame::Interpolate(rotateStartTime, rotateChangeTime, rotateMethod,
                                                 CurveOf(rotateTimeCurve));
            // Euler angles are blended as plain numbers, so a linear turn from 0 to 350 passes
            // 175, while a quaternion blend works on orientations, where 350 lies only 10 degrees
            // from 0.
            if (doEulerRotation)
                SetCurrentEulerAngles(Blend(startEulerRotation, endEulerRotation, t, rotateMethod));
            else if (rotateMethod == MoveMethod::Curved)
                SetCurrentRotation(Ostra::Quaternion::Slerp(startRotation, endRotation, t));
            else
                SetCurrentRotation(KelGame::Lerp(startRotation, endRotation, t));
        }
    }
    if (scaleChangeTime > 0.0f) {
        if (now >= scaleStartTime + scaleChangeTime) {
            transform().SetLocalScale(endScale);
            scaleChangeTime = 0.0f;
        } else {
            const float t =
                KelGame::Interpolate(scaleStartTime, scaleChangeTime, scaleMethod, CurveOf(scaleTimeCurve));
            transform().SetLocalScale(Blend(startScale, endScale, t, scaleMethod));
        }
    }
}

void Moveable::EndRotation() {
    if (doEulerRotation)
        SetCurrentEulerAngles(endEulerRotation);
    else
        SetCurrentRotation(endRotation);
    rotateChangeTime = 0.0f;
    // A character would otherwise turn back to the direction it last faced.
    if (!character) character = GetComponent<Char>();
    // The look direction is taken from the rotation just applied, so this must follow the final
    // set above.
    if (Char* owner = character.Get()) {
        owner->SetLookDirection(owner->TransformRotation() * Ostra::Vector3::forward(), true);
        owner->StopTurning();
    }
}

// Timed moves

void Moveable::Move(Ostra::Vector3 newVector, MoveMethod moveMethod, bool _inWorldSpace, float transitionTime,
                    TransformType transformType, bool _doEulerRotation,
                    const Ostra::AnimationCurve* timeCurve, bool clearExisting) {
    // Physics would otherwise carry the body along at its old velocity during the move; a
    // kinematic body is not driven that way.
    if (Ostra::Rigidbody* body = _rigidbody.Get(); body != nullptr && !body->isKinematic()) {
        body->SetVelocity(Ostra::Vector3::zero());
        body->SetAngularVelocity(Ostra::Vector3::zero());
    }
    inWorldSpace = _inWorldSpace;

    if (transitionTime <= 0.0f) {
        ApplyNow(newVector, transformType, clearExisting);
        return;
    }

    // The curve is copied, so the caller's may go away during the move. For methods other than
    // CustomCurve it stays empty and Update passes null.
    std::optional<Ostra::AnimationCurve> curve;
    if (moveMethod == MoveMethod::CustomCurve && timeCurve != nullptr) curve = *timeCurve;
    const float now = Ostra::Time::time();
    bool unchanged = false;
    switch (transformType) {
    case TransformType::Scale:
        if (inWorldSpace) {
            KelDebug::LogWarning("Cannot change the world-space scale value of " + name() + " over time.",
                                 this);
            // The scale is changed in local space, the fallback to an instant change included.
            inWorldSpace = false;
        }
        startScale = transform().localScale();
        endScale = newVector;
        scaleChangeTime = transitionTime;
        scaleStartTime = now;
        scaleTimeCurve = curve;
        scaleMethod = moveMethod;
        unchanged = startScale == endScale;
        break;
    case TransformType::Rotate:
        startEulerRotation = inWorldSpace ? transform().eulerAngles() : transform().localEulerAngles();
        startRotation = CurrentRotation();
        endRotation = Ostra::Quaternion::Euler(newVector);
        endEulerRotation = newVector;
        doEulerRotation = _doEulerRotation;
        rotateMethod = moveMethod;
        rotateChangeTime = transitionTime;
        rotateStartTime = now;
        rotateTimeCurve = curve;
        // Only the form that will be blended is compared: with Euler angles, 0 to 360 counts as a
        // change and makes a full turn, though both face the same way.
        unchanged = doEulerRotation ? startEulerRotation == endEulerRotation : startRotation == endRotation;
        break;
    case TransformType::Translate:
        startPosition = CurrentPosition();
        endPosition = newVector;
        positionMethod = moveMethod;
        positionChangeTime = transitionTime;
        positionStartTime = now;
        positionTimeCurve = curve;
        unchanged = startPosition == endPosition;
        break;
    case TransformType::CopyMarker:
        return;
    }

    // The channel was already started above; ApplyNow sets its time back to 0, so IsMoving does
    // not report a move that goes nowhere.
    if (unchanged) {
        ApplyNow(newVector, transformType, clearExisting);
        return;
    }
    // The channel just started is spared: a translation stops a running turn or scaling but not
    // itself. With clearExisting false, all three can run side by side.
    if (!clearExisting) return;
    if (transformType != TransformType::Translate) positionChangeTime = 0.0f;
    if (transformType != TransformType::Rotate) rotateChangeTime = 0.0f;
    if (transformType != TransformType::Scale) scaleChangeTime = 0.0f;
}

void Moveable::ApplyNow(Ostra::Vector3 newVector, TransformType transformType, bool clearExisting) {
    if (clearExisting) StopMoving();
    switch (transformType) {
    case TransformType::Scale:
        if (inWorldSpace) {
            // Detached, the local scale is the world scale.
            Ostra::Transform* parent = transform().parent();
            // Putting the parent back must come last, since a scale set under it would count as
            // local.
            transform().SetParent(nullptr, true);
            transform().SetLocalScale(newVector);
            transform().SetParent(parent, true);
        } else {
            transform().SetLocalScale(newVector);
        }
        // Also needed when clearExisting is false: a scaling still running would overwrite the new
        // value in the next Update.
        scaleChangeTime = 0.0f;
        break;
    case TransformType::Translate:
        SetCurrentPosition(newVector);
        positionChangeTime = 0.0f;
        break;
    case TransformType::Rotate:
        SetCurrentEulerAngles(newVector);
        rotateChangeTime = 0.0f;
        break;
    case TransformType::CopyMarker:
        break;
    }
}

void Moveable::Move(Marker* marker, MoveMethod moveMethod, bool _inWorldSpace, float transitionTime,
                    const Ostra::AnimationCurve* timeCurve) {
    if (marker == nullptr) return;
    if (Ostra::Rigidbody* body = _rigidbody.Get(); body != nullptr && !body->isKinematic()) {
        body->SetVelocity(Ostra::Vector3::zero());
        body->SetAngularVelocity(Ostra::Vector3::zero());
    }
    inWorldSpace = _inWorldSpace;

    if (transitionTime <= 0.0f) {
        ApplyMarkerNow(*marker);
        return;
    }

    // A marker move runs all three channels in step, with one method, duration and start time. Its
    // target is a rotation and not a set of angles, hence no Euler blending.
    positionMethod = rotateMethod = scaleMethod = moveMethod;
    doEulerRotation = false;
    startPosition = CurrentPosition();
    startRotation = CurrentRotation();
    startScale = transform().localScale();
    const Ostra::Transform& target = marker->Transform();
    endPosition = inWorldSpace ? marker->Position() : target.localPosition();
    endRotation = inWorldSpace ? marker->Rotation() : target.localRotation();
    endScale = target.localScale();
    // The change times are still untouched here, so an earlier move may be running; ApplyMarkerNow
    // stops it. If one of the three values differs, all channels run.
    if (startPosition == endPosition && startRotation == endRotation && startScale == endScale) {
        ApplyMarkerNow(*marker);
        return;
    }

    std::optional<Ostra::AnimationCurve> curve;
    if (moveMethod == MoveMethod::CustomCurve && timeCurve != nullptr) curve = *timeCurve;
    const float now = Ostra::Time::time();
    positionChangeTime = rotateChangeTime = scaleChangeTime = transitionTime;
    positionStartTime = rotateStartTime = scaleStartTime = now;
    positionTimeCurve = rotateTimeCurve = scaleTimeCurve = curve;
}

void Moveable::ApplyMarkerNow(const Marker& marker) {
    StopMoving();
    const Ostra::Transform& target = marker.Transform();
    if (inWorldSpace) {
        Ostra::Transform* parent = transform().parent();
        transform().SetParent(nullptr, true);
        transform().SetLocalScale(target.lossyScale());
        transform().SetPosition(marker.Position());
        transform().SetRotation(marker.Rotation());
        transform().SetParent(parent, true);
    } else {
        transform().SetLocalPosition(target.localPosition());
        transform().SetLocalEulerAngles(target.localEulerAngles());
        transform().SetLocalScale(target.localScale());
    }
}

bool Moveable::IsMoving(TransformType transformType) const {
    switch (transformType) {
    case TransformType::Translate:
    // A marker move gives all channels the same time, so the position channel speaks for it; a
    // plain translation therefore answers true here as well.
    case TransformType::CopyMarker:
        return positionChangeTime > 0.0f;
    case TransformType::Rotate:
        return rotateChangeTime > 0.0f;
    case TransformType::Scale:
        return scaleChangeTime > 0.0f;
    }
    return false;
}

// Leaves the object where it is, as no end value is applied; EndMovement is the one that jumps to
// the targets.
void Moveable::StopMoving() {
    positionChangeTime = rotateChangeTime = scaleChangeTime = 0.0f;
}

void Moveable::EndMovement() {
    if (positionChangeTime > 0.0f) SetCurrentPosition(endPosition);
    if (rotateChangeTime > 0.0f) {
        if (doEulerRotation)
            SetCurrentEulerAngles(endEulerRotation);
        else
            SetCurrentRotation(endRotation);
    }
    if (scaleChangeTime > 0.0f) transform().SetLocalScale(endScale);
    StopMoving();
}

// Saving

MoveableData& Moveable::SaveData(MoveableData& saveData) const {
    // A running channel saves its target, so the record describes the move as completed: halfway
    // from 0 to 10, LocX is saved as 10. Fields of idle channels keep what the caller put in them.
    if (positionChangeTime > 0.0f) {
        saveData.LocX = endPosition.x;
        saveData.LocY = endPosition.y;
        saveData.LocZ = endPosition.z;
    }
    if (rotateChangeTime > 0.0f) {
        saveData.doEulerRotation = doEulerRotation;
        if (doEulerRotation) {
            saveData.RotX = endEulerRotation.x;
            saveData.RotY = endEulerRotation.y;
            saveData.RotZ = endEulerRotation.z;
        } else {
            saveData.RotW = endRotation.w;
            saveData.RotX = endRotation.x;
            saveData.RotY = endRotation.y;
            saveData.RotZ = endRotation.z;
        }
    } else {
        // With no turn running, the flag makes LoadData leave the rotation alone, as the
        // quaternion fields were not filled here.
        saveData.doEulerRotation = true;
    }
    if (scaleChangeTime > 0.0f) {
        saveData.ScaleX = endScale.x;
        saveData.ScaleY = endScale.y;
        saveData.ScaleZ = endScale.z;
    }
    saveData.inWorldSpace = inWorldSpace;
    return saveData;
}

void Moveable::LoadData(const MoveableData& saveData) {
    // Set first, because SetCurrentRotation uses it to choose the space.
    inWorldSpace = saveData.inWorldSpace;
    if (!saveData.doEulerRotation)
        SetCurrentRotation(Ostra::Quaternion(saveData.RotX, saveData.RotY, saveData.RotZ, saveData.RotW));
    // A move still running from before the load would overwrite the loaded placement.
    StopMoving();
}

} // namespace Kel
