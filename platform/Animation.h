#pragma once

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

class Animator;
class Animation;

// A function to call by name when playback crosses `time` (seconds into the clip). The
// receiver gets the whole event as the message argument and picks the parameter it takes.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::shared_ptr<Object> objectReferenceParameter;
};

// A stretch of animation: its length, frame rate, wrap mode and events.
class AnimationClip : public Object {
public:
    explicit AnimationClip(std::string name = "", float lengthSeconds = 1.0f);
    std::string_view TypeName() const override { return "Ostra.AnimationClip"; }

    float length;
    float frameRate = 60.0f;
    WrapMode wrapMode = WrapMode::Default;
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    // Kept in time order.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return clipEvents; }

    // Sends every event whose time is crossed going from `from` to `to` seconds of playback
    // (times beyond the length repeat the clip when `looping`); `includeStart` takes `from` too.
    void SendEvents(SceneObject& target, double from, double to, bool looping, bool includeStart) const;

private:
    std::vector<AnimationEvent> clipEvents;
};

enum class AnimationBlendMode { Blend = 0, Additive = 1 };
enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

// One clip inside a legacy Animation: its playback time, weight and settings.
class AnimationState {
public:
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    int layer = 0;
    float weight = 0.0f;
    float speed = 1.0f;
    float time = 0.0f;
    bool enabled = false;
    AnimationBlendMode blendMode = AnimationBlendMode::Blend;
    WrapMode wrapMode = WrapMode::Default;

    float length() const { return clip ? clip->length : 0.0f; }
    float normalizedTime() const;
    void SetNormalizedTime(float value);

    // Limits the state to these bones (and, when recursive, everything below them).
    void AddMixingTransform(Transform& mix, bool recursive = true);
    void RemoveMixingTransform(Transform& mix);
    struct Mixing {
        Ref<Transform> transform;
        bool recursive;
    };
    const std::vector<Mixing>& mixingTransforms() const { return mixing; }

private:
    friend class Animation;
    std::vector<Mixing> mixing;
    float fadeTarget = 0.0f;
    float fadeRate = 0.0f; // weight per second; 0: no fade running
    bool stopWhenFaded = false;
    bool fresh = false; // just started: an event at the start time still fires
};

// Legacy clip player: named states, each with a weight faded linearly over time.
class Animation : public ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Ostra.Animation"; }

    // The default clip; played on enable when playAutomatically is set.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // A name already present gets the new clip.
    void AddClip(std::shared_ptr<AnimationClip> newClip, std::string newName);
    void RemoveClip(std::string_view name);
    void RemoveClip(const AnimationClip& oldClip);
    int GetClipCount() const { return static_cast<int>(stateList.size()); }
    AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return GetState(name); }
    std::vector<AnimationState*> states() const;

    // Full weight at once; the others of the layer (or all) stop. False for an unknown name.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the state in and the others of its layer (or all) out, stopping them when silent.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Fades one state towards a weight; the others are untouched.
    void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // Stopping rewinds.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Moves time, events and fades on; the animation module calls it with scaled time.
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState* Find(std::string_view name, std::string_view operation) const;
    void StartState(AnimationState& state);
    static void Halt(AnimationState& state);
    WrapMode Resolve(const AnimationState& state) const;

    std::vector<std::unique_ptr<AnimationState>> stateList;
};

// Advances the world's animators and legacy animations.
class AnimationModule : public EngineModule {
public:
    void FixedStep() override;
    void AfterUpdate() override;
    void Register(Animator& animator);
    void Register(Animation& animation);
    void Unregister(Animation& animation);

private:
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<Animation>> animations;
};

} // namespace Ostra
