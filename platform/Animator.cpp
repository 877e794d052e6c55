/*
 * Steps layered state machines that play animation clips, driven by named parameters and by direct
 * play requests. A request is resolved to a state index when it is made and waits in its layer
 * until Update, which applies it, moves the layer's time on, then tests the current state's
 * transitions. Transitions go through the same request slot, so cuts and cross-fades share one
 * path. The layers and values vectors are built when a controller is set and keep the controller's
 * order, so one index serves both the controller's data and the running state. IK setters take
 * effect only during the pass that ends Update.
 */
#include "platform/Animator.h"

#include "platform/Debug.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace Ostra {

namespace {

// Stands in for the parameter name in warnings when the caller passed just a hash.
std::string HashName(int hash) {
    return "Hash " + std::to_string(hash);
}

std::string_view TypeLabel(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "Float";
    case AnimatorControllerParameterType::Int:
        return "Int";
    case AnimatorControllerParameterType::Bool:
        return "Bool";
    case AnimatorControllerParameterType::Trigger:
        return "Trigger";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

} // namespace

// Hashed from the name on each call, so a renamed parameter is found under its new name at once.
int AnimatorControllerParameter::nameHash() const {
    return Animator::StringToHash(name);
}

// Clips are compared by pointer: two states sharing one clip object give one entry, while separate
// clip objects with equal content give two. States without a clip are skipped.
std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> result;
    for (const auto& layer : GetLayers())
        for (const auto& state : layer.states)
            if (state.motion && std::find(result.begin(), result.end(), state.motion) == result.end())
                result.push_back(state.motion);
    return result;
}

AnimatorController::AnimatorController(std::string name) : RuntimeAnimatorController(std::move(name)) {
    AddLayer("Base Layer").defaultWeight = 1.0f;
}

// The reference points into the layers vector, so adding another layer can invalidate it. Finish
// filling in the layer first.
AnimatorControllerLayer& AnimatorController::AddLayer(std::string name, bool iKPass) {
    AnimatorControllerLayer layer;
    layer.name = std::move(name);
    layer.iKPass = iKPass;
    layers.push_back(std::move(layer));
    return layers.back();
}

// A layer index out of range, negative ones included, throws std::out_of_range from at() before
// anything is added. The returned reference can be invalidated by the next state added to the same
// layer.
AnimatorState& AnimatorController::AddState(int layer, std::string name,
                                            std::shared_ptr<AnimationClip> motion, float speed) {
    AnimatorState state;
    state.name = std::move(name);
    state.motion = std::move(motion);
    state.speed = speed;
    auto& target = layers.at(static_cast<std::size_t>(layer)).states;
    target.push_back(std::move(state));
    return target.back();
}

// Defaults start at zero and false; set others through the returned reference before adding the
// next parameter, which can invalidate it.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string name,
                                                              AnimatorControllerParameterType type) {
    AnimatorControllerParameter parameter;
    parameter.name = std::move(name);
    parameter.type = type;
    parameters.push_back(std::move(parameter));
    return parameters.back();
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    // An info for a missing state has both hashes 0, so a name that hashes to 0 is refused rather
    // than matching it.
    return hash != 0 && (hash == fullPathHash || hash == shortNameHash);
}

// Registration hands the animator to the animation module, which drives its updates.
Animator::Animator() {
    Engine::Instance().Module<AnimationModule>().Register(*this);
}

// The hash is computed in unsigned arithmetic, where overflow wraps by definition. The bit cast
// keeps the bit pattern, so hashes of 2^31 and above come out negative.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast to an unsigned byte stops characters of 0x80 and above from being sign-extended
        // where char is signed, which would change the hash.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return std::bit_cast<int>(hash);
}

