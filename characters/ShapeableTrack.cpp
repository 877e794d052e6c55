/*
 * Lets timeline clips set the keys of a Shapeable's group. Each shot copies its group, key and
 * intensity into a behaviour; on each frame the mixer gathers a pair of these, scales intensity by
 * clip weight and overrides the group. OnGraphStop releases the override.
 */
#include "characters/ShapeableTrack.h"

#include "characters/Shapeable.h"
#include "core/KelDebug.h"
#include "platform/Application.h"

namespace Kel {

std::shared_ptr<Ostra::PlayableBehaviour> ShapeableShot::CreatePlayable(Ostra::PlayableGraph&,
                                                                        Ostra::SceneObject&) {
    auto behaviour = std::make_shared<ShapeablePlayableBehaviour>();
    behaviour->groupID = groupID;
    behaviour->keyID = keyID;
    behaviour->intensity = intensity;
    return behaviour;
}

void ShapeableMixer::ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData&,
                                  Ostra::Object* playerData) {
    if (!Ostra::Application::isPlaying()) return;
    Shapeable* shapeable = ResolveBound(playerData);
    if (shapeable == nullptr) return;

    const auto [a, b, count] = GatherPair(playable, [](const auto& clip) {
        return ClipInfo{clip.behaviour->groupID, clip.behaviour->keyID, clip.behaviour->intensity,
                        clip.weight};
    });

    // Kept in the member so that OnGraphStop knows which group to release.
    groupID = b.groupID;
    bool blend = count == 2;
    // A first clip with no weight or intensity adds nothing, so its different group is no cause
    // for a warning. Otherwise the blend is dropped and only b is used.
    if (blend && b.groupID != a.groupID && a.intensity > 0 && a.weight > 0.0f) {
        KelDebug::LogWarning("Mismatching shape group IDs - cannot blend between them in Timeline");
        blend = false;
    }
    // At weight 0.5, an intensity of 75 gives 37.5 and is passed on as 37.
    ShapeGroup* group = shapeable->GetGroup(groupID);
    if (group == nullptr) return;
    // The key values are whole numbers, cut towards zero.
    if (blend)
        group->SetTimelineOverride(a.keyID, static_cast<float>(static_cast<int>(a.weight * a.intensity)),
                                   b.keyID, static_cast<float>(static_cast<int>(b.weight * b.intensity)));
    else
        group->SetTimelineOverride(b.keyID, static_cast<float>(static_cast<int>(b.weight * b.intensity)));
}

void ShapeableMixer::OnGraphStop(Ostra::Playable&) {
    Shapeable* shapeable = BoundObject();
    if (shapeable == nullptr) return;
    if (ShapeGroup* group = shapeable->GetGroup(groupID)) group->ReleaseTimelineOverride();
}

} // namespace Kel
