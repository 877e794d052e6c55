#pragma once

#include <initializer_list>
#include <limits>

namespace Ostra {

// Scalar maths of the engine. Everything is a pure function: time steps are passed in, never read.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    Mathf() = delete;

    // |a-b| < max(1e-6 * max(|a|,|b|), 8 * Epsilon): relative for large values, near-exact at zero.
    static bool Approximately(float a, float b);

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);
    static float LerpAngle(float a, float b, float t);
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);

    // Critically damped spring towards target; currentVelocity carries state between calls.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float deltaTime);

    static float Repeat(float t, float length);
    static float PingPong(float t, float length);

    static float Sign(float f);
    static float Abs(float f);
    static int Abs(int value);
    static float Min(float a, float b);
    static int Min(int a, int b);
    static float Min(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static float Max(float a, float b);
    static int Max(int a, int b);
    static float Max(std::initializer_list<float> values);
    static int Max(std::initializer_list<int> values);

    static float Floor(float f);
    static float Ceil(float f);
    // Halves round to the even neighbour.
    static float Round(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static int RoundToInt(float f);

    static float Sqrt(float f);
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Log(float f);
    static float Log(float f, float base);
    static float Log10(float f);
    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);

    static bool IsPowerOfTwo(int value);
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);

    // Exact sRGB transfer functions.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);
};

} // namespace Ostra