// Rebuilds all running state, dropping queued plays and cross-fades in progress. Layers or
// parameters added to the controller later get no entry here until it is set again. A null
// controller leaves the animator with no layers.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> value) {
    controller = std::move(value);
    layers.clear();
    values.clear();
    if (!controller) return;
    for (const auto& p : controller->GetParameters())
        values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    const auto& data = controller->GetLayers();
    for (std::size_t i = 0; i < data.size(); ++i) {
        Layer layer;
        // The first layer starts at full weight whatever its defaultWeight says.
        layer.weight = i == 0 ? 1.0f : data[i].defaultWeight;
        if (!data[i].states.empty()) {
            // State 0 is the fallback when no name matches defaultState. Among states with the
            // same matching name the last one wins, as the loop does not stop. A layer without
            // states keeps current at -1.
            layer.current = 0;
            for (std::size_t s = 0; s < data[i].states.size(); ++s)
                if (data[i].states[s].name == data[i].defaultState) layer.current = static_cast<int>(s);
        }
        layers.push_back(layer);
    }
}

// Gives null without logging; callers that want the error logged use CheckLayer.
const AnimatorControllerLayer* Animator::LayerData(int layer) const {
    if (!controller || layer < 0 || layer >= layerCount()) return nullptr;
    return &controller->GetLayers()[static_cast<std::size_t>(layer)];
}

// A state of -1 means none and gives null, so callers can pass a layer's current or next without
// testing it first.
const AnimatorState* Animator::StateData(int layer, int state) const {
    const AnimatorControllerLayer* data = LayerData(layer);
    if (!data || state < 0 || state >= static_cast<int>(data->states.size())) return nullptr;
    return &data->states[static_cast<std::size_t>(state)];
}

bool Animator::CheckLayer(int layer) const {
    if (layer >= 0 && layer < layerCount()) return true;
    Debug::LogError("Invalid Layer Index '" + std::to_string(layer) + "'", this);
    return false;
}

// Accepts the hash of either "State" or "Layer.State" and returns the first match in state order,
// or -1. Names are hashed again on each lookup.
int Animator::FindState(int layer, int hash) const {
    const AnimatorControllerLayer* data = LayerData(layer);
    if (!data) return -1;
    for (std::size_t s = 0; s < data->states.size(); ++s) {
        const std::string& stateName = data->states[s].name;
        if (StringToHash(stateName) == hash || StringToHash(data->name + "." + stateName) == hash)
            return static_cast<int>(s);
    }
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    return FindState(layer, stateHash) >= 0;
}

// Checks the target and stores the request without touching the playing state. An unknown state is
// therefore reported at the call, while lengths and times are worked out later in Apply.
void Animator::Queue(int hash, int layer, const Request& request, std::string_view operation) {
    if (!controller) {
        Debug::LogWarning(
            "Animator '" + name() + "' has no controller; " + std::string(operation) + " ignored.", this);
        return;
    }
    if (layer >= layerCount() || layer < -1) {
        // Called for its error message; the result is known to be false here.
        CheckLayer(layer);
        return;
    }
    int state = -1;
    if (layer == -1) {
        // The loop ends as soon as a state is found, and layer then holds the layer it was found
        // in.
        for (int l = 0; l < layerCount() && state < 0; ++l)
            if ((state = FindState(l, hash)) >= 0) layer = l;
    } else {
        state = FindState(layer, hash);
    }
    if (state < 0) {
        Debug::LogWarning("Animator." + std::string(operation) + ": State could not be found", this);
        return;
    }
    // A layer has one request slot, so a second play made before the first is applied replaces it.
    Layer& target = layers[static_cast<std::size_t>(layer)];
    target.request = request;
    target.request.state = state;
    target.pending = true;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

// With crossFade false, Apply switches at once and ignores the duration.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Queue(stateNameHash, layer, {-1, false, false, 0.0f, normalizedTime}, "Play");
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    CrossFade(StringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
}

// The duration stays a fraction until Apply, which scales it by the state current at that moment,
// not the one current at this call.
void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    Queue(stateNameHash, layer, {-1, true, false, normalizedTransitionDuration, normalizedTimeOffset},
          "CrossFade");
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    CrossFadeInFixedTime(StringToHash(stateName), fixedTransitionDuration, layer, fixedTimeOffset);
}

