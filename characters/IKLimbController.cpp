/*
 * Moves a hand's IK goal to a target and away again by fading weights. IKLimbController holds at
 * most two commands: AddTarget fades out the current one and appends its successor, Update
 * advances their weights, and OnIKPass writes the result to the animator. Each command keeps its
 * own clock, which runs up while active and down afterwards, and reads its weight from its curve.
 * Saving keeps just the active command, and loading restores it at full weight.
 */
#include "characters/IKLimbController.h"

#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Kel {

// Commands

IKCommand::IKCommand(Ostra::Transform* target, const Ostra::AnimationCurve& curve, bool onInstantly)
    : targetTransform(target), transitionDuration(GetCurveDuration(&curve)), transitionCurve(curve) {
    if (onInstantly) {
        transitionTime = transitionDuration;
        actualWeight = 1.0f;
    }
    // Taken at once, so that a target lost before the first Update still leaves a place to reach
    // for.
    Remember();
}

float IKCommand::GetCurveDuration(const Ostra::AnimationCurve* curve) {
    if (curve == nullptr || curve->length() == 0) return 0.0f;
    // The time of the last key, not the span between keys: keys at 0.5 and 1.5 give 1.5.
    return std::max(0.0f, curve->keys().back().time);
}

void IKCommand::Remember() {
    if (const Ostra::Transform* target = targetTransform.Get()) {
        lastPosition = target->position();
        lastRotation = target->rotation();
    }
}

Ostra::Vector3 IKCommand::Position() const {
    const Ostra::Transform* target = targetTransform.Get();
    return target != nullptr ? target->position() : lastPosition;
}

Ostra::Quaternion IKCommand::Rotation() const {
    const Ostra::Transform* target = targetTransform.Get();
    return target != nullptr ? target->rotation() : lastRotation;
}

float IKCommand::ProportionAlong() const {
    // Guards the division below, since an empty curve or one whose last key is at 0 has no
    // duration.
    if (transitionDuration <= 0.0f) return isActive ? 1.0f : 0.0f;
    return transitionTime / transitionDuration;
}

void IKCommand::Update(float deltaTime) {
    if (isActive) {
        if (transitionTime < transitionDuration)
            transitionTime = std::clamp(transitionTime + deltaTime, 0.0f, transitionDuration);
    } else if (transitionTime > 0.0f) {
        // The clock runs backwards, so the fade-out retraces the curve that shaped the fade-in.
        transitionTime = std::clamp(transitionTime - deltaTime, 0.0f, transitionDuration);
    }
    // Read along the curve's own keys, so a curve longer than a second still ends on its last value.
    if (transitionDuration <= 0.0f)
        actualWeight = isActive ? 1.0f : 0.0f;
    else
        actualWeight = Ostra::Mathf::Clamp01(
            transitionCurve.Evaluate(ProportionAlong() * GetCurveDuration(&transitionCurve)));
    // Refreshed after each step, so that Position and Rotation have a recent fallback when the
    // target disappears.
    Remember();
}

void IKCommand::Deactivate(const Ostra::AnimationCurve* deactivationCurve) {
    if (deactivationCurve != nullptr) {
        const float d = GetCurveDuration(deactivationCurve);
        // Keeps the share of the way: 1.5 s of 2 s becomes 0.75 s of a 1 s fade-out. Only the
        // duration is replaced; transitionCurve stays, so halfway through that second the original
        // curve is read at its own 1 s mark.
        transitionTime = transitionDuration > 0.0f ? d / transitionDuration * transitionTime : d;
        transitionDuration = d;
        Update(0.0f);
    }
    // Cleared after the Update above, which would otherwise drop the weight to 0 at once for a
    // curve without duration. That drop now waits for the next Update.
    isActive = false;
}

bool IKCommand::HasTarget(const Ostra::Transform* transform) const {
    return transform != nullptr && targetTransform.Get() == transform;
}

void IKCommand::OnIKPass(Ostra::Animator& animator, Ostra::AvatarIKGoal goal, const IKCommand* other) const {
    if (other == nullptr) {
        animator.SetIKPositionWeight(goal, actualWeight);
        animator.SetIKRotationWeight(goal, actualWeight);
        animator.SetIKPosition(goal, Position());
        animator.SetIKRotation(goal, Rotation());
        return;
    }
    // The place is blended by time, not by weight: a quarter of the way through, the goal lies a
    // quarter of the way from the other target to this one.
    const float p = Ostra::Mathf::Clamp01(ProportionAlong());
    animator.SetIKPosition(goal, other->Position() + (Position() - other->Position()) * p);
    animator.SetIKRotation(goal, Ostra::Quaternion::Slerp(other->Rotation(), Rotation(), p));
    // The two fades add up: with straight curves from 0 to 1 and equal durations, 0.75 going out
    // and 0.25 coming in hold the hand at 1.
    animator.SetIKPositionWeight(goal, other->actualWeight + actualWeight);
    animator.SetIKRotationWeight(goal, other->actualWeight + actualWeight);
}

std::string IKCommand::GetSaveData() const {
    const Ostra::Transform* target = targetTransform.Get();
    const ConstantID* id = target != nullptr ? target->sceneObject().GetComponent<ConstantID>() : nullptr;
    if (id != nullptr && id->constantID != 0)
        return std::to_string(id->constantID) + ":" + CurveToString(transitionCurve);
    if (target != nullptr)
        KelDebug::LogWarning("Cannot save IK target " + target->sceneObject().name() +
                                 " because it has no Constant ID component.",
                             &target->sceneObject());
    // LoadData rejects the identifier 0, so a reach saved this way is not restored.
    return "0:" + CurveToString(transitionCurve);
}

