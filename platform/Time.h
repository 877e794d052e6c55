#pragma once

namespace Ostra {

// The frame clock. Deterministic: it advances only with the frames the engine runs.
class Time {
public:
    static float deltaTime(); // scaled; the fixed step inside a fixed step
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float time(); // scaled time at the start of this frame; 0 in the first frame
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static void SetRealtimeSinceStartup(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static bool inFixedTimeStep();
};

} // namespace Ostra
