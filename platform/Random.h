#pragma once

#include "platform/Vector.h"

#include <cstdint>

namespace Ostra {

// The engine's random numbers: xorshift128 seeded through splitmix64, so a seed gives the same
// sequence on every compiler and standard library. The state starts as InitState(0).
class Random {
public:
    static void InitState(int seed);
    // Back to the start-up state (seed 0).
    static void Reset();
    // The seed last given to InitState.
    static int seed();

    // min <= result < max; when max <= min the result is min and no number is drawn.
    static int Range(int min, int max);
    // Both ends included; the order of the ends does not matter.
    static float Range(float min, float max);
    // 0 to 1, both included.
    static float value();

    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
};

} // namespace Ostra
