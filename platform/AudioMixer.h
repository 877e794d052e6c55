#pragma once

#include "platform/Object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

class AudioMixer;

// A bus of a mixer; sources route to one through outputAudioMixerGroup.
class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent);
    std::string_view TypeName() const override { return "Ostra.AudioMixerGroup"; }

    AudioMixer* audioMixer() const { return mixer.Get(); }
    AudioMixerGroup* parent() const { return parentGroup.Get(); }
    // Names from the top group down, joined by "/" ("Master/Music").
    std::string path() const;

private:
    Ref<AudioMixer> mixer;
    Ref<AudioMixerGroup> parentGroup;
};

// A stored set of parameter values (in dB); parameters it lacks keep their default.
class AudioMixerSnapshot : public Object {
public:
    AudioMixerSnapshot(std::string name, AudioMixer& mixer);
    std::string_view TypeName() const override { return "Ostra.AudioMixerSnapshot"; }

    AudioMixer* audioMixer() const { return mixer.Get(); }
    void SetValue(const std::string& parameter, float value) { values[parameter] = value; }
    // The snapshot's value, else the parameter's default.
    float GetValue(std::string_view parameter) const;
    void TransitionTo(float seconds);

private:
    Ref<AudioMixer> mixer;
    std::map<std::string, float, std::less<>> values;
};

enum class AudioMixerUpdateMode { Normal = 0, UnscaledTime = 1 };

// Groups, parameters and snapshots. The snapshots move every parameter; an exposed parameter
// set with SetFloat keeps that value over any snapshot until ClearFloat.
class AudioMixer : public Object {
public:
    // Made with its top group "Master".
    explicit AudioMixer(std::string name);
    std::string_view TypeName() const override { return "Ostra.AudioMixer"; }

    AudioMixerGroup* masterGroup() const { return groups.front().get(); }
    // Below the master group when no parent is given.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Groups whose path contains the text, in creation order ("" gives all).
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    void AddParameter(std::string name, float defaultValue, bool exposed = true);
    float GetDefault(std::string_view parameter) const;

    // The first snapshot added is the start snapshot and applies at once.
    AudioMixerSnapshot* AddSnapshot(std::string name);
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

    // Exposed parameters only; false for any other name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    bool ClearFloat(std::string_view name);

    // Every parameter moves linearly (in dB) from its value now to the weighted blend of the
    // snapshots over `seconds` (0: at once). Weights are normalised; a zero total is refused.
    void TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                               const std::vector<float>& weights, float seconds);

    AudioMixerUpdateMode updateMode = AudioMixerUpdateMode::Normal;
    bool inTransition() const { return transitionLength > 0.0f; }
    // Moves a running transition on; the audio module calls it once a frame.
    void Advance(float seconds);

private:
    struct Parameter {
        std::string name;
        float defaultValue;
        bool exposed;
    };
    const Parameter* FindParameter(std::string_view name) const;
    float SnapshotValue(const std::string& name) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots;
    std::vector<Parameter> parameters;
    std::map<std::string, float, std::less<>> overrides;
    std::map<std::string, float, std::less<>> from; // values when the transition began
    std::map<std::string, float, std::less<>> to;   // values it ends at
    float transitionLength = 0.0f;
    float transitionTime = 0.0f;
};

} // namespace Ostra
