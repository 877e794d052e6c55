/*
 * Plays legacy clips by moving named states through time, fading their weights and sending the
 * events they cross. Play, CrossFade and Blend only set up a state's weight and fade; the change
 * over time happens in Step, which AnimationModule calls after the frame's update. An Animation
 * joins the module in OnEnable and leaves it in OnDisable. Event receivers and animators can run
 * code that destroys objects or changes the lists, so the loops work on weak references and
 * snapshots and check again after such calls.
 */
#include "platform/Animation.h"

#include "platform/Animator.h"
#include "platform/Debug.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Ostra {

AnimationClip::AnimationClip(std::string name, float lengthSeconds)
    : Object(std::move(name)), length(lengthSeconds) {}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound puts an event after those of equal time, so they fire in the order they were
    // added. SendEvents relies on this sorting to stop at the first event past the end.
    auto at = std::upper_bound(clipEvents.begin(), clipEvents.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    clipEvents.insert(at, std::move(event));
}

// The range excludes `from` and includes `to`, so consecutive steps neither miss an event nor send
// it twice. With a looping 2-second clip, going from 1.5 to 4.5 sends an event at 0.5 twice, at
// 2.5 and at 4.5. Playing backwards sends nothing, since `to` is then below `from`.
void AnimationClip::SendEvents(SceneObject& target, double from, double to, bool looping,
                               bool includeStart) const {
    if (clipEvents.empty() || !(to > from || (includeStart && to == from))) return;
    // A receiver may destroy the target, so this is tested before each event.
    const Ref<SceneObject> alive(&target);
    const double cycle = looping && length > 0.0f ? length : 0.0;
    const double firstCycle = cycle > 0.0 ? std::floor(from / cycle) : 0.0;
    for (double base = firstCycle * cycle;; base += cycle) {
        for (const AnimationEvent& e : clipEvents) {
            const double at = base + e.time;
            if (at > to || !alive) return;
            if (at < from || (at == from && !includeStart)) continue;
            if (!target.SendMessage(e.functionName, e))
                Debug::LogWarning("'" + target.name() + "' AnimationEvent '" + e.functionName +
                                      "' has no receiver.",
                                  &target);
        }
        // Without a cycle length there is one pass; base would not advance and the loop could run
        // forever.
        if (cycle <= 0.0) return;
    }
}

// Not wrapped: 3 seconds into a 2-second clip gives 1.5. A state without a clip, or with an empty
// one, gives 0.
float AnimationState::normalizedTime() const {
    const float l = length();
    return l > 0.0f ? time / l : 0.0f;
}

void AnimationState::SetNormalizedTime(float value) {
    time = value * length();
}

void AnimationState::AddMixingTransform(Transform& mix, bool recursive) {
    // Removing first keeps one entry per transform, and the latest recursive setting wins.
    RemoveMixingTransform(mix);
    mixing.push_back({Ref<Transform>(&mix), recursive});
}

void AnimationState::RemoveMixingTransform(Transform& mix) {
    // Entries whose transform has been destroyed are cleared out as well.
    std::erase_if(mixing, [&](const Mixing& m) { return !m.transform || m.transform == &mix; });
}

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, std::string newName) {
    if (!newClip) {
        Debug::LogError("Animation '" + name() + "': AddClip needs a clip.", this);
        return;
    }
    if (AnimationState* existing = GetState(newName)) {
        // Only the clip is replaced; time, weight, fade and wrap mode carry on as they were.
        existing->clip = std::move(newClip);
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->name = std::move(newName);
    // Must be read before the next line moves newClip away.
    state->wrapMode = newClip->wrapMode;
    state->clip = std::move(newClip);
    stateList.push_back(std::move(state));
}

// Destroys the state, so pointers obtained from GetState or states() for it are no longer valid.
void Animation::RemoveClip(std::string_view name) {
    std::erase_if(stateList, [&](const auto& s) { return s->name == name; });
}

void Animation::RemoveClip(const AnimationClip& oldClip) {
    std::erase_if(stateList, [&](const auto& s) { return s->clip.get() == &oldClip; });
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& s : stateList)
        if (s->name == name) return s.get();
    return nullptr;
}

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> result;
    for (const auto& s : stateList)
        result.push_back(s.get());
    return result;
}