void Animator::CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    // The offset is in seconds; it becomes normalised once the state is known.
    Queue(stateNameHash, layer, {-1, true, true, fixedTransitionDuration, fixedTimeOffset}, "CrossFade");
}

// The result is above zero in all cases, with one second standing in for a missing or empty clip.
// Code here divides by it without a check.
float Animator::StateLength(const AnimatorState& state) const {
    return state.motion && state.motion->length > 0.0f ? state.motion->length : 1.0f;
}

// Turns the layer's waiting request into either a cut or the start of a cross-fade, and does
// nothing if none is waiting.
void Animator::Apply(int index) {
    Layer& layer = layers[static_cast<std::size_t>(index)];
    if (!layer.pending) return;
    layer.pending = false;
    const Request r = layer.request;
    const AnimatorState* target = StateData(index, r.state);
    const AnimatorState* current = StateData(index, layer.current);
    float duration = r.duration;
    // From here duration is in seconds: a fraction of 0.25 with a current state of 2 seconds gives
    // 0.5. Without a current state it becomes 0, which leads to a cut.
    if (r.crossFade && !r.fixedDuration) duration *= current ? StateLength(*current) : 0.0f;
    float start = r.time;
    // Converts seconds to normalised time: an offset of 0.5 in a 2 second state becomes 0.25.
    // keepTime is minus infinity and survives the division, so the comparisons below still
    // recognise it.
    if (r.crossFade && r.fixedDuration && target) start = r.time / StateLength(*target);
    // Cuts when there is nothing to fade over or from. This keeps transitionLength above zero
    // whenever next is set, which the weight divisions in the clip info getters depend on.
    if (!r.crossFade || duration <= 0.0f || layer.current < 0) {
        // Time is kept only if the state is current and no fade is running; replaying the current
        // state in the middle of a fade restarts it at 0.
        if (start == keepTime)
            start =
                (layer.current == r.state && layer.next < 0) ? static_cast<float>(layer.currentTime) : 0.0f;
        layer.current = r.state;
        layer.currentTime = start;
        layer.next = -1;
        return;
    }
    // The current state stays as the source. A fade already running is replaced, and its former
    // target is dropped.
    layer.next = r.state;
    layer.nextTime = start == keepTime ? 0.0 : start;
    layer.transitionLength = duration;
    layer.transitionElapsed = 0.0f;
}

// Moves the current state, and during a fade the next one too, sending the clip events of the span
// covered. When the fade is complete, the next state becomes current.
void Animator::Advance(int index, float deltaTime) {
    Layer& layer = layers[static_cast<std::size_t>(index)];
    const Ref<Animator> self(this);
    auto step = [&](int state, double& time) {
        const AnimatorState* data = StateData(index, state);
        if (!data) return;
        const float length = StateLength(*data);
        const double before = time;
        // Time is normalised: 0.5 seconds at speed 1 in a 2 second state adds 0.25. It is not
        // wrapped at 1, so the integer part counts the loops.
        time += static_cast<double>(deltaTime) * data->speed / length;
        if (data->motion && self) {
            const bool loop = data->motion->isLooping();
            // Events are sent in seconds. Without looping the span stops at the end of the clip,
            // though the state's time runs on past 1.
            const double until = loop ? time * length : std::min(time, 1.0) * length;
            data->motion->SendEvents(sceneObject(), before * length, until, loop, false);
        }
    };
    step(layer.current, layer.currentTime);
    if (layer.next < 0) return;
    step(layer.next, layer.nextTime);
    // Fade progress follows the animator's speed but not the speeds of the two states.
    layer.transitionElapsed += deltaTime;
    if (layer.transitionElapsed >= layer.transitionLength) {
        layer.current = layer.next;
        // The new current state carries on from the time it reached during the fade instead of
        // restarting.
        layer.currentTime = layer.nextTime;
        layer.next = -1;
    }
}

