/*
 * Computes mixer parameters from defaults, snapshots and direct overrides. Each parameter has a
 * from and a to value, and SnapshotValue interpolates between them by the time elapsed.
 * TransitionToSnapshots sets new goals and, for a timed change, registers the mixer with
 * AudioModule, whose EndFrame calls Advance. A value set by SetFloat hides the interpolated one
 * until ClearFloat, while the transition goes on underneath.
 */
#include "platform/AudioMixer.h"

#include "platform/AudioListener.h"
#include "platform/Debug.h"

#include <algorithm>

namespace Ostra {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer& owner, AudioMixerGroup* parent)
    : Object(std::move(name)), mixer(&owner), parentGroup(parent) {}

std::string AudioMixerGroup::path() const {
    const AudioMixerGroup* up = parent();
    // Built recursively from the top, giving paths such as "Master/Music/Drums".
    return up ? up->path() + "/" + name() : name();
}

AudioMixerSnapshot::AudioMixerSnapshot(std::string name, AudioMixer& owner)
    : Object(std::move(name)), mixer(&owner) {}

float AudioMixerSnapshot::GetValue(std::string_view parameter) const {
    // A parameter the snapshot does not set falls back to the mixer's default, and to 0 without a
    // mixer or for an unknown name.
    if (auto it = values.find(parameter); it != values.end()) return it->second;
    const AudioMixer* owner = audioMixer();
    return owner ? owner->GetDefault(parameter) : 0.0f;
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    if (AudioMixer* owner = audioMixer()) owner->TransitionToSnapshots({this}, {1.0f}, seconds);
}

AudioMixer::AudioMixer(std::string name) : Object(std::move(name)) {
    // Made directly instead of through AddGroup, which would look for a master group to serve as
    // the parent.
    groups.push_back(std::make_shared<AudioMixerGroup>("Master", *this, nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), *this, parent ? parent : masterGroup());
    groups.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> result;
    // Matches any part of the path, so "Music" also finds the groups below it, such as
    // "Master/Music/Drums".
    for (const auto& g : groups)
        if (g->path().find(subPath) != std::string::npos) result.push_back(g);
    return result;
}

// The pointer leads into the parameters vector, so it must not be kept across an AddParameter
// call.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

void AudioMixer::AddParameter(std::string name, float defaultValue, bool exposed) {
    if (FindParameter(name)) {
        Debug::LogWarning("AudioMixer '" + this->name() + "' already has a parameter '" + name + "'.", this);
        return;
    }
    // Both ends start at the default, so SnapshotValue finds the name and returns the default at
    // once, even if a transition is running. These lines must precede the push_back, which moves
    // name away.
    from[name] = defaultValue;
    to[name] = defaultValue;
    parameters.push_back({std::move(name), defaultValue, exposed});
}

float AudioMixer::GetDefault(std::string_view parameter) const {
    const Parameter* p = FindParameter(parameter);
    return p ? p->defaultValue : 0.0f;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(std::string name) {
    snapshots.push_back(std::make_unique<AudioMixerSnapshot>(std::move(name), *this));
    AudioMixerSnapshot* snapshot = snapshots.back().get();
    // The first snapshot becomes the active one without a fade. The returned pointer stays valid
    // as more are added, because the vector holds unique_ptrs.
    if (snapshots.size() == 1) TransitionToSnapshots({snapshot}, {1.0f}, 0.0f);
    return snapshot;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& s : snapshots)
        if (s->name() == name) return s.get();
    return nullptr;
}

float AudioMixer::SnapshotValue(const std::string& name) const {
    // at() throws for an unknown name, so callers pass names taken from parameters, which
    // AddParameter has entered in both maps.
    const float start = from.at(name), end = to.at(name);
    // A length of 0 means no transition is running, and the test also keeps the division below
    // from dividing by 0. Going from 0 to 10 over 2 seconds gives 2.5 after half a second.
    if (transitionLength <= 0.0f) return end;
    return start + (end - start) * std::min(1.0f, transitionTime / transitionLength);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Parameter* p = FindParameter(name);
    if (!p || !p->exposed) return false;
    overrides[p->name] = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* p = FindParameter(name);
    // On failure value is left as the caller had it.
    if (!p || !p->exposed) return false;
    auto it = overrides.find(name);
    value = it != overrides.end() ? it->second : SnapshotValue(p->name);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Parameter* p = FindParameter(name);
    if (!p || !p->exposed) return false;
    // True also when there was no override. The parameter then reads as the transition's present
    // value, which may be a jump from the one set.
    overrides.erase(p->name);
    return true;
}

void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& targets,
                                       const std::vector<float>& weights, float seconds) {
    if (targets.size() != weights.size() || targets.empty()) {
        Debug::LogError("AudioMixer '" + name() + "': TransitionToSnapshots needs one weight per snapshot.",
                        this);
        return;
    }
    float total = 0.0f;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Everything is checked before anything is written, so a refused call leaves a running
        // transition as it was. A snapshot with weight 0 is checked too.
        if (!targets[i] || targets[i]->audioMixer() != this) {
            Debug::LogError("AudioMixer '" + name() + "': a snapshot of another mixer cannot be blended.",
                            this);
            return;
        }
        // Negative weights count as 0, here and in the blend below.
        total += std::max(0.0f, weights[i]);
    }
    if (total <= 0.0f) {
        Debug::LogWarning("AudioMixer '" + name() + "': the snapshot weights add up to 0; nothing changes.",
                          this);
        return;
    }
    for (const Parameter& p : parameters) {
        float blend = 0.0f;
        // Weights are divided by their sum: 1 and 3 on values 0 and 8 give 0.25 * 0 + 0.75 * 8 =
        // 6. The goal is fixed now, so later edits to a snapshot have no effect until another
        // transition.
        for (std::size_t i = 0; i < targets.size(); ++i)
            blend += std::max(0.0f, weights[i]) / total * targets[i]->GetValue(p.name);
        // Starts from the value reached so far, so interrupting a fade causes no jump. It must run
        // before to and transitionTime change, since SnapshotValue reads both.
        from[p.name] = SnapshotValue(p.name);
        to[p.name] = blend;
    }
    transitionTime = 0.0f;
    transitionLength = std::max(0.0f, seconds);
    // With no duration SnapshotValue returns the goal right away, so there is nothing to advance.
    if (transitionLength > 0.0f) Engine::Instance().Module<AudioModule>().Track(*this);
}

void AudioMixer::Advance(float seconds) {
    if (transitionLength <= 0.0f) return;
    transitionTime += seconds;
    if (transitionTime < transitionLength) return;
    // The goals become the resting values, and time beyond the end is dropped.
    for (const Parameter& p : parameters)
        from[p.name] = to[p.name];
    transitionLength = transitionTime = 0.0f;
}

} // namespace Ostra
