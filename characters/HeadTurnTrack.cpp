#include "characters/HeadTurnTrack.h"

#include "characters/Char.h"
#include "characters/TimelineMixing.h"
#include "platform/Transform.h"

namespace Kel {

std::shared_ptr<Ostra::PlayableBehaviour> HeadTurnShot::CreatePlayable(Ostra::PlayableGraph& graph,
                                                                       Ostra::SceneObject&) {
    auto behaviour = std::make_shared<HeadTurnPlayableBehaviour>();
    behaviour->headTurnTarget = headTurnTarget.Resolve(graph);
    behaviour->headTurnOffset = localSpaceOffset;
    return behaviour;
}

std::shared_ptr<Ostra::PlayableBehaviour> HeadTurnTrack::CreateTrackMixer(Ostra::PlayableGraph&,
                                                                          Ostra::SceneObject&, int) {
    return std::make_shared<HeadTurnMixer>();
}

void HeadTurnMixer::ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData&,
                                 Ostra::Object* playerData) {
    if (!lookedUp) {
        lookedUp = true;
        _character = BoundComponent<Char>(playerData);
    }
    Char* character = _character.Get();
    if (character == nullptr) return;

    std::vector<ClipInfo> clips;
    for (const auto& clip : GatherClips<HeadTurnPlayableBehaviour>(playable))
        clips.push_back({clip.behaviour->headTurnTarget.Get(), clip.behaviour->headTurnOffset, clip.weight,
                         clip.localTime, clip.duration});
    const ClipInfo b = clips.empty() ? ClipInfo{} : clips.back();
    const ClipInfo a = clips.size() == 2 ? clips.front() : ClipInfo{};

    Ostra::Transform* target = b.headTurnTarget != nullptr ? b.headTurnTarget : a.headTurnTarget;
    Ostra::Vector3 offset = b.headTurnOffset;
    if (a.headTurnTarget != nullptr) offset = a.headTurnOffset * a.weight + b.headTurnOffset * b.weight;
    character->SetTimelineHeadTurnOverride(target, offset, b.weight);
}

void HeadTurnMixer::OnGraphStop(Ostra::Playable&) {
    Char* character = _character.Get();
    if (character != nullptr && character->timelineHeadTurnOverride)
        character->ReleaseTimelineHeadTurnOverride();
}

} // namespace Kel
