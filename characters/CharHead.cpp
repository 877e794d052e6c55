/*
 * Works out how far the head must turn towards a target and eases it there. HeadTurnUpdate sets
 * the wanted yaw, pitch and weight from the stored target; AnimateHeadTurn then moves the actual
 * angles towards them and hands them to the animation engine, so the first has to run before the
 * second. Setting or clearing a target just changes stored state unless it is instant. The
 * timeline override keeps its own target, offset and weight beside these.
 */
#include "characters/Char.h"

#include "characters/AnimEngine.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/CharacterController.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <cmath>

namespace Kel {

// Head turning

Ostra::Vector3 Char::HeadPoint() const {
    // Without a neck bone the head is taken at 80% of the collider's height above the root: a
    // height of 2 at scale 1 gives 1.6. With no controller or capsule either, it is the root
    // position itself.
    if (const Ostra::Transform* neck = neckBone.Get()) return neck->position();
    Ostra::Vector3 point = transform().position();
    float height = 0.0f;
    if (const Ostra::CharacterController* controller = _characterController.Get())
        height = controller->height();
    else if (const auto* capsule = dynamic_cast<const Ostra::CapsuleCollider*>(_collider.Get()))
        height = capsule->height();
    point.y += 0.8f * height * transform().localScale().y;
    return point;
}

void Char::HeadTurnUpdate() {
    const Ostra::Transform* target = headTurnTarget.Get();
    if (headFacing == HeadFacing::None || target == nullptr) {
        targetHeadAngles = targetHeadAnglesLerp.Update(targetHeadAngles, Ostra::Vector2(), headTurnSpeed);
        headTurnWeight = headTurnWeightLerp.Update(headTurnWeight, 0.0f, headTurnSpeed);
        return;
    }
    headTurnWeight = headTurnWeightLerp.Update(headTurnWeight, 1.0f, headTurnSpeed);
    const Ostra::Vector3 goal = target->position(), position = transform().position(),
                         offset = headTurnTargetOffset;
    // Flat direction to the target, for the yaw. In 2D scenes the screen's y becomes z, to match
    // the forward vector, which lies in the x-z plane there.
    const Ostra::Vector3 flat =
        SceneSettings::IsOstra2D()
            ? Ostra::Vector3(goal.x - position.x + offset.x, 0.0f, goal.y - position.y + offset.z)
            : Ostra::Vector3(goal.x + offset.x - position.x, 0.0f, goal.z + offset.z - position.z);
    const Ostra::Vector3 forward = TransformForward();
    const float maxYaw = animEngine && animEngine->isSpriteBased ? 100.0f : 70.0f;
    // Angle has no sign, so the limit comes first and the side is taken from the cross product
    // afterwards: a target 90 degrees to the left of a character without sprites becomes 70, then
    // -70.
    float yaw = std::min(Ostra::Vector3::Angle(forward, flat), maxYaw);
    if (Ostra::Vector3::Cross(forward, flat).y < 0.0f) yaw = -yaw;
    const Ostra::Vector3 toTarget = goal + offset - HeadPoint();
    float pitch = std::min(Ostra::Vector3::Angle(toTarget, flat), 50.0f);
    if (toTarget.y < 0.0f) pitch = -pitch;
    // Animator units: 70 degrees of yaw become about 1.17, and a pitch of 30 becomes 1 straight
    // ahead, 0.5 with the target at the side and 0 behind.
    if (!ikHeadTurning) {
        yaw /= 60.0f;
        pitch *= (0.5f + 0.5f * Ostra::Vector3::Dot(forward, flat.normalized())) / 30.0f;
    }
    // Assigned without easing, since the smoothing towards a moving target happens in
    // AnimateHeadTurn.
    targetHeadAngles = Ostra::Vector2(yaw, pitch);
}

void Char::AnimateHeadTurn() {
    // Passes on the angles from before this call's step, also for a head at rest. Callers that
    // snap set the angles first, so the engine gets the final ones.
    if (!ikHeadTurning && animEngine) animEngine->TurnHead(actualHeadAngles);
    // A head at rest stays so at any speed, and the game state, asked for each character, only
    // sets the speed.
    if (!actualHeadAnglesLerp.isRunning && actualHeadAngles == targetHeadAngles) return;
    const StateHandler* handler = KickStarter::stateHandler();
    const bool gameplay = handler != nullptr && handler->IsInGameplay();
    const float factor = headTurnWeight <= 0.0f && gameplay ? 0.75f : 1.25f;
    actualHeadAngles =
        actualHeadAnglesLerp.Update(actualHeadAngles, targetHeadAngles, headTurnSpeed * factor);
}

void Char::SetHeadTurnTarget(Ostra::Transform* _headTurnTarget, Ostra::Vector3 targetOffset, bool isInstant,
                             HeadFacing _headFacing) {
    if (_headFacing == HeadFacing::Hotspot && headFacing == HeadFacing::Manual) return;
    // Compared before the fields are overwritten, so repeating the same target raises no event.
    // Clearing leaves the old target stored, so the facing has to be tested as well.
    const bool changed = _headTurnTarget != headTurnTarget.Get() || targetOffset != headTurnTargetOffset ||
                         headFacing == HeadFacing::None;
    headTurnTarget = _headTurnTarget;
    headTurnTargetOffset = targetOffset;
    headFacing = _headFacing;
    if (isInstant) {
        // The angles are recomputed for the new target first; the full weight must follow, as
        // HeadTurnUpdate has just eased it.
        HeadTurnUpdate();
        actualHeadAngles = targetHeadAngles;
        headTurnWeight = 1.0f;
        AnimateHeadTurn();
    }
    if (changed || isInstant)
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnSetHeadTurnTarget(this, _headTurnTarget, targetOffset, isInstant);
}

void Char::ClearHeadTurnTarget(bool isInstant, HeadFacing _headFacing) {
    if (headFacing == _headFacing) ClearHeadTurnTarget(isInstant);
}

void Char::ClearHeadTurnTarget(bool isInstant) {
    headFacing = HeadFacing::None;
    if (isInstant) {
        targetHeadAngles = Ostra::Vector2();
        actualHeadAngles = Ostra::Vector2();
        headTurnWeight = 1.0f;
        AnimateHeadTurn();
        headTurnWeight = 0.0f;
    }
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnClearHeadTurnTarget(this, isInstant);
}

Ostra::Vector3 Char::GetHeadTurnTarget() const {
    const Ostra::Transform* target = headTurnTarget.Get();
    if (headFacing == HeadFacing::None || target == nullptr) return Ostra::Vector3();
    return target->position() + headTurnTargetOffset;
}

Ostra::Transform* Char::GetHeadTurnTargetTransform() const {
    return headTurnTarget.Get();
}

bool Char::IsMovingHead() const {
    // The tolerance is in the units of the angles: a tenth of a degree with IK, but 6 degrees of
    // yaw in animator values.
    return std::fabs(actualHeadAngles.x - targetHeadAngles.x) >= 0.1f ||
           std::fabs(actualHeadAngles.y - targetHeadAngles.y) >= 0.1f;
}

void Char::SnapHeadMovement() {
    actualHeadAngles = targetHeadAngles;
    headTurnWeight = 1.0f;
    AnimateHeadTurn();
}

void Char::SetTimelineHeadTurnOverride(Ostra::Transform* target, Ostra::Vector3 offset, float weight) {
    EventManager* events = KickStarter::eventManager();
    if (target == nullptr) {
        if (timelineHeadTurnOverride) {
            timelineHeadTurnOverride = false;
            if (events != nullptr) events->Call_OnClearHeadTurnTarget(this, true);
        }
        return;
    }
    if (!animEngine || !animEngine->IKEnabled())
        KelDebug::LogWarning(
            "Character " + sceneObject().name() +
                " will not be able to respond to the head-turning Timeline track because they "
                "do not have IK head-turning enabled.",
            this);
    // A change of offset or weight on the same target raises no event, so a track can call this
    // every frame.
    const bool raise = !timelineHeadTurnOverride || target != timelineHeadTurnTarget.Get();
    timelineHeadTurnOverride = true;
    timelineHeadTurnTarget = target;
    timelineHeadTurnTargetOffset = offset;
    timelineHeadTurnWeight = weight;
    if (raise && events != nullptr) events->Call_OnSetHeadTurnTarget(this, target, offset, true);
}

void Char::ReleaseTimelineHeadTurnOverride() {
    timelineHeadTurnOverride = false;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnClearHeadTurnTarget(this, true);
}

void Char::OnEnterTimeline(Ostra::PlayableDirector* director, int trackIndex) {
    // Guards the flag, so entering twice raises one event and the first exit hands the character
    // back.
    if (isUnderTimelineControl) return;
    isUnderTimelineControl = true;
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnCharacterTimeline(this, director, trackIndex, true);
}

void Char::OnExitTimeline(Ostra::PlayableDirector* director, int trackIndex) {
    if (!isUnderTimelineControl) return;
    isUnderTimelineControl = false;
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnCharacterTimeline(this, director, trackIndex, false);
}

} // namespace Kel
