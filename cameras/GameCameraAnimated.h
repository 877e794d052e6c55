#pragma once

#include "cameras/_Camera.h"
#include "platform/Vector.h"

#include <memory>

namespace Ostra {
class Animation;
class AnimationClip;
} // namespace Ostra

namespace Kel {

class Paths;

enum class AnimatedCameraType { PlayWhenActive = 0, SyncWithTargetMovement = 1 };

// A camera moved by a legacy animation clip: played through while the camera is active, or
// scrubbed to the target's progress along a path.
class GameCameraAnimated : public CursorInfluenceCamera {
public:
    std::string_view TypeName() const override { return "Kel.GameCameraAnimated"; }

    void Start() override;
    void _Update() override { MoveCamera(); }
    void MoveCameraInstant() override { MoveCamera(); }

    void PlayClip();
    bool IsPlaying() const;
    // 0 at the path's first node to 1 at its last, from the target's nearest point on it.
    float GetProgress() const;
    // The target's projection onto the segment in the horizontal plane; its height is the
    // segment's at that point, so progress grows with the distance along the path.
    Ostra::Vector3 GetNearestPointOnSegment(Ostra::Vector3 a, Ostra::Vector3 b) const;

    std::shared_ptr<Ostra::AnimationClip> clip;
    bool loopClip = false;
    bool playOnStart = false;
    AnimatedCameraType animatedCameraType = AnimatedCameraType::PlayWhenActive;
    Ostra::Ref<Paths> pathToFollow;
    float pathLength = 0.0f;

private:
    void MoveCamera();

    Ostra::Ref<Ostra::Animation> _animation;
};

} // namespace Kel
