/*
 * Moves a value towards a target over several frames, with one algorithm shared by floats, vectors
 * and quaternions. Each Update hands its own object to Step, which keeps the run's start, target,
 * speed and progress there, while Finish cuts a run short. The object does not store the result,
 * so the caller passes the current value in on each call.
 */
#include "core/LerpUtils.h"

#include "platform/Mathf.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kel {

namespace {

// The tolerance scales with the larger magnitude: near 100 it is about 0.0001. Against 0 it
// shrinks along with the value, so only the tiny denormal floor lets a value match there.
bool Same(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       8.0f * std::numeric_limits<float>::denorm_min());
}
// Comparing squared lengths needs no square root; 1e-10 means closer than 0.00001 units.
bool Same(Ostra::Vector2 a, Ostra::Vector2 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}
bool Same(Ostra::Vector3 a, Ostra::Vector3 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}
bool Same(Ostra::Quaternion a, Ostra::Quaternion b) {
    return Ostra::Quaternion::Dot(a, b) > 0.999999f;
}

float Mix(float a, float b, float p) {
    return a + (b - a) * p;
}
Ostra::Vector2 Mix(Ostra::Vector2 a, Ostra::Vector2 b, float p) {
    return Ostra::Vector2::Lerp(a, b, p);
}
Ostra::Vector3 Mix(Ostra::Vector3 a, Ostra::Vector3 b, float p) {
    return Ostra::Vector3::Lerp(a, b, p);
}

// One step of a run, shared by the four kinds.
template <class L, class T, class MixFn>
T Step(L& lerp, T currentValue, T newTargetValue, float newMoveSpeed, MixFn mix) {
    // At the target, a run in progress ends on the exact target, while an idle object returns the
    // value untouched, so a tiny difference starts no run.
    if (Same(currentValue, newTargetValue)) {
        if (!lerp.isRunning) return currentValue;
        lerp.isRunning = false;
        return newTargetValue;
    }
    // Speed is compared exactly, so one that varies between calls restarts the run each time, from
    // the current value and with progress back at 0.
    if (lerp.isRunning && (!Same(lerp.targetValue, newTargetValue) || lerp.moveSpeed != newMoveSpeed))
        lerp.isRunning = false;
    if (!lerp.isRunning) {
        lerp.percentageComplete = 0.0f;
        lerp.moveSpeed = newMoveSpeed;
        lerp.isRunning = true;
        lerp.startValue = currentValue;
        lerp.targetValue = newTargetValue;
    }
    // With speed 2 and a frame of 0.1 s, progress grows by 0.1, so a run takes one second whatever
    // the distance. At speed 0 it stays at the start value.
    lerp.percentageComplete =
        std::min(lerp.percentageComplete + Ostra::Time::deltaTime() * lerp.moveSpeed * 0.5f, 1.0f);
    if (lerp.percentageComplete < 1.0f) {
        const float done = lerp.percentageComplete;
        // Without linear motion the run starts fast and slows down at the end.
        const float p = lerp.linearMotion ? done : 1.0f - (done - 1.0f) * (done - 1.0f);
        // Mixing from the stored start, not the current value, keeps the curve intact: at progress
        // 0.5 the eased fraction is 1 - 0.25 = 0.75.
        return mix(lerp.startValue, lerp.targetValue, Ostra::Mathf::Clamp01(p));
    }
    // Returning the stored target itself leaves no rounding error from the mix.
    lerp.isRunning = false;
    return lerp.targetValue;
}

// Jumps to the target only if a run was in progress; otherwise the current value comes back
// unchanged.
template <class L, class T> T Finish(L& lerp, T currentValue, T targetValue) {
    if (!lerp.isRunning) return currentValue;
    lerp.isRunning = false;
    return targetValue;
}

} // namespace

float LerpUtils::FloatLerp::Update(float currentValue, float newTargetValue, float newMoveSpeed) {
    return Step(*this, currentValue, newTargetValue, newMoveSpeed,
                [](float a, float b, float p) { return Mix(a, b, p); });
}
float LerpUtils::FloatLerp::End(float currentValue, float target) {
    return Finish(*this, currentValue, target);
}

Ostra::Vector2 LerpUtils::Vector2Lerp::Update(Ostra::Vector2 currentValue, Ostra::Vector2 newTargetValue,
                                              float newMoveSpeed) {
    return Step(*this, currentValue, newTargetValue, newMoveSpeed,
                [](Ostra::Vector2 a, Ostra::Vector2 b, float p) { return Mix(a, b, p); });
}
Ostra::Vector2 LerpUtils::Vector2Lerp::End(Ostra::Vector2 currentValue, Ostra::Vector2 target) {
    return Finish(*this, currentValue, target);
}

Ostra::Vector3 LerpUtils::Vector3Lerp::Update(Ostra::Vector3 currentValue, Ostra::Vector3 newTargetValue,
                                              float newMoveSpeed) {
    return Step(*this, currentValue, newTargetValue, newMoveSpeed,
                [](Ostra::Vector3 a, Ostra::Vector3 b, float p) { return Mix(a, b, p); });
}
Ostra::Vector3 LerpUtils::Vector3Lerp::End(Ostra::Vector3 currentValue, Ostra::Vector3 target) {
    return Finish(*this, currentValue, target);
}

Ostra::Quaternion LerpUtils::QuaternionLerp::Update(Ostra::Quaternion currentValue,
                                                    Ostra::Quaternion newTargetValue, float newMoveSpeed) {
    const bool slerp = useSlerp;
    return Step(*this, currentValue, newTargetValue, newMoveSpeed,
                [slerp](Ostra::Quaternion a, Ostra::Quaternion b, float p) {
                    return slerp ? Ostra::Quaternion::Slerp(a, b, p) : Ostra::Quaternion::Lerp(a, b, p);
                });
}
Ostra::Quaternion LerpUtils::QuaternionLerp::End(Ostra::Quaternion currentValue, Ostra::Quaternion target) {
    return Finish(*this, currentValue, target);
}

} // namespace Kel
