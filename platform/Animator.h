#pragma once

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash() const;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A move to another state of the layer when every condition holds (and, with an exit time,
// once the state's normalised time reaches it). Triggers used by a taken transition reset.
struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool hasFixedDuration = false;
    float duration = 0.25f; // seconds, or a fraction of the source state's length
    float offset = 0.0f;    // normalised start time in the destination
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> motion; // none: a state one second long
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState; // empty: the first state
    float defaultWeight = 0.0f;
    bool iKPass = false;
};

// What an animator runs: layers of states and the parameters that drive them.
class RuntimeAnimatorController : public Object {
public:
    using Object::Object;
    std::string_view TypeName() const override { return "Ostra.RuntimeAnimatorController"; }
    virtual const std::vector<AnimatorControllerLayer>& GetLayers() const = 0;
    virtual const std::vector<AnimatorControllerParameter>& GetParameters() const = 0;
    // The clips of every state, once each, in layer and state order.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

// A controller built as data: made with the layer "Base Layer".
class AnimatorController : public RuntimeAnimatorController {
public:
    explicit AnimatorController(std::string name = "");
    std::string_view TypeName() const override { return "Ostra.AnimatorController"; }

    std::vector<AnimatorControllerLayer> layers;
    std::vector<AnimatorControllerParameter> parameters;

    AnimatorControllerLayer& AddLayer(std::string name, bool iKPass = false);
    AnimatorState& AddState(int layer, std::string name, std::shared_ptr<AnimationClip> motion = nullptr,
                            float speed = 1.0f);
    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);

    const std::vector<AnimatorControllerLayer>& GetLayers() const override { return layers; }
    const std::vector<AnimatorControllerParameter>& GetParameters() const override { return parameters; }
};

struct AnimatorStateInfo {
    int fullPathHash = 0;        // hash of "Layer.State"
    int shortNameHash = 0;       // hash of "State"
    float length = 0.0f;         // seconds of the state's clip
    float normalizedTime = 0.0f; // grows past 1: the integer part counts the loops
    float speed = 1.0f;
    bool loop = false;
    // True for the state's name or its "Layer.State" path.
    bool IsName(std::string_view name) const;
};

struct AnimatorClipInfo {
    std::shared_ptr<AnimationClip> clip;
    float weight = 0.0f;
};

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

struct LookAtWeights {
    float weight = 0.0f;
    float body = 0.0f;
    float head = 1.0f;
    float eyes = 0.0f;
    float clamp = 0.5f;
};

// Runs a controller: per layer a current state and, during a cross-fade, the next one.
// Play and CrossFade take effect at the next update. Advanced with scaled time by the
// animation module (unscaled or in physics steps by updateMode).
class Animator : public Behaviour {
public:
    Animator();
    std::string_view TypeName() const override { return "Ostra.Animator"; }

    // 32-bit FNV-1a of the name's bytes, as a signed int.
    static int StringToHash(std::string_view name);

    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller; }
    // Parameters return to their defaults and every layer to its default state.
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> value);
    bool hasController() const { return controller != nullptr; }

    static constexpr float keepTime = -std::numeric_limits<float>::infinity();

    // Layer -1 finds the first layer with the state. With keepTime, a state that is already
    // current keeps its time and another starts at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = keepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = keepTime);
    // The duration is a fraction of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    bool HasState(int layer, int stateHash) const;

    // Unknown names log "Parameter '<name>' does not exist." and give the type's default.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    int parameterCount() const;
    // The controller's parameters with their defaults, in order.
    std::vector<AnimatorControllerParameter> parameters() const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Empty (hashes 0) outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;

    int layerCount() const { return static_cast<int>(layers.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const; // -1 when absent
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    float speed = 1.0f;
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Applies pending plays, advances every layer, takes parameter transitions, sends clip
    // events, then runs OnAnimatorIK(layer) on the object's scripts for IK layers.
    void Update(float deltaTime);

    // Only inside OnAnimatorIK; elsewhere a warning and no change. The values stay readable.
    void SetLookAtPosition(Vector3 position);
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 lookAtPosition() const { return lookAt; }
    const LookAtWeights& lookAtWeights() const { return lookWeights; }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return goals[static_cast<int>(goal)].position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const {
        return goals[static_cast<int>(goal)].positionWeight;
    }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return goals[static_cast<int>(goal)].rotation; }
    float GetIKRotationWeight(AvatarIKGoal goal) const {
        return goals[static_cast<int>(goal)].rotationWeight;
    }

private:
    struct Request {
        int state = -1;
        bool crossFade = false;
        bool fixedDuration = false;
        float duration = 0.0f;
        float time = 0.0f; // normalised start, or keepTime
    };
    struct Layer {
        int current = -1;
        double currentTime = 0.0;
        int next = -1;
        double nextTime = 0.0;
        float transitionLength = 0.0f;
        float transitionElapsed = 0.0f;
        float weight = 0.0f;
        bool pending = false;
        Request request;
    };
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Goal {
        Vector3 position;
        float positionWeight = 0.0f;
        Quaternion rotation = Quaternion::identity();
        float rotationWeight = 0.0f;
    };

    const AnimatorControllerLayer* LayerData(int layer) const;
    const AnimatorState* StateData(int layer, int state) const;
    bool CheckLayer(int layer) const;
    int FindState(int layer, int hash) const;
    void Queue(int hash, int layer, const Request& request, std::string_view operation);
    void Apply(int layer);
    void Advance(int layer, float deltaTime);
    bool TakeTransition(int layer);
    float StateLength(const AnimatorState& state) const;
    AnimatorStateInfo Info(int layer, int state, double time) const;
    int FindParameter(int hash) const;
    // The parameter's index, or -1 with a warning when it is missing or of another type.
    int ParameterIndex(int hash, std::string_view label, AnimatorControllerParameterType type) const;
    template <class T>
    void Write(int hash, std::string_view label, AnimatorControllerParameterType type, T Value::*field,
               T value);
    template <class T>
    T Read(int hash, std::string_view label, AnimatorControllerParameterType type, T Value::*field) const;
    bool CheckIK() const;

    std::shared_ptr<RuntimeAnimatorController> controller;
    std::vector<Layer> layers;
    std::vector<Value> values;
    LookAtWeights lookWeights;
    Vector3 lookAt;
    Goal goals[4];
    bool inIKPass = false;
};

} // namespace Ostra