// GetState with a warning on failure; `operation` is the verb put into the message.
AnimationState* Animation::Find(std::string_view name, std::string_view operation) const {
    AnimationState* state = GetState(name);
    if (!state)
        Debug::LogWarning("The animation state " + std::string(name) + " could not be " +
                              std::string(operation) + " because it couldn't be found!",
                          this);
    return state;
}

// Leaves a running state alone, so playing it again does not rewind it. A stopped one starts
// silent at time 0, and the caller sets its weight or fade.
void Animation::StartState(AnimationState& state) {
    if (state.enabled) return;
    state.enabled = true;
    state.time = 0.0f;
    state.weight = 0.0f;
    state.fresh = true;
}

void Animation::Halt(AnimationState& state) {
    state.enabled = false;
    state.time = 0.0f;
    state.weight = 0.0f;
    state.fadeRate = 0.0f;
    state.stopWhenFaded = false;
    state.fresh = false;
}

bool Animation::Play(PlayMode mode) {
    if (!clip) return false;
    // The default clip becomes a state under its own name on first use. If that name is taken, the
    // existing state is played with whatever clip it holds.
    if (!GetState(clip->name())) AddClip(clip, clip->name());
    return Play(clip->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* state = Find(name, "played");
    if (!state) return false;
    for (const auto& other : stateList)
        if (other.get() != state && (mode == PlayMode::StopAll || other->layer == state->layer)) Halt(*other);
    StartState(*state);
    state->weight = 1.0f;
    state->fadeRate = 0.0f;
    state->stopWhenFaded = false;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* state = Find(name, "faded in");
    if (!state) return;
    if (fadeLength <= 0.0f) {
        Play(name, mode);
        return;
    }
    for (const auto& other : stateList) {
        if (other.get() == state || !other->enabled) continue;
        if (mode != PlayMode::StopAll && other->layer != state->layer) continue;
        other->fadeTarget = 0.0f;
        // The rate brings the weight to zero in fadeLength seconds: weight 0.6 over 0.3 seconds
        // gives -2 per second.
        other->fadeRate = -other->weight / fadeLength;
        other->stopWhenFaded = true;
        // A state already at weight 0 gets rate 0, which Step reads as no fade, so it would stay
        // enabled unless stopped here.
        if (other->fadeRate == 0.0f) Halt(*other);
    }
    Blend(name, 1.0f, fadeLength);
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* state = Find(name, "blended");
    if (!state) return;
    StartState(*state);
    // Cancels a fade-out begun by CrossFade, so the state is not stopped when this fade ends. For
    // the same reason a state blended to 0 stays enabled.
    state->stopWhenFaded = false;
    if (fadeLength <= 0.0f) {
        state->weight = targetWeight;
        state->fadeRate = 0.0f;
        return;
    }
    state->fadeTarget = targetWeight;
    // Starts from the present weight: from 0.25 to 1 over 0.3 seconds is 2.5 per second.
    state->fadeRate = (targetWeight - state->weight) / fadeLength;
}

void Animation::Stop() {
    for (const auto& s : stateList)
        Halt(*s);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) Halt(*state);
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state && state->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(stateList.begin(), stateList.end(), [](const auto& s) { return s->enabled; });
}

