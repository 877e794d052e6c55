/*
 * Declares the action that changes audio mixer snapshots, and the record that pairs a snapshot
 * with its weight. The fields fall into two groups, one for a single snapshot and one for a mix,
 * and numSnapshots decides which is used. The transition time is common to both.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <vector>

namespace Ostra {
// Declaring the names is enough here, because the header only holds references and pointers to
// these types.
class AudioMixer;
class AudioMixerSnapshot;
} // namespace Ostra

namespace Kel {

// Moves the audio mixer to one snapshot, or to a weighted mix of several.
class ActionMixerSnapshot : public Action {
public:
    // A snapshot and its weight in a mix.
    struct SnapshotMix : Ostra::Record {
        static constexpr std::string_view recordClassName = "Kel.ActionMixerSnapshot+SnapshotMix";
        std::string_view ClassName() const override { return recordClassName; }
        void VisitFields(Ostra::FieldVisitor& visitor) override;

        Ostra::Ref<Ostra::AudioMixerSnapshot> snapshot;
        // Passed to the mixer as it stands, with no check that the weights of a mix add up to 1.
        float weight = 1.0f;
    };

    std::string_view TypeName() const override { return "Kel.ActionMixerSnapshot"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMixerSnapshot>(*this); }
    ActionCategory Category() const override { return ActionCategory::Sound; }
    std::string Title() const override { return "Set Mixer snapshot"; }
    std::string Description() const override {
        return "Transitions to a single or multiple Audio Mixer snapshots.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionMixerSnapshot> CreateNew_Single(Ostra::AudioMixerSnapshot* snapshot,
                                                                 float transitionTime = 0.1f,
                                                                 bool waitUntilFinish = false);
    static std::shared_ptr<ActionMixerSnapshot> CreateNew_Mix(const std::vector<SnapshotMix>& snapshotMixData,
                                                              std::shared_ptr<Ostra::AudioMixer> audioMixer,
                                                              float transitionTime = 0.1f,
                                                              bool waitUntilFinish = false);

    // 1 means the single snapshot; CreateNew_Mix stores 0 to choose the mix.
    int numSnapshots = 1;
    // Needed only for a mix. Ownership is shared, so the mixer lives at least as long as this
    // action holds it.
    std::shared_ptr<Ostra::AudioMixer> audioMixer;
    Ostra::Ref<Ostra::AudioMixerSnapshot> snapshot;
    std::vector<SnapshotMix> snapshotMixes;
    // In seconds, and also the length of the wait if there is one. At 0 or below, Run does not
    // wait.
    float changeTime = 0.1f;

private:
    // Acts on the mixer and leaves the action unchanged, so Run alone looks after isRunning.
    void Transition(float seconds) const;
};

} // namespace Kel
