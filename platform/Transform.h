#pragma once

#include "platform/Component.h"
#include "platform/Matrix4x4.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

#include <string_view>
#include <vector>

namespace Ostra {

enum class Space { World = 0, Self = 1 };

// What a change to a transform can have moved, for the caches of world poses (the physics
// worlds): a pose change moves the transform and everything below it; a hierarchy change (a new
// parent, an active flag, a layer) may also change which body a collider below belongs to and
// whether it takes part at all.
enum class TransformChange { Pose, Hierarchy };

// Position, rotation and scale of a scene object, relative to its parent.
class Transform : public Component {
public:
    std::string_view TypeName() const override { return "Ostra.Transform"; }

    Vector3 position() const;
    void SetPosition(const Vector3& value);
    const Vector3& localPosition() const { return localPos; }
    void SetLocalPosition(const Vector3& value) {
        localPos = value;
        MarkChanged();
    }

    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    const Quaternion& localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& value) {
        localRot = value.normalized();
        MarkChanged();
    }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    const Vector3& localScale() const { return localScl; }
    void SetLocalScale(const Vector3& value) {
        localScl = value;
        MarkChanged();
    }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& value) { SetRotation(Quaternion::LookRotation(value)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());

    Transform* parent() const { return parentTransform; }
    // Keeps the world pose by default; refuses a parent that is this transform or below it.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Grows with every change of a pose, a parent, an active flag or a layer anywhere; a cache
    // made at one stamp (a laid-out rectangle) is stale once a transform it hangs on is newer.
    static std::uint64_t changeStamp();
    // The change stamp of this transform's own last change of pose or parent; a cache of
    // something placed by its transform and its parents is stale once one of them is newer.
    std::uint64_t lastChangeStamp() const { return changedAt; }

private:
    friend class SceneObject;
    friend class Engine;
    void RemoveChild(Transform* child);
    // Every change of a pose, a parent, an active flag or a layer goes through here, which tells
    // the engine's modules that watch transforms.
    void MarkChanged(TransformChange change = TransformChange::Pose);

    Vector3 localPos;
    Quaternion localRot = Quaternion::identity();
    Vector3 localScl = Vector3::one();
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    std::uint64_t changedAt = 0;
};

} // namespace Ostra
