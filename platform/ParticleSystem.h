#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"

#include <string_view>
#include <vector>

namespace Ostra {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// Particles counted by age: emitted at rateOverTime while the system emits (for main.duration,
// or round and round when looping) and gone after main.startLifetime. Advanced with scaled
// time x simulationSpeed. "With children" takes every system on the object and below it.
class ParticleSystem : public ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Ostra.ParticleSystem"; }

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        float simulationSpeed = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
    };
    MainModule main;
    EmissionModule emission;

    // Resumes a paused system; otherwise starts emitting from time 0.
    void Play(bool withChildren = true);
    // StopEmitting lets the particles live out; the system stops when the last one dies.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds particles at once (up to maxParticles), even on a stopped system.
    void Emit(int count);
    // Runs `t` seconds at once and leaves the systems paused.
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return paused; }
    bool isStopped() const { return !playing && !paused; }
    bool isEmitting() const { return emitting && !paused; }
    int particleCount() const { return static_cast<int>(ages.size()); }
    float time() const { return systemTime; }
    void SetTime(float value) { systemTime = value; }

    // One step of simulation; the particle module calls it every frame.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void Spawn(int count);

    std::vector<float> ages;
    float systemTime = 0.0f;
    float emitCarry = 0.0f;
    bool playing = false;
    bool paused = false;
    bool emitting = false;
};

class ParticleModule : public EngineModule {
public:
    void AfterUpdate() override;
    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);

private:
    std::vector<Ref<ParticleSystem>> systems;
};

} // namespace Ostra