// Starts the first transition, in list order, whose exit time and conditions are all met, and
// returns whether one started.
bool Animator::TakeTransition(int index) {
    Layer& layer = layers[static_cast<std::size_t>(index)];
    const AnimatorState* current = StateData(index, layer.current);
    // Parameter transitions wait while a fade runs, and give way to a play queued since Apply ran,
    // for instance from a clip event.
    if (!current || layer.next >= 0 || layer.pending) return false;
    const auto& params = controller->GetParameters();
    for (const AnimatorStateTransition& t : current->transitions) {
        // With neither conditions nor an exit time a transition would fire at once, so it is
        // ignored.
        if (t.conditions.empty() && !t.hasExitTime) continue;
        // Compared with the unwrapped time: an exit time of 0.75 is met from 0.75 onwards, in
        // later loops as well, not just near that point of each loop.
        if (t.hasExitTime && layer.currentTime < t.exitTime) continue;
        bool holds = true;
        std::vector<std::size_t> triggers;
        for (const AnimatorCondition& c : t.conditions) {
            const int p = FindParameter(StringToHash(c.parameter));
            // A condition on an unknown parameter fails the whole transition without a warning.
            if (p < 0) {
                holds = false;
                break;
            }
            const Value& v = values[static_cast<std::size_t>(p)];
            const auto type = params[static_cast<std::size_t>(p)].type;
            const float number =
                type == AnimatorControllerParameterType::Float ? v.f : static_cast<float>(v.i);
            switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != c.threshold;
                break;
            }
            // Noted here but cleared only once the transition is certain to be taken, so a failed
            // one leaves its triggers set for others.
            if (type == AnimatorControllerParameterType::Trigger)
                triggers.push_back(static_cast<std::size_t>(p));
            if (!holds) break;
        }
        if (!holds) continue;
        const int destination = FindState(index, StringToHash(t.destinationState));
        if (destination < 0) continue;
        for (std::size_t p : triggers)
            values[p].b = false;
        // In seconds either way: 0.25 of a 2 second state gives 0.5.
        const float duration = t.hasFixedDuration ? t.duration : t.duration * StateLength(*current);
        // The request is marked as fixed time, so the normalised offset is multiplied by the
        // destination's length here and divided by it again in Apply.
        layer.request = {destination, true, true, duration,
                         t.offset * StateLength(*StateData(index, destination))};
        layer.pending = true;
        // Applied at once so the fade, or the cut for a zero duration, is in place before this
        // update ends. The destination's time first moves in the next update.
        Apply(index);
        return true;
    }
    return false;
}

// For each layer the order matters: a queued play is applied before time moves, and transitions
// are tested against the new time. A fade that ends in Advance can be followed by a new transition
// in the same update.
void Animator::Update(float deltaTime) {
    if (!controller) return;
    const float scaled = deltaTime * speed;
    // Clip events and scripts can run arbitrary code, so self is tested again after them before
    // the loops go on.
    const Ref<Animator> self(this);
    for (int l = 0; l < layerCount() && self; ++l) {
        Apply(l);
        Advance(l, scaled);
        if (self) TakeTransition(l);
    }
    // Runs after all layers have advanced, so scripts see this update's states on every layer.
    for (int l = 0; l < layerCount() && self; ++l) {
        if (!LayerData(l)->iKPass) continue;
        // Opens the IK setters for the duration of the script calls; CheckIK refuses them
        // otherwise.
        inIKPass = true;
        for (ScriptBehaviour* script : GetComponents<ScriptBehaviour>())
            if (script->isActiveAndEnabled()) script->OnAnimatorIK(l);
        if (self) inIKPass = false;
    }
}

