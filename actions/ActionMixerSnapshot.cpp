/*
 * Moves an audio mixer to a single snapshot or to a weighted blend, and can hold the action until
 * the move is over. Run and Skip both go through Transition and differ in the time they give it.
 * There is no AssignValues step here, so the authored fields are used directly.
 */
#include "actions/ActionMixerSnapshot.h"

#include "actionlists/ActionFields.h"
#include "actions/SystemActionFields.h"
#include "platform/AudioMixer.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMixerSnapshot, "ActionMixerSnapshot")

void ActionMixerSnapshot::SnapshotMix::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionFields::Object(visitor, "snapshot", snapshot);
    visitor.Field("weight", weight);
}

void ActionMixerSnapshot::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("numSnapshots", numSnapshots);
    ActionFields::Asset(visitor, "audioMixer", audioMixer);
    ActionFields::Object(visitor, "snapshot", snapshot);
    SystemActionFields::Records(visitor, "snapshotMixes", snapshotMixes);
    visitor.Field("changeTime", changeTime);
}

void ActionMixerSnapshot::Transition(float seconds) const {
    // numSnapshots works as a mode and not as a count: 1 uses the single snapshot, and any other
    // value uses the mixer with the list of mixes.
    if (numSnapshots == 1) {
        if (Ostra::AudioMixerSnapshot* single = snapshot.Get())
            single->TransitionTo(seconds);
        else
            LogWarning("No Audio Mixer Snapshot assigned.");
        return;
    }
    if (!audioMixer) return;
    // The two lists run in parallel, so a snapshot and its weight must be added together. Entries
    // weighted 0.7, 0.2 and 0.3, the second without a snapshot, give two snapshots with weights
    // 0.7 and 0.3. The weights are not rescaled.
    std::vector<Ostra::AudioMixerSnapshot*> snapshots;
    std::vector<float> weights;
    // An entry without a snapshot is left out: it adds nothing to the mix.
    for (const SnapshotMix& mix : snapshotMixes)
        if (mix.snapshot) {
            snapshots.push_back(mix.snapshot.Get());
            weights.push_back(mix.weight);
        }
    audioMixer->TransitionToSnapshots(snapshots, weights, seconds);
}

float ActionMixerSnapshot::Run() {
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    Transition(changeTime);
    // With a changeTime of 0.1 and willWait set, the first call returns 0.1 and the second returns
    // 0. Without willWait the action ends at once while the transition goes on.
    if (changeTime > 0.0f && willWait) {
        isRunning = true;
        return changeTime;
    }
    return 0.0f;
}

void ActionMixerSnapshot::Skip() {
    // Asks for the target again with no transition time, even if Run has already started a slower
    // move to it.
    Transition(0.0f);
}

std::shared_ptr<ActionMixerSnapshot>
ActionMixerSnapshot::CreateNew_Single(Ostra::AudioMixerSnapshot* snapshot, float transitionTime,
                                      bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionMixerSnapshot>();
    action->numSnapshots = 1;
    action->snapshot = snapshot;
    action->changeTime = transitionTime;
    action->willWait = waitUntilFinish;
    return action;
}

std::shared_ptr<ActionMixerSnapshot>
ActionMixerSnapshot::CreateNew_Mix(const std::vector<SnapshotMix>& snapshotMixData,
                                   std::shared_ptr<Ostra::AudioMixer> audioMixer, float transitionTime,
                                   bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionMixerSnapshot>();
    // Selects the mix mode. The number of snapshots comes from the list itself.
    action->numSnapshots = 0;
    action->snapshotMixes = snapshotMixData;
    action->audioMixer = std::move(audioMixer);
    action->changeTime = transitionTime;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
