/*
 * Moves blend-shape weights on a skinned mesh over time. Awake hands the renderer to each group;
 * SetActiveKey and DisableAllKeys then only record targets and a start time, and LateUpdate has
 * each group write the weights for the frame. While a timeline override is on, the group skips
 * that step and the override writes the weights itself. Change runs beside the groups on a mesh
 * index and is written after them, so it wins while it lasts.
 */
#include "characters/Shapeable.h"

#include "core/FirstFreeID.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "platform/Mathf.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

#include <algorithm>

namespace Kel {

// Keys

ShapeKey::ShapeKey(const std::vector<int>& idArray) : ID(FirstFreeID(idArray)) {}

// The value is kept even without a renderer, since the next transition starts from it.
void ShapeKey::SetValue(float newValue, Ostra::SkinnedMeshRenderer* renderer) {
    value = newValue;
    if (renderer != nullptr) renderer->SetBlendShapeWeight(index, newValue);
}

// Groups

ShapeGroup::ShapeGroup(const std::vector<int>& idArray) : ID(FirstFreeID(idArray)) {}

// Both SetActive forms come here with their own test, by ID or by label. Nothing reaches the mesh
// yet: even a change time of 0 takes effect at the next UpdateKeys. When several keys pass the
// test, all get the intensity and the last one's ID is kept.
template <class Match>
void ShapeGroup::Activate(Match matches, float intensity, float newChangeTime, MoveMethod method,
                          const Ostra::AnimationCurve* curve) {
    if (newChangeTime < 0.0f) return;
    activeKeyID.reset();
    for (ShapeKey& key : shapeKeys) {
        if (matches(key)) {
            activeKeyID = key.ID;
            key.targetValue = intensity;
        } else {
            key.targetValue = 0.0f;
        }
        // The transition starts from the value reached so far, so one that interrupts another does
        // not jump.
        key.ResetInitialValue();
    }
    // The curve is copied, so the caller's need not outlive this call.
    timeCurve = curve != nullptr ? std::optional<Ostra::AnimationCurve>(*curve) : std::nullopt;
    moveMethod = method;
    changeTime = newChangeTime;
    startTime = Ostra::Time::time();
}

void ShapeGroup::SetActive(int keyID, float intensity, float newChangeTime, MoveMethod method,
                           const Ostra::AnimationCurve* curve) {
    Activate([keyID](const ShapeKey& key) { return key.ID == keyID; }, intensity, newChangeTime, method,
             curve);
}

void ShapeGroup::SetActive(const std::string& keyLabel, float intensity, float newChangeTime,
                           MoveMethod method, const Ostra::AnimationCurve* curve) {
    Activate([&keyLabel](const ShapeKey& key) { return key.label == keyLabel; }, intensity, newChangeTime,
             method, curve);
}

void ShapeGroup::UpdateKeys() {
    Ostra::SkinnedMeshRenderer* renderer = smr.Get();
    // The clock keeps running during an override: a transition whose time passes meanwhile lands
    // on its targets at the first update after release.
    if (renderer == nullptr || isTimelineOverride) return;
    for (ShapeKey& key : shapeKeys) {
        // Past its time a transition is over: an ease read beyond its end would swing back.
        if (changeTime > 0.0f && Ostra::Time::time() > startTime + changeTime) changeTime = 0.0f;
        if (changeTime <= 0.0f) {
            // Finished keys are written again at each update, so a weight set on the mesh by other
            // means does not last.
            key.SetValue(key.targetValue, renderer);
            continue;
        }
        const float t =
            KelGame::Interpolate(startTime, changeTime, moveMethod, timeCurve ? &*timeCurve : nullptr);
        // From 20 to 80 with t at 0.25 this gives 35.
        key.SetValue(Ostra::Mathf::Lerp(key.initialValue, key.targetValue, t), renderer);
    }
}

// The active key is held by ID and looked up each time, as a pointer into shapeKeys could dangle
// once the list is changed.
const ShapeKey* ShapeGroup::ActiveKey() const {
    if (!activeKeyID) return nullptr;
    const auto it = std::find_if(shapeKeys.begin(), shapeKeys.end(),
                                 [this](const ShapeKey& key) { return key.ID == *activeKeyID; });
    return it != shapeKeys.end() ? &*it : nullptr;
}

int ShapeGroup::GetActiveKeyID() const {
    const ShapeKey* key = ActiveKey();
    return key != nullptr ? key->ID : -1;
}

// Gives the intensity the key is heading for, not the weight it has reached.
float ShapeGroup::GetActiveKeyValue() const {
    const ShapeKey* key = ActiveKey();
    return key != nullptr ? key->targetValue : 0.0f;
}

// Targets stay as they were, so after release the keys return to them. The override does change
// each key's value, from which a later transition starts.
void ShapeGroup::SetTimelineOverride(int keyID, float intensity) {
    isTimelineOverride = true;
    for (ShapeKey& key : shapeKeys)
        key.SetValue(key.ID == keyID ? intensity : 0.0f, smr.Get());
}

void ShapeGroup::SetTimelineOverride(int keyID_A, float intensityA, int keyID_B, float intensityB) {
    isTimelineOverride = true;
    for (ShapeKey& key : shapeKeys)
        key.SetValue(key.ID == keyID_A ? intensityA : key.ID == keyID_B ? intensityB : 0.0f, smr.Get());
}

void ShapeGroup::SetSMR(Ostra::SkinnedMeshRenderer* renderer) {
    smr = renderer;
}

// Shapeable

void Shapeable::Awake() {
    Ostra::SkinnedMeshRenderer* renderer = ShapeRenderer();
    // Without a renderer the groups are given none, and UpdateKeys does nothing until SetSMR
    // supplies one.
    if (renderer == nullptr) return;
    for (ShapeGroup& group : shapeGroups) {
        group.SetSMR(renderer);
        for (ShapeKey& key : group.shapeKeys)
            key.SetValue(0.0f, renderer);
    }
}

Ostra::SkinnedMeshRenderer* Shapeable::ShapeRenderer() {
    if (skinnedMeshRenderer) return skinnedMeshRenderer.Get();
    skinnedMeshRenderer = GetComponent<Ostra::SkinnedMeshRenderer>();
    if (!skinnedMeshRenderer) skinnedMeshRenderer = GetComponentInChildren<Ostra::SkinnedMeshRenderer>(true);
    if (!skinnedMeshRenderer)
        KelDebug::LogWarning("No Skinned Mesh Renderer found on Shapeable SceneObject!", this);
    return skinnedMeshRenderer.Get();
}

ShapeGroup* Shapeable::GetGroup(int ID) {
    for (ShapeGroup& group : shapeGroups)
        if (group.ID == ID) return &group;
    return nullptr;
}

ShapeGroup* Shapeable::GetGroup(const std::string& label) {
    for (ShapeGroup& group : shapeGroups)
        if (group.label == label) return &group;
    return nullptr;
}

void Shapeable::SetActiveKey(int groupID, int keyID, float value, float time, MoveMethod moveMethod,
                             const Ostra::AnimationCurve* timeCurve) {
    if (ShapeGroup* group = GetGroup(groupID)) group->SetActive(keyID, value, time, moveMethod, timeCurve);
}

void Shapeable::SetActiveKey(int groupID, const std::string& keyLabel, float value, float time,
                             MoveMethod moveMethod, const Ostra::AnimationCurve* timeCurve) {
    if (ShapeGroup* group = GetGroup(groupID)) group->SetActive(keyLabel, value, time, moveMethod, timeCurve);
}

void Shapeable::SetActiveKey(const std::string& groupLabel, const std::string& keyLabel, float value,
                             float time, MoveMethod moveMethod, const Ostra::AnimationCurve* timeCurve) {
    if (ShapeGroup* group = GetGroup(groupLabel))
        group->SetActive(keyLabel, value, time, moveMethod, timeCurve);
}

void Shapeable::DisableAllKeys(int groupID, float time, MoveMethod moveMethod,
                               const Ostra::AnimationCurve* timeCurve) {
    // The ID -1 matches no key as long as none carries it, so all targets become 0 and no key is
    // active.
    if (ShapeGroup* group = GetGroup(groupID)) group->SetActive(-1, 0.0f, time, moveMethod, timeCurve);
}

void Shapeable::DisableAllKeys(const std::string& groupLabel, float time, MoveMethod moveMethod,
                               const Ostra::AnimationCurve* timeCurve) {
    if (ShapeGroup* group = GetGroup(groupLabel)) group->SetActive(-1, 0.0f, time, moveMethod, timeCurve);
}

// newShapeKey is the index on the mesh, not a ShapeKey's ID. A new call replaces a running change
// and starts from the weight read from the mesh.
void Shapeable::Change(int newShapeKey, float newTargetShape, float time) {
    targetShape = std::clamp(newTargetShape, 0.0f, 100.0f);
    isChanging = true;
    deltaTime = time;
    shapeKey = newShapeKey;
    startTime = Ostra::Time::time();
    if (Ostra::SkinnedMeshRenderer* renderer = ShapeRenderer())
        originalShape = renderer->GetBlendShapeWeight(shapeKey);
}

void Shapeable::LateUpdate() {
    for (ShapeGroup& group : shapeGroups)
        group.UpdateKeys();
    if (!isChanging) return;
    // A change that takes no time is over at once.
    if (deltaTime > 0.0f)
        actualShape = Ostra::Mathf::Lerp(originalShape, targetShape,
                                         KelGame::Interpolate(startTime, deltaTime, MoveMethod::Linear));
    // The exact target is set at the end, so the last write does not stop short of it or
    // overshoot.
    if (deltaTime <= 0.0f || Ostra::Time::time() > startTime + deltaTime) {
        isChanging = false;
        actualShape = targetShape;
    }
    if (Ostra::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get())
        renderer->SetBlendShapeWeight(shapeKey, actualShape);
}

} // namespace Kel