// A missing state gives a default info, with hashes of 0.
AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
    AnimatorStateInfo info;
    const AnimatorState* data = StateData(layer, state);
    if (!data) return info;
    info.shortNameHash = StringToHash(data->name);
    info.fullPathHash = StringToHash(LayerData(layer)->name + "." + data->name);
    info.length = StateLength(*data);
    info.normalizedTime = static_cast<float>(time);
    info.speed = data->speed;
    info.loop = data->motion && data->motion->isLooping();
    return info;
}

// During a cross-fade this still describes the source state; the target becomes current when the
// fade completes.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer)) return {};
    const Layer& l = layers[static_cast<std::size_t>(layer)];
    return Info(layer, l.current, l.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer)) return {};
    const Layer& l = layers[static_cast<std::size_t>(layer)];
    return Info(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return CheckLayer(layer) && layers[static_cast<std::size_t>(layer)].next >= 0;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (!CheckLayer(layer)) return {};
    const Layer& l = layers[static_cast<std::size_t>(layer)];
    const AnimatorState* data = StateData(layer, l.current);
    if (!data || !data->motion) return {};
    // The two clip weights add up to 1: after 0.1 of 0.4 seconds the current clip has 0.75 and the
    // next one 0.25.
    const float fade = l.next >= 0 ? l.transitionElapsed / l.transitionLength : 0.0f;
    return {{data->motion, 1.0f - fade}};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    if (!CheckLayer(layer)) return {};
    const Layer& l = layers[static_cast<std::size_t>(layer)];
    const AnimatorState* data = StateData(layer, l.next);
    // Outside a transition next is -1, so this returns before the division below.
    if (!data || !data->motion) return {};
    return {{data->motion, l.transitionElapsed / l.transitionLength}};
}

std::string Animator::GetLayerName(int layer) const {
    const AnimatorControllerLayer* data = LayerData(layer);
    if (!data) {
        // Logs the error for the bad index.
        CheckLayer(layer);
        return {};
    }
    return data->name;
}

// The first layer wins when names repeat, and an unknown name is not logged.
int Animator::GetLayerIndex(std::string_view name) const {
    for (int l = 0; l < layerCount(); ++l)
        if (LayerData(l)->name == name) return l;
    return -1;
}

