/*
 * Answers clock queries from the Engine singleton, which holds all the state; nothing here
 * advances time. While a fixed step runs, the scaled readings switch to the fixed clock, so the
 * same gameplay code works in both loops.
 */
#include "platform/Time.h"

#include "platform/Engine.h"

namespace Ostra {

float Time::deltaTime() {
    const Engine& e = Engine::Instance();
    return e.inFixedStep ? e.fixedDelta : e.frameDelta;
}
float Time::unscaledDeltaTime() {
    return Engine::Instance().frameUnscaledDelta;
}
float Time::fixedDeltaTime() {
    return Engine::Instance().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    // A zero or negative step is ignored and the previous one stays in force.
    if (seconds > 0.0f) Engine::Instance().fixedDelta = seconds;
}
float Time::time() {
    const Engine& e = Engine::Instance();
    return static_cast<float>(e.inFixedStep ? e.fixedTimeTotal : e.scaledTime);
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Instance().unscaledTimeTotal);
}
float Time::fixedTime() {
    return static_cast<float>(Engine::Instance().fixedTimeTotal);
}
float Time::realtimeSinceStartup() {
    const Engine& e = Engine::Instance();
    return static_cast<float>(e.unscaledTimeTotal + e.realtimeOffset);
}
void Time::SetRealtimeSinceStartup(float seconds) {
    Engine& e = Engine::Instance();
    // Storing an offset keeps the reading moving with unscaled time: setting 25 at unscaled 10
    // stores 15, so at unscaled 12 it reads 27.
    e.realtimeOffset = static_cast<double>(seconds) - e.unscaledTimeTotal;
}
float Time::timeScale() {
    return Engine::Instance().scale;
}
void Time::SetTimeScale(float scale) {
    Engine::Instance().scale = scale < 0.0f ? 0.0f : scale;
}
int Time::frameCount() {
    return Engine::Instance().frames;
}
bool Time::inFixedTimeStep() {
    return Engine::Instance().inFixedStep;
}

} // namespace Ostra