// The state's own mode goes first, then the component's, then Once.
WrapMode Animation::Resolve(const AnimationState& state) const {
    if (state.wrapMode != WrapMode::Default) return state.wrapMode;
    return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

// Each enabled state advances its time, sends events, ends if it plays once, and then moves its
// fade.
void Animation::Step(float deltaTime) {
    const Ref<Animation> self(this);
    for (std::size_t i = 0; i < stateList.size() && self; ++i) {
        AnimationState& s = *stateList[i];
        if (!s.enabled) continue;
        const WrapMode mode = Resolve(s);
        const bool looping = mode == WrapMode::Loop || mode == WrapMode::PingPong;
        const float before = s.time;
        s.time += deltaTime * s.speed;
        const bool fresh = s.fresh;
        // Cleared before the events go out, so a receiver that restarts this state keeps the new
        // flag.
        s.fresh = false;
        // Holds the clip alive in case a receiver replaces or removes it.
        const auto clipRef = s.clip;
        // Events stop at the clip's end unless it loops. With length 1, a step from 0.95 to 1.05
        // still sends an event at 1.0.
        const double until = looping ? s.time : std::min(s.time, s.length());
        if (clipRef) clipRef->SendEvents(sceneObject(), before, until, looping, fresh);
        // A receiver may have destroyed this component or removed states, leaving `s` dangling.
        // The remaining states then wait for the next step.
        if (!self || i >= stateList.size() || stateList[i].get() != &s) return;
        if (mode == WrapMode::Once && s.time >= s.length()) {
            Halt(s);
            continue;
        }
        if (s.fadeRate != 0.0f) {
            s.weight += s.fadeRate * deltaTime;
            if ((s.fadeRate > 0.0f && s.weight >= s.fadeTarget) ||
                (s.fadeRate < 0.0f && s.weight <= s.fadeTarget)) {
                // Removes the overshoot: 0.3 at -2 per second for 0.2 seconds would give -0.1.
                s.weight = s.fadeTarget;
                s.fadeRate = 0.0f;
                if (s.stopWhenFaded) Halt(s);
            }
        }
    }
}

void Animation::OnEnable() {
    Engine::Instance().Module<AnimationModule>().Register(*this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    // FindModule may return null, so leaving is skipped when there is no module.
    if (auto* module = Engine::Instance().FindModule<AnimationModule>()) module->Unregister(*this);
}

void AnimationModule::Register(Animator& animator) {
    animators.emplace_back(&animator);
}

void AnimationModule::Register(Animation& animation) {
    // OnEnable can run many times, and a second entry would step the animation twice per frame.
    for (const auto& a : animations)
        if (a == &animation) return;
    animations.emplace_back(&animation);
}

void AnimationModule::Unregister(Animation& animation) {
    std::erase_if(animations, [&](const Ref<Animation>& a) { return !a || a == &animation; });
}

void AnimationModule::FixedStep() {
    // Update may register more animators, which could invalidate iteration over the live vector;
    // new ones wait for the next call.
    const auto snapshot = animators;
    for (const auto& a : snapshot)
        if (Animator* animator = a.Get(); animator &&
                                          animator->updateMode == AnimatorUpdateMode::AnimatePhysics &&
                                          animator->isActiveAndEnabled())
            animator->Update(Time::fixedDeltaTime());
}

void AnimationModule::AfterUpdate() {
    const auto snapshot = animators;
    for (const auto& a : snapshot) {
        Animator* animator = a.Get();
        if (!animator || !animator->isActiveAndEnabled()) continue;
        if (animator->updateMode == AnimatorUpdateMode::Normal) animator->Update(Time::deltaTime());
        if (animator->updateMode == AnimatorUpdateMode::UnscaledTime)
            animator->Update(Time::unscaledDeltaTime());
    }
    std::erase_if(animators, [](const Ref<Animator>& a) { return !a; });

    // Taken after the animators have run, so an animation they enabled is stepped in this same
    // frame.
    const auto legacy = animations;
    for (const auto& a : legacy)
        if (Animation* animation = a.Get(); animation && animation->isActiveAndEnabled())
            animation->Step(Time::deltaTime());
    std::erase_if(animations, [](const Ref<Animation>& a) { return !a; });
}

} // namespace Ostra
