/*
 * Implements scalar float and int maths: clamping, interpolation, smoothing, angles, rounding and
 * powers of two. The functions build on one another: angle work goes through Repeat and DeltaAngle
 * to find the short way round and then reuses the plain versions, while float-to-int rounding ends
 * in one saturating helper. Nothing is stored between calls, so a smoothed motion keeps its
 * velocity in a variable the caller passes back in.
 */
#include "platform/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ostra {

namespace {

// Float to int without undefined behaviour: out-of-range values saturate, NaN gives 0.
int ToIntSaturated(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is exact as a float but the largest int is not, so the test is >= here and a strict <
    // for the minimum, which still fits.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

} // namespace

bool Mathf::Approximately(float a, float b) {
    // The Epsilon term keeps the bound above zero; without it 0 compared with 0 would fail the
    // strict <.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// NaN fails both comparisons and comes back unchanged.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    // An empty range would divide by zero. A reversed one works: a=20, b=10, value=15 gives 0.5.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::DeltaAngle(float current, float target) {
    // Repeat brings the difference into one turn and the next line turns the long way into the
    // short one: 10 to 350 gives 340, then -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself avoids overshoot and rounding residue on the last step.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach the target is returned as given; otherwise the angle runs on unwrapped, so 350
    // towards 10 by 15 gives 365.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // 3t^2 - 2t^3 has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Rational approximation of exp(-x); x = 1 gives about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by limiting the distance the spring sees: maxSpeed 10 with smoothTime 0.5
    // allows 5 units. The working target moves to match, so the real one is kept for the overshoot
    // test.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    // Must read the old velocity before the next line replaces it.
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never pass the target: stop on it instead of oscillating around it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // Otherwise the leftover speed would carry the next call past the target.
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Restates the target as the equivalent angle nearest to current, so the spring never takes
    // the long way round.
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float deltaTime) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

// floor rounds downwards, so negative input wraps to the positive side: Repeat(-30, 360) is 330.
float Mathf::Repeat(float t, float length) {
    // The clamp absorbs rounding when t is a hair below a multiple of length.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One full cycle is up and back, hence twice the length: t = 7 with length 5 gives 5 - |7 - 5|
    // = 3.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::Sign(float f) {
    // Zero counts as positive, so the result is never 0.
    return f >= 0.0f ? 1.0f : -1.0f;
}
float Mathf::Abs(float f) {
    return std::fabs(f);
}
int Mathf::Abs(int value) {
    return value < 0 ? -value : value;
}
float Mathf::Min(float a, float b) {
    return a < b ? a : b;
}
int Mathf::Min(int a, int b) {
    return a < b ? a : b;
}
float Mathf::Max(float a, float b) {
    return a > b ? a : b;
}
int Mathf::Max(int a, int b) {
    return a > b ? a : b;
}

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    // Starting from the first element rather than 0 keeps 0 from winning when it is not in the
    // list.
    float result = *values.begin();
    for (float v : values)
        result = Min(result, v);
    return result;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values)
        result = Min(result, v);
    return result;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values)
        result = Max(result, v);
    return result;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values)
        result = Max(result, v);
    return result;
}

float Mathf::Floor(float f) {
    return std::floor(f);
}
float Mathf::Ceil(float f) {
    return std::ceil(f);
}

float Mathf::Round(float f) {
    // Explicit rather than nearbyint so the result never depends on the floating-point rounding mode.
    float below = std::floor(f);
    float fraction = f - below;
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1.0f;
    // An exact half goes to the even side: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int Mathf::FloorToInt(float f) {
    return ToIntSaturated(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return ToIntSaturated(std::ceil(f));
}
int Mathf::RoundToInt(float f) {
    return ToIntSaturated(Round(f));
}

float Mathf::Sqrt(float f) {
    return std::sqrt(f);
}
float Mathf::Pow(float f, float p) {
    return std::pow(f, p);
}
float Mathf::Exp(float power) {
    return std::exp(power);
}
float Mathf::Log(float f) {
    return std::log(f);
}
float Mathf::Log(float f, float base) {
    return std::log(f) / std::log(base);
}
float Mathf::Log10(float f) {
    return std::log10(f);
}
float Mathf::Sin(float f) {
    return std::sin(f);
}
float Mathf::Cos(float f) {
    return std::cos(f);
}
float Mathf::Tan(float f) {
    return std::tan(f);
}
float Mathf::Asin(float f) {
    return std::asin(f);
}
float Mathf::Acos(float f) {
    return std::acos(f);
}
float Mathf::Atan(float f) {
    return std::atan(f);
}
float Mathf::Atan2(float y, float x) {
    return std::atan2(y, x);
}

bool Mathf::IsPowerOfTwo(int value) {
    // Clearing the lowest set bit leaves zero only if it was the sole one: 8 & 7 is 0, 6 & 5 is 4.
    return value > 0 && (value & (value - 1)) == 0;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // 2^30 is the largest power of two an int holds; larger requests saturate there.
    if (value > (1 << 30)) return 1 << 30;
    int result = 1;
    // The cap above means the shift stops at 2^30 at the latest and cannot overflow.
    while (result < value)
        result <<= 1;
    return result;
}

int Mathf::ClosestPowerOfTwo(int value) {
    int next = NextPowerOfTwo(value);
    int previous = next >> 1;
    // Only reached above 2^30, where NextPowerOfTwo has saturated below the value.
    if (value > next) return next;
    // Ties go up: 5 gives 4, but 6 lies midway between 4 and 8 and gives 8.
    return (value - previous < next - value) ? previous : next;
}

float Mathf::GammaToLinearSpace(float value) {
    // Negative input also takes this linear branch, so pow never gets a negative base.
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

} // namespace Ostra
