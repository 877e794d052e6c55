/*
 * Draws every random number from one shared xorshift state, which InitState fills from a seed.
 * Integer ranges go through Below; floats and points go through Unit. Each draw moves the shared
 * sequence on, so adding or reordering calls changes all later results for a seed.
 */
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace Ostra {

namespace {

struct State {
    std::uint32_t x, y, z, w;
    // Kept only to be reported; drawing numbers does not change it.
    int seed;
};

constexpr std::uint64_t SplitMix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr State Seeded(int seed) {
    // The cast to 32 bits stops sign extension: seed -1 starts from 4294967295.
    std::uint64_t s = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix(s);
    const std::uint64_t b = SplitMix(s);
    State state{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32), seed};
    // xorshift never leaves the all-zero state.
    if ((state.x | state.y | state.z | state.w) == 0) state.w = 1;
    return state;
}

// Seeded is constexpr, so the state is ready before any dynamic initialiser can draw from it.
State state = Seeded(0);

std::uint32_t Next() {
    const std::uint32_t t = state.x ^ (state.x << 11);
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
    return state.w;
}

// Uniform in 0..bound-1 without modulo bias (multiply and reject).
std::uint32_t Below(std::uint32_t bound) {
    // This is 2^32 mod bound, so bound must not be 0. For bound 3 it is 1, and only a low word of
    // 0 is redrawn.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    for (;;) {
        const std::uint64_t m = static_cast<std::uint64_t>(Next()) * bound;
        if (static_cast<std::uint32_t>(m) >= threshold) return static_cast<std::uint32_t>(m >> 32);
    }
}

double Unit() {
    // Dividing by 2^32 - 1 rather than 2^32 lets the largest draw reach exactly 1.
    return Next() / 4294967295.0;
}

float Signed() {
    return static_cast<float>(Unit() * 2.0 - 1.0);
}

// In float, as callers measure the result.
float SquaredLength(float x, float y, float z = 0.0f) {
    return x * x + y * y + z * z;
}

} // namespace

void Random::InitState(int seed) {
    state = Seeded(seed);
}

void Random::Reset() {
    InitState(0);
}

int Random::seed() {
    return state.seed;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The 64-bit difference cannot overflow, and even the full int range, 4294967295, fits the
    // unsigned span.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
    const double t = Unit();
    const auto result = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    // Rounding to float could step past an end, and the ends may come reversed.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

float Random::value() {
    return static_cast<float>(Unit());
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        // Separate statements fix the order of the draws, which function arguments would leave to
        // the compiler. About 79% of the pairs fall inside the circle, so the number of draws
        // varies.
        const float x = Signed();
        const float y = Signed();
        if (SquaredLength(x, y) <= 1.0f) return Vector2(x, y);
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        if (SquaredLength(x, y, z) <= 1.0f) return Vector3(x, y, z);
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        const double squared = SquaredLength(x, y, z);
        // Too close to the centre gives a poor direction.
        if (squared > 1e-6 && squared <= 1.0) {
            const double length = std::sqrt(squared);
            return Vector3(static_cast<float>(x / length), static_cast<float>(y / length),
                           static_cast<float>(z / length));
        }
    }
}

} // namespace Ostra