std::optional<IKCommand> IKCommand::LoadData(const std::string& data) {
    const std::vector<std::string> parts = Ostra::StringUtil::Split(data, ":");
    if (parts.size() != 2) return std::nullopt;
    int number = 0;
    if (!Ostra::StringUtil::TryParseInt(parts[0], number) || number == 0) return std::nullopt;
    ConstantID* found = ConstantID::GetComponent(number);
    if (found == nullptr) {
        KelDebug::LogWarning("Could not find IK target with Constant ID = " + std::to_string(number));
        return std::nullopt;
    }
    const std::optional<Ostra::AnimationCurve> curve = StringToCurve(parts[1]);
    if (!curve) return std::nullopt;
    // Starts at full weight, because the saved text holds no progress of the fade.
    return IKCommand(&found->transform(), *curve, true);
}

std::string IKCommand::CurveToString(const Ostra::AnimationCurve& curve) {
    std::string text;
    // Keys at (0, 0) and (1, 1) become "0,0#1,1", given that FloatToString writes whole numbers
    // without decimals.
    for (const Ostra::Keyframe& key : curve.keys()) {
        if (!text.empty()) text += "#";
        text +=
            Ostra::StringUtil::FloatToString(key.time) + "," + Ostra::StringUtil::FloatToString(key.value);
    }
    return text;
}

std::optional<Ostra::AnimationCurve> IKCommand::StringToCurve(const std::string& data) {
    std::vector<Ostra::Keyframe> keys;
    for (const std::string& piece : Ostra::StringUtil::Split(data, "#")) {
        const std::vector<std::string> pair = Ostra::StringUtil::Split(piece, ",");
        float time = 0.0f, value = 0.0f;
        // A malformed piece is skipped and the remaining keys still count; only a text without one
        // valid key fails.
        if (pair.size() != 2 || !Ostra::StringUtil::TryParseFloat(pair[0], time) ||
            !Ostra::StringUtil::TryParseFloat(pair[1], value))
            continue;
        keys.emplace_back(time, value);
    }
    if (keys.empty()) return std::nullopt;
    Ostra::AnimationCurve curve;
    for (const Ostra::Keyframe& key : keys)
        curve.AddKey(key);
    return curve;
}

// Limbs

void IKLimbController::Update() {
    if (!isControlling) return;
    for (IKCommand& command : ikCommands)
        command.Update(Ostra::Time::deltaTime());
}

void IKLimbController::OnIKPass(Ostra::Animator& animator, Ostra::AvatarIKGoal goal) {
    if (!isControlling) return;
    if (ikCommands.empty()) {
        // Control is given up only after this zero weight is written, which is why Clear leaves
        // isControlling set.
        animator.SetIKPositionWeight(goal, 0.0f);
        isControlling = false;
        return;
    }
    if (ikCommands.size() == 1) {
        ikCommands[0].OnIKPass(animator, goal, nullptr);
        return;
    }
    // The faded-out command is removed without driving the goal in this pass; the next pass finds
    // its successor alone at the front.
    if (ikCommands[0].IsReadyToDestroy()) {
        ikCommands.erase(ikCommands.begin());
        return;
    }
    ikCommands[1].OnIKPass(animator, goal, &ikCommands[0]);
}

void IKLimbController::AddTarget(Ostra::Transform* targetTransform,
                                 const Ostra::AnimationCurve* transitionCurve, bool isInstant) {
    if (targetTransform == nullptr || transitionCurve == nullptr) return;
    // Only the newest command is kept, so that with the one added below there are never more than
    // two, as OnIKPass expects.
    if (ikCommands.size() > 1) ikCommands.erase(ikCommands.begin(), ikCommands.end() - 1);
    if (ikCommands.size() == 1) {
        IKCommand& current = ikCommands[0];
        if (current.HasTarget(targetTransform) && current.ActualWeight() >= 1.0f) return;
        // Only a reach at full weight is faded out against the new one. At 0.6, say, it is dropped
        // and the new reach fades in by itself. The reference current is not valid after the clear
        // or the emplace_back.
        if (isInstant || current.ActualWeight() < 1.0f)
            ikCommands.clear();
        else
            current.Deactivate(transitionCurve);
    }
    ikCommands.emplace_back(targetTransform, *transitionCurve, isInstant);
    isControlling = true;
}

void IKLimbController::Clear(bool isInstant) {
    if (isInstant) {
        ikCommands.clear();
        return;
    }
    // Without a curve each command fades out over its present duration, and Update keeps running
    // because isControlling stays true.
    for (IKCommand& command : ikCommands)
        command.Deactivate(nullptr);
}

const IKCommand* IKLimbController::GetLastActiveCommand() const {
    if (ikCommands.empty() || !ikCommands.back().IsActive()) return nullptr;
    return &ikCommands.back();
}

std::string IKLimbController::CreateSaveData() const {
    const IKCommand* command = GetLastActiveCommand();
    return isControlling && command != nullptr ? command->GetSaveData() : "";
}

void IKLimbController::LoadData(const std::string& data) {
    // Runs before the data is looked at, so an empty or unreadable text leaves the hand without a
    // reach.
    Clear(true);
    if (data.empty()) return;
    if (std::optional<IKCommand> command = IKCommand::LoadData(data)) {
        ikCommands.push_back(std::move(*command));
        isControlling = true;
    }
}

} // namespace Kel
