/*
 * Moves a camera with a legacy animation clip, in one of two ways. In PlayWhenActive mode the clip
 * runs by itself once PlayClip has started it. In SyncWithTargetMovement mode MoveCamera poses the
 * clip on each update at the fraction GetProgress returns, found by projecting the target onto the
 * path. Start has to come first, because it fetches the Animation component and measures the path
 * length that progress is divided by.
 */
#include "cameras/GameCameraAnimated.h"

#include "characters/Paths.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "platform/Animation.h"
#include "platform/Transform.h"

#include <limits>

namespace Kel {

void GameCameraAnimated::Start() {
    CursorInfluenceCamera::Start();
    _animation = GetComponent<Ostra::Animation>();
    if (animatedCameraType == AnimatedCameraType::PlayWhenActive) {
        if (playOnStart) PlayClip();
        return;
    }
    // pathLength is measured once, here, and GetProgress returns 0 while it is 0, so it must be
    // set before the first MoveCameraInstant.
    if (Paths* path = pathToFollow.Get()) {
        pathLength = path->GetTotalLength();
        ResetTarget();
        if (target) MoveCameraInstant();
    }
}

void GameCameraAnimated::PlayClip() {
    Ostra::Animation* animation = _animation.Get();
    if (animation == nullptr) {
        KelDebug::LogError("Cannot play animation on " + name() + " - no Animation component is attached.",
                           this);
        return;
    }
    // In sync mode no clip is started, as MoveCamera sets the frame there.
    if (clip && animatedCameraType == AnimatedCameraType::PlayWhenActive)
        KelGame::PlayAnimClip(animation, 0, clip, Ostra::AnimationBlendMode::Blend,
                              loopClip ? Ostra::WrapMode::Loop : Ostra::WrapMode::Once, 0.0f, nullptr, false);
}

bool GameCameraAnimated::IsPlaying() const {
    const Ostra::Animation* animation = _animation.Get();
    return animation != nullptr && clip && animation->IsPlaying(clip->name());
}

void GameCameraAnimated::MoveCamera() {
    Ostra::Animation* animation = _animation.Get();
    if (!target || animatedCameraType != AnimatedCameraType::SyncWithTargetMovement || !clip ||
        animation == nullptr)
        return;
    KelGame::PlayAnimClipFrame(animation, 0, clip, Ostra::AnimationBlendMode::Blend, Ostra::WrapMode::Once,
                               0.0f, nullptr, GetProgress());
}

// With a = (0, 0, 0), b = (10, 2, 0) and the target at (4, 9, 3), along is 40 / 100 = 0.4 and the
// result is (4, 0.8, 0). The target's own height plays no part.
Ostra::Vector3 GameCameraAnimated::GetNearestPointOnSegment(Ostra::Vector3 a, Ostra::Vector3 b) const {
    const Ostra::Transform* followed = target.Get();
    if (followed == nullptr) return a;
    const Ostra::Vector3 t = followed->position();
    const float lengthSquared = (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
    // A segment with no horizontal extent has only its start to offer.
    if (lengthSquared <= 0.0f) return a;
    const float along = ((b.x - a.x) * (t.x - a.x) + (b.z - a.z) * (t.z - a.z)) / lengthSquared;
    if (along < 0.0f) return a;
    if (along > 1.0f) return b;
    return {a.x + (b.x - a.x) * along, a.y + (b.y - a.y) * along, a.z + (b.z - a.z) * along};
}

float GameCameraAnimated::GetProgress() const {
    const Paths* path = pathToFollow.Get();
    const Ostra::Transform* followed = target.Get();
    if (path == nullptr || followed == nullptr || path->nodes.size() < 2 || pathLength <= 0.0f) return 0.0f;
    const Ostra::Vector3 t = followed->position();
    float nearest = std::numeric_limits<float>::infinity();
    int nearestNode = 0;
    Ostra::Vector3 nearestPoint = path->nodes[0];
    for (size_t i = 0; i + 1 < path->nodes.size(); ++i) {
        const Ostra::Vector3 point = GetNearestPointOnSegment(path->nodes[i], path->nodes[i + 1]);
        // A corner shared with the previous segment says nothing new.
        if (i > 0 && point == nearestPoint) continue;
        const float distance = (point - t).sqrMagnitude();
        // The walk ends at the first segment that is no nearer than the best so far. An equal
        // distance ends it too, so without the corner check above a target nearest to a corner
        // would stop the search there.
        if (distance >= nearest) break;
        nearest = distance;
        nearestNode = static_cast<int>(i);
        nearestPoint = point;
    }
    // For nodes (0, 0, 0), (10, 0, 0), (10, 0, 10) and a target at (12, 0, 5), the nearest point
    // is (10, 0, 5) on the second segment, giving (10 + 5) / 20 = 0.75.
    return (path->GetLengthToNode(nearestNode) +
            Ostra::Vector3::Distance(path->nodes[nearestNode], nearestPoint)) /
           pathLength;
}

} // namespace Kel
