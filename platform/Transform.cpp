/*
 * Poses are stored as local position, rotation and scale, and world values are worked out on
 * demand by walking up the parent chain, so a moved parent carries its children without touching
 * them. World setters convert their value into the parent's space first. The pose setters and the
 * parent changes end in MarkChanged, which stamps the transform from one shared counter and tells
 * the current engine. SetParent rewires the links on both sides, so parentTransform and the
 * parent's children list must agree whenever a walk starts.
 */
#include "platform/Transform.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace Ostra {

namespace {

std::uint64_t& ChangeCounter() {
    // One counter serves all transforms, so stamps taken from different transforms can be
    // compared.
    static std::uint64_t counter = 0;
    return counter;
}

} // namespace

std::uint64_t Transform::changeStamp() {
    return ChangeCounter();
}

void Transform::MarkChanged(TransformChange change) {
    // The increment comes first, so a real change is stamped 1 or more and 0 means never changed.
    // It also precedes the dying check, so the stamp moves even when the engine is not told.
    changedAt = ++ChangeCounter();
    // A dying object's last moves (leaving its parent) concern nobody: its components are gone.
    if (sceneObject().dying) return;
    if (Engine* engine = Engine::Current()) engine->TransformChanged(*this, change);
}

Vector3 Transform::position() const {
    // A parent at (10, 0, 0) with scale 2 puts a local position of (1, 0, 0) at world (12, 0, 0).
    return parentTransform != nullptr ? parentTransform->localToWorldMatrix().MultiplyPoint3x4(localPos)
                                      : localPos;
}

void Transform::SetPosition(const Vector3& value) {
    localPos =
        parentTransform != nullptr ? parentTransform->worldToLocalMatrix().MultiplyPoint3x4(value) : value;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    return parentTransform != nullptr ? parentTransform->rotation() * localRot : localRot;
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is parent times local, so the parent's inverse goes on the left to leave the
    // local part. Normalizing keeps rounding errors from building up over repeated sets.
    localRot = (parentTransform != nullptr ? Quaternion::Inverse(parentTransform->rotation()) * value : value)
                   .normalized();
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotation, so it is only an approximation when a
    // rotated child sits under an unevenly scaled parent.
    return parentTransform != nullptr ? Vector3::Scale(parentTransform->lossyScale(), localScl) : localScl;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
    // The parent's matrix stands on the left because the local one must act on the point first.
    // Nothing is cached, so the cost grows with depth.
    return parentTransform != nullptr ? parentTransform->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    // Uses rotation alone, so the length is kept; TransformVector goes through the matrix and
    // scales as well.
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // In Self space the step is turned but not scaled: 1 unit forward is 1 world unit, whatever
    // the scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRot * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo) {
    const Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRot * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees) {
    const Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
    // Turns the offset from the point, then the object itself by the same amount, so it keeps the
    // same side towards the point. Half a turn about y around the origin takes (1, 0, 0) to (-1,
    // 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return true;
    // A cycle would make the walks up the parent chain, such as localToWorldMatrix, run without
    // end.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        Debug::LogError("Cannot make '" + name() + "' a child of itself or of one of its children.", this);
        return false;
    }
    // The world pose must be read before the links change, since it depends on the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parentTransform != nullptr) parentTransform->RemoveChild(this);
    parentTransform = newParent;
    MarkChanged(TransformChange::Hierarchy);
    if (newParent != nullptr) {
        newParent->children.push_back(this);
        // Children live in their parent's scene.
        std::vector<SceneObject*> subtree;
        // Only a new parent hands down its scene; an object detached to the root keeps the handle
        // it had.
        Detail::CollectHierarchy(sceneObject(), true, subtree);
        for (SceneObject* o : subtree)
            o->sceneHandle = newParent->sceneObject().sceneHandle;
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3. A parent axis of 0 cannot
        // be divided out, so the world value is kept there.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScl = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                           divide(worldScale.z, parentScale.z));
        MarkChanged();
    }
    // Comes last, when the new parent and scene are in place.
    Engine::Instance().SyncActivation(sceneObject());
    return true;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parentTransform != nullptr)
        t = t->parentTransform;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current != nullptr) {
        const auto end = path.find('/', start);
        const auto part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no backtracking: for "a/b" with two
        // children named "a", only the first is searched for "b".
        for (Transform* child : current->children)
            if (child->name() == part) {
                next = child;
                break;
            }
        current = next;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->parentTransform)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parentTransform == nullptr) {
        const auto roots = sceneObject().scene().GetRootObjects();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == &sceneObject()) return static_cast<int>(i);
        return 0;
    }
    const auto& siblings = parentTransform->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parentTransform == nullptr) return;
    auto& siblings = parentTransform->children;
    // Removed before the insert, so the index counts places among the others: moving A to 2 in A,
    // B, C leaves B, C, and then gives B, C, A. The clamp also lets SetAsLastSibling pass the full
    // size.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parentTransform != nullptr) SetSiblingIndex(static_cast<int>(parentTransform->children.size()));
}

void Transform::DetachChildren() {
    // Each SetParent call erases from children, so the loop needs its own copy.
    auto all = children;
    for (Transform* child : all)
        child->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
    std::erase(children, child);
    // Cleared only while it still points here, so a child already linked to another parent keeps
    // that link.
    if (child->parentTransform == this) child->parentTransform = nullptr;
    child->MarkChanged(TransformChange::Hierarchy);
}

} // namespace Ostra
