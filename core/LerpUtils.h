/*
 * Declares four interpolators, one per value type, that each hold the state of a single run
 * between frames. Update starts, advances and finishes the run, and End completes it at once.
 * Since the state describes one run, each value being smoothed at the same time needs its own
 * object.
 */
#pragma once

#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace Kel {

// Speed-based interpolators for smoothing: each Update moves a run from the value it started at
// towards its target, restarting when the target or the speed changes.
class LerpUtils {
public:
    class FloatLerp {
    public:
        explicit FloatLerp(bool linearMotion = false) : linearMotion(linearMotion) {}
        // Call once per frame, passing the latest value; progress advances by the frame's delta
        // time on each call.
        float Update(float currentValue, float newTargetValue, float newMoveSpeed);
        float End(float currentValue, float targetValue);
        // Drops the run without moving the value; the next Update starts afresh from the value it
        // is given.
        void Reset() { isRunning = false; }

        // True moves at a constant rate; false starts fast and eases out. It is read on each step,
        // so changing it mid-run takes effect at once.
        bool linearMotion;
        // Half of this is the fraction of the run covered per second: 1 takes two seconds.
        float moveSpeed = 0.0f;
        bool isRunning = false;
        // Linear progress from 0 to 1, before any easing is applied.
        float percentageComplete = 0.0f;
        float startValue = 0.0f;
        float targetValue = 0.0f;
    };

    class Vector2Lerp {
    public:
        explicit Vector2Lerp(bool linearMotion = false) : linearMotion(linearMotion) {}
        Ostra::Vector2 Update(Ostra::Vector2 currentValue, Ostra::Vector2 newTargetValue, float newMoveSpeed);
        Ostra::Vector2 End(Ostra::Vector2 currentValue, Ostra::Vector2 targetValue);

        bool linearMotion;
        float moveSpeed = 0.0f;
        bool isRunning = false;
        float percentageComplete = 0.0f;
        Ostra::Vector2 startValue;
        Ostra::Vector2 targetValue;
    };

    class Vector3Lerp {
    public:
        explicit Vector3Lerp(bool linearMotion = false) : linearMotion(linearMotion) {}
        Ostra::Vector3 Update(Ostra::Vector3 currentValue, Ostra::Vector3 newTargetValue, float newMoveSpeed);
        Ostra::Vector3 End(Ostra::Vector3 currentValue, Ostra::Vector3 targetValue);

        bool linearMotion;
        float moveSpeed = 0.0f;
        bool isRunning = false;
        float percentageComplete = 0.0f;
        Ostra::Vector3 startValue;
        Ostra::Vector3 targetValue;
    };

    class QuaternionLerp {
    public:
        explicit QuaternionLerp(bool linearMotion = false, bool useSlerp = false)
            : linearMotion(linearMotion), useSlerp(useSlerp) {}
        Ostra::Quaternion Update(Ostra::Quaternion currentValue, Ostra::Quaternion newTargetValue,
                                 float newMoveSpeed);
        Ostra::Quaternion End(Ostra::Quaternion currentValue, Ostra::Quaternion targetValue);

        bool linearMotion;
        // Chooses spherical interpolation, which turns at an even rate along the arc, over a
        // normal Lerp of the rotations.
        bool useSlerp;
        float moveSpeed = 0.0f;
        bool isRunning = false;
        float percentageComplete = 0.0f;
        Ostra::Quaternion startValue = Ostra::Quaternion::identity();
        Ostra::Quaternion targetValue = Ostra::Quaternion::identity();
    };
};

} // namespace Kel
