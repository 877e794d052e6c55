#pragma once

#include "platform/AnimationCurve.h"
#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

#include <optional>
#include <string>
#include <vector>

namespace Ostra {
class Transform;
}

namespace Kel {

// One reach of a hand: its IK weight fades in along the transition curve while active and back
// out once deactivated. The curve gives the shape of the fade over its own duration.
class IKCommand {
public:
    IKCommand(Ostra::Transform* targetTransform, const Ostra::AnimationCurve& transitionCurve,
              bool onInstantly);

    // The last key's time, at least 0; 0 without a curve.
    static float GetCurveDuration(const Ostra::AnimationCurve* curve);

    void Update(float deltaTime);
    // Drives the goal; with the command fading out, the goal is blended from its target to this one.
    void OnIKPass(Ostra::Animator& animator, Ostra::AvatarIKGoal goal, const IKCommand* otherCommand) const;
    // Fades out, over the new curve's duration when one is given, from the same share of the way.
    void Deactivate(const Ostra::AnimationCurve* deactivationCurve);
    bool HasTarget(const Ostra::Transform* transform) const;

    // The target's persistent identifier, ":", then the curve.
    std::string GetSaveData() const;
    // None for a text that names no known target or holds no valid key.
    static std::optional<IKCommand> LoadData(const std::string& data);
    // Keys as time "," value, joined by "#".
    static std::string CurveToString(const Ostra::AnimationCurve& curve);
    static std::optional<Ostra::AnimationCurve> StringToCurve(const std::string& data);

    // The target's place, or where it was last seen once it is gone.
    Ostra::Vector3 Position() const;
    Ostra::Quaternion Rotation() const;
    // How far along its transition; a transition that takes no time is all the way while active.
    float ProportionAlong() const;
    bool IsReadyToDestroy() const { return !isActive && actualWeight <= 0.0f; }
    bool IsActive() const { return isActive; }
    bool IsInTransition() const { return actualWeight < 1.0f; }
    float ActualWeight() const { return actualWeight; }
    float TransitionDuration() const { return transitionDuration; }
    const Ostra::AnimationCurve& TransitionCurve() const { return transitionCurve; }

private:
    void Remember();

    Ostra::Ref<Ostra::Transform> targetTransform;
    float transitionDuration = 0.0f;
    Ostra::AnimationCurve transitionCurve;
    float transitionTime = 0.0f;
    float actualWeight = 0.0f;
    bool isActive = true;
    Ostra::Vector3 lastPosition;
    Ostra::Quaternion lastRotation = Ostra::Quaternion::identity();
};

// The IK of one hand: the current reach and, while it takes over, the one fading out.
class IKLimbController {
public:
    // Each frame while the character's animation engine works with IK.
    void Update();
    // In each IK pass of the character's animator, with the hand's goal.
    void OnIKPass(Ostra::Animator& animator, Ostra::AvatarIKGoal goal);
    // Nothing without a target or a curve.
    void AddTarget(Ostra::Transform* targetTransform, const Ostra::AnimationCurve* transitionCurve,
                   bool isInstant);
    void Clear(bool isInstant);

    // "" without an active reach.
    std::string CreateSaveData() const;
    void LoadData(const std::string& data);
    const IKCommand* GetLastActiveCommand() const;

    bool isControlling = false;
    // The command fading out first, the current one last.
    std::vector<IKCommand> ikCommands;
};

} // namespace Kel
