#pragma once

#include "core/KelEnums.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Ostra {
class SkinnedMeshRenderer;
}

namespace Kel {

// One blend shape of a group: its index on the mesh and its weight (0 to 100).
class ShapeKey {
public:
    ShapeKey() = default;
    // Takes the first ID the group's keys leave free.
    explicit ShapeKey(const std::vector<int>& idArray);

    void SetValue(float newValue, Ostra::SkinnedMeshRenderer* renderer);
    void ResetInitialValue() { initialValue = value; }
    float InitialValue() const { return initialValue; }

    int index = 0;
    std::string label;
    int ID = 0;
    float value = 0.0f;
    float targetValue = 0.0f;
    float initialValue = 0.0f;
};

// Blend shapes of which one at a time is active (the expressions of a face, its mouth shapes):
// activating one moves it to its intensity and every other to 0 over a change time.
class ShapeGroup {
public:
    ShapeGroup() = default;
    // Takes the first ID the shapeable's groups leave free.
    explicit ShapeGroup(const std::vector<int>& idArray);

    // Nothing for a negative change time; a key ID of -1 sends every key to 0.
    void SetActive(int keyID, float intensity, float changeTime, MoveMethod moveMethod,
                   const Ostra::AnimationCurve* timeCurve);
    void SetActive(const std::string& keyLabel, float intensity, float changeTime, MoveMethod moveMethod,
                   const Ostra::AnimationCurve* timeCurve);
    // Moves the keys on towards their targets; the shapeable calls it in its late step.
    void UpdateKeys();
    // -1 without an active key, or once it has left the list.
    int GetActiveKeyID() const;
    float GetActiveKeyValue() const;

    // A timeline track drives the keys directly until released; transitions wait meanwhile.
    void SetTimelineOverride(int keyID, float intensity);
    void SetTimelineOverride(int keyID_A, float intensityA, int keyID_B, float intensityB);
    void ReleaseTimelineOverride() { isTimelineOverride = false; }
    void SetSMR(Ostra::SkinnedMeshRenderer* renderer);

    std::string label;
    int ID = 0;
    std::vector<ShapeKey> shapeKeys;
    MoveMethod moveMethod = MoveMethod::Linear;
    bool isTimelineOverride = false;

private:
    template <class Match>
    void Activate(Match matches, float intensity, float changeTime, MoveMethod method,
                  const Ostra::AnimationCurve* curve);
    const ShapeKey* ActiveKey() const;

    std::optional<int> activeKeyID;
    Ostra::Ref<Ostra::SkinnedMeshRenderer> smr;
    float startTime = 0.0f;
    float changeTime = 0.0f;
    std::optional<Ostra::AnimationCurve> timeCurve;
};

// Groups of blend shapes on a skinned mesh, plus one free change of a single blend shape.
class Shapeable : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Shapeable"; }

    void Awake() override;
    void LateUpdate() override;

    // Nothing when the group is not found.
    void SetActiveKey(int groupID, int keyID, float value, float deltaTime, MoveMethod moveMethod,
                      const Ostra::AnimationCurve* timeCurve);
    void SetActiveKey(int groupID, const std::string& keyLabel, float value, float deltaTime,
                      MoveMethod moveMethod, const Ostra::AnimationCurve* timeCurve);
    void SetActiveKey(const std::string& groupLabel, const std::string& keyLabel, float value,
                      float deltaTime, MoveMethod moveMethod, const Ostra::AnimationCurve* timeCurve);
    void DisableAllKeys(int groupID, float deltaTime, MoveMethod moveMethod,
                        const Ostra::AnimationCurve* timeCurve);
    void DisableAllKeys(const std::string& groupLabel, float deltaTime, MoveMethod moveMethod,
                        const Ostra::AnimationCurve* timeCurve);
    ShapeGroup* GetGroup(int ID);
    ShapeGroup* GetGroup(const std::string& label);

    // Moves one blend shape to a weight (clamped to 0..100) over the time; at once for no time.
    void Change(int shapeKey, float targetShape, float deltaTime);
    // The skinned mesh renderer on this object, else in a child; a warning each time none is found.
    Ostra::SkinnedMeshRenderer* ShapeRenderer();

    std::vector<ShapeGroup> shapeGroups;

private:
    Ostra::Ref<Ostra::SkinnedMeshRenderer> skinnedMeshRenderer;
    bool isChanging = false;
    float targetShape = 0.0f;
    float actualShape = 0.0f;
    float originalShape = 0.0f;
    int shapeKey = 0;
    float startTime = 0.0f;
    float deltaTime = 0.0f;
};

} // namespace Kel
