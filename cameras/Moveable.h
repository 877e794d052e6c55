#pragma once

#include "core/KelEnums.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Rigidbody.h"
#include "platform/Vector.h"

#include <optional>

namespace Kel {

class Char;
class Marker;
struct MoveableData;

enum class TransformType { Translate = 0, Rotate = 1, Scale = 2, CopyMarker = 3 };

// Moves, turns and scales its object smoothly over a time, or copies a marker's placement, for
// scripted actions; the base of every draggable. Position, rotation and scale are three channels
// that run side by side, each idle while its change time is 0.
class Moveable : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Moveable"; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A time of 0 or less applies the value at once.
    void Move(Ostra::Vector3 newVector, MoveMethod moveMethod, bool inWorldSpace, float transitionTime,
              TransformType transformType, bool doEulerRotation, const Ostra::AnimationCurve* timeCurve,
              bool clearExisting);
    void Move(Marker* marker, MoveMethod moveMethod, bool inWorldSpace, float transitionTime,
              const Ostra::AnimationCurve* timeCurve);
    bool IsMoving(TransformType transformType) const;
    // Every channel stops where it is.
    void StopMoving();
    void Kill() { StopMoving(); }
    // Every running channel jumps to its end value.
    void EndMovement();

    // The end values of moves still running replace the placement in the record, so a game saved
    // during a move loads with the move completed.
    MoveableData& SaveData(MoveableData& saveData) const;
    void LoadData(const MoveableData& saveData);

    Ostra::Transform& Transform() const { return transform(); }
    Ostra::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }

    float positionChangeTime = 0.0f;
    float positionStartTime = 0.0f;
    std::optional<Ostra::AnimationCurve> positionTimeCurve;
    MoveMethod positionMethod = MoveMethod::Linear;
    Ostra::Vector3 startPosition;
    Ostra::Vector3 endPosition;
    bool inWorldSpace = false;

    float rotateChangeTime = 0.0f;
    float rotateStartTime = 0.0f;
    std::optional<Ostra::AnimationCurve> rotateTimeCurve;
    MoveMethod rotateMethod = MoveMethod::Linear;
    bool doEulerRotation = false;
    Ostra::Vector3 startEulerRotation;
    Ostra::Vector3 endEulerRotation;
    Ostra::Quaternion startRotation = Ostra::Quaternion::identity();
    Ostra::Quaternion endRotation = Ostra::Quaternion::identity();

    float scaleChangeTime = 0.0f;
    float scaleStartTime = 0.0f;
    std::optional<Ostra::AnimationCurve> scaleTimeCurve;
    MoveMethod scaleMethod = MoveMethod::Linear;
    Ostra::Vector3 startScale;
    Ostra::Vector3 endScale;

protected:
    Ostra::Ref<Ostra::Rigidbody> _rigidbody;

private:
    void ApplyNow(Ostra::Vector3 newVector, TransformType transformType, bool clearExisting);
    void ApplyMarkerNow(const Marker& marker);
    void EndRotation();
    Ostra::Vector3 CurrentPosition() const;
    Ostra::Quaternion CurrentRotation() const;
    void SetCurrentPosition(Ostra::Vector3 value);
    void SetCurrentRotation(Ostra::Quaternion value);
    void SetCurrentEulerAngles(Ostra::Vector3 value);

    Ostra::Ref<Char> character;
};

} // namespace Kel
