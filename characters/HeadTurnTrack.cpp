/*
 * Feeds the head-turn clips of a timeline to a character. CreatePlayable resolves a clip's target
 * for the running graph, ProcessFrame merges the gathered pair into one override on the character,
 * and OnGraphStop lifts that override again.
 */
#include "characters/HeadTurnTrack.h"

#include "characters/Char.h"
#include "platform/Transform.h"

namespace Kel {

std::shared_ptr<Ostra::PlayableBehaviour> HeadTurnShot::CreatePlayable(Ostra::PlayableGraph& graph,
                                                                       Ostra::SceneObject&) {
    auto behaviour = std::make_shared<HeadTurnPlayableBehaviour>();
    behaviour->headTurnTarget = headTurnTarget.Resolve(graph);
    behaviour->headTurnOffset = localSpaceOffset;
    return behaviour;
}

void HeadTurnMixer::ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData&,
                                 Ostra::Object* playerData) {
    Char* character = ResolveBound(playerData);
    if (character == nullptr) return;

    const auto [a, b, count] = GatherPair(playable, [](const auto& clip) {
        return ClipInfo{clip.behaviour->headTurnTarget.Get(), clip.behaviour->headTurnOffset, clip.weight};
    });

    Ostra::Transform* target = b.headTurnTarget != nullptr ? b.headTurnTarget : a.headTurnTarget;
    Ostra::Vector3 offset = b.headTurnOffset;
    // Weights of 0.25 and 0.75 blend heights of 2 and 4 into 3.5. When a has no target, its offset
    // is left out and b's counts in full.
    if (a.headTurnTarget != nullptr) offset = a.headTurnOffset * a.weight + b.headTurnOffset * b.weight;
    character->SetTimelineHeadTurnOverride(target, offset, b.weight);
}

void HeadTurnMixer::OnGraphStop(Ostra::Playable&) {
    Char* character = BoundObject();
    // Releases only an override that is still in place.
    if (character != nullptr && character->timelineHeadTurnOverride)
        character->ReleaseTimelineHeadTurnOverride();
}

bool HeadTurnPlayableBehaviour::IsValid() const {
    return headTurnTarget.Get() != nullptr;
}

} // namespace Kel