// A bad index logs an error and reads as 0.
float Animator::GetLayerWeight(int layer) const {
    return CheckLayer(layer) ? layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (CheckLayer(layer)) layers[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// Compares hashes in parameter order, so the first of two parameters with the same name is the one
// used. Stays silent when nothing matches; ParameterIndex adds the warning.
int Animator::FindParameter(int hash) const {
    if (!controller) return -1;
    const auto& params = controller->GetParameters();
    for (std::size_t i = 0; i < params.size(); ++i)
        if (params[i].nameHash() == hash) return static_cast<int>(i);
    return -1;
}

// The label serves the messages only; the lookup goes by hash.
int Animator::ParameterIndex(int hash, std::string_view label, AnimatorControllerParameterType type) const {
    const int p = FindParameter(hash);
    if (p < 0) {
        Debug::LogWarning("Parameter '" + std::string(label) + "' does not exist.", this);
        return -1;
    }
    if (controller->GetParameters()[static_cast<std::size_t>(p)].type == type) return p;
    Debug::LogWarning(
        "Parameter '" + std::string(label) + "' is not of type " + std::string(TypeLabel(type)) + ".", this);
    return -1;
}

// The member pointer picks which slot of Value to store to, and type must be the one the parameter
// was declared with. On a mismatch nothing is written.
template <class T>
void Animator::Write(int hash, std::string_view label, AnimatorControllerParameterType type, T Value::*field,
                     T value) {
    if (const int p = ParameterIndex(hash, label, type); p >= 0)
        values[static_cast<std::size_t>(p)].*field = value;
}

// A missing parameter or one of another type reads as zero or false, after the warning.
template <class T>
T Animator::Read(int hash, std::string_view label, AnimatorControllerParameterType type,
                 T Value::*field) const {
    const int p = ParameterIndex(hash, label, type);
    return p >= 0 ? values[static_cast<std::size_t>(p)].*field : T{};
}

using ParameterType = AnimatorControllerParameterType;

void Animator::SetFloat(std::string_view name, float value) {
    Write(StringToHash(name), name, ParameterType::Float, &Value::f, value);
}
// The temporary string from HashName lives until the end of the full expression, so the view
// passed as the label stays valid during the call.
void Animator::SetFloat(int hash, float value) {
    Write(hash, HashName(hash), ParameterType::Float, &Value::f, value);
}
float Animator::GetFloat(std::string_view name) const {
    return Read(StringToHash(name), name, ParameterType::Float, &Value::f);
}
float Animator::GetFloat(int hash) const {
    return Read(hash, HashName(hash), ParameterType::Float, &Value::f);
}
void Animator::SetInteger(std::string_view name, int value) {
    Write(StringToHash(name), name, ParameterType::Int, &Value::i, value);
}
void Animator::SetInteger(int hash, int value) {
    Write(hash, HashName(hash), ParameterType::Int, &Value::i, value);
}
int Animator::GetInteger(std::string_view name) const {
    return Read(StringToHash(name), name, ParameterType::Int, &Value::i);
}
int Animator::GetInteger(int hash) const {
    return Read(hash, HashName(hash), ParameterType::Int, &Value::i);
}
void Animator::SetBool(std::string_view name, bool value) {
    Write(StringToHash(name), name, ParameterType::Bool, &Value::b, value);
}
void Animator::SetBool(int hash, bool value) {
    Write(hash, HashName(hash), ParameterType::Bool, &Value::b, value);
}
bool Animator::GetBool(std::string_view name) const {
    return Read(StringToHash(name), name, ParameterType::Bool, &Value::b);
}
bool Animator::GetBool(int hash) const {
    return Read(hash, HashName(hash), ParameterType::Bool, &Value::b);
}
// Triggers share the bool slot with Bool parameters, but the type check keeps SetBool and GetBool
// from reaching them. A trigger stays set until a transition using it is taken or ResetTrigger
// clears it.
void Animator::SetTrigger(std::string_view name) {
    Write(StringToHash(name), name, ParameterType::Trigger, &Value::b, true);
}
void Animator::SetTrigger(int hash) {
    Write(hash, HashName(hash), ParameterType::Trigger, &Value::b, true);
}
void Animator::ResetTrigger(std::string_view name) {
    Write(StringToHash(name), name, ParameterType::Trigger, &Value::b, false);
}
void Animator::ResetTrigger(int hash) {
    Write(hash, HashName(hash), ParameterType::Trigger, &Value::b, false);
}

int Animator::parameterCount() const {
    return controller ? static_cast<int>(controller->GetParameters().size()) : 0;
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    return controller ? controller->GetParameters() : std::vector<AnimatorControllerParameter>{};
}

// Guards the IK setters. A refused call logs a warning and leaves the stored value as it was.
bool Animator::CheckIK() const {
    if (inIKPass) return true;
    Debug::LogWarning(
        "Animator '" + name() + "': IK goals and the look-at target can only be set in OnAnimatorIK.", this);
    return false;
}

void Animator::SetLookAtPosition(Vector3 position) {
    if (CheckIK()) lookAt = position;
}

// These weights are stored as given, unlike the goal weights, which are clamped to 0 to 1.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    if (CheckIK()) lookWeights = {weight, bodyWeight, headWeight, eyesWeight, clampWeight};
}

// The goal's enumerators run from 0 to 3 and index the four entries of goals directly. Values stay
// from one pass to the next until set again.
void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    if (CheckIK()) goals[static_cast<int>(goal)].position = position;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (CheckIK()) goals[static_cast<int>(goal)].positionWeight = Mathf::Clamp01(weight);
}

void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    if (CheckIK()) goals[static_cast<int>(goal)].rotation = rotation;
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (CheckIK()) goals[static_cast<int>(goal)].rotationWeight = Mathf::Clamp01(weight);
}

} // namespace Ostra
