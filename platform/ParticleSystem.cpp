/*
 * Simulates particles as a bare list of ages, with no positions. Play, Stop and Pause set flags
 * and clocks, and Advance does the work: it ages, removes and then emits. Enabled systems register
 * with ParticleModule, whose AfterUpdate advances them once a frame; Simulate calls Advance itself
 * and leaves the system paused, so that the module does not move it on.
 */
#include "platform/ParticleSystem.h"

#include "platform/SceneObject.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace Ostra {

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren) return {this};
    auto all = GetComponentsInChildren<ParticleSystem>();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::Spawn(int count) {
    // With maxParticles 1000 and 995 alive, a request for 10 adds 5. The max keeps room at 0 when
    // the limit was lowered below the live count.
    const int room = std::max(0, main.maxParticles - particleCount());
    ages.insert(ages.end(), static_cast<std::size_t>(std::min(count, room)), 0.0f);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (s->paused) {
            s->paused = false;
            continue;
        }
        if (!s->emitting) {
            s->systemTime = 0.0f;
            s->emitCarry = 0.0f;
        }
        s->playing = true;
        s->emitting = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* s : Systems(withChildren)) {
        s->emitting = false;
        s->paused = false;
        s->systemTime = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->ages.clear();
        // Under StopEmitting, particles still alive keep `playing` set, because Advance returns
        // early without it and they would never age out.
        if (s->ages.empty()) s->playing = false;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren))
        s->paused = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren))
        s->ages.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Spawn(count);
    playing = true;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (restart) {
            s->ages.clear();
            s->systemTime = 0.0f;
            s->emitCarry = 0.0f;
            s->playing = s->emitting = true;
        }
        // Advance does nothing while paused, so the flag is lifted for this one step.
        s->paused = false;
        s->Advance(t);
        s->paused = true;
    }
}

void ParticleSystem::Advance(float deltaTime) {
    if (paused || !playing) return;
    const float dt = deltaTime * main.simulationSpeed;
    for (float& age : ages)
        age += dt;
    // Removal comes before spawning, so the dead make room under maxParticles and new particles
    // start at age 0.
    std::erase_if(ages, [this](float age) { return age >= main.startLifetime; });
    if (emitting) {
        float emitTime = dt;
        systemTime += dt;
        if (!main.loop && systemTime >= main.duration) {
            // Only the part of the step inside the duration emits: at time 4.9 of 5 with dt 0.3,
            // the clock overshoots by 0.2 and emitTime is 0.1.
            emitTime -= systemTime - main.duration;
            systemTime = main.duration;
            emitting = false;
        } else if (main.loop && main.duration > 0.0f) {
            systemTime = std::fmod(systemTime, main.duration);
        }
        if (emission.enabled) {
            // The fraction is carried over: rate 10 over 0.25 s spawns 2 and keeps 0.5. Without
            // the carry, short frames would emit nothing.
            emitCarry += emission.rateOverTime * std::max(0.0f, emitTime);
            const float whole = std::floor(emitCarry);
            emitCarry -= whole;
            Spawn(static_cast<int>(whole));
        }
    }
    if (!emitting && ages.empty()) {
        playing = false;
        systemTime = 0.0f;
    }
}

void ParticleSystem::OnEnable() {
    Engine::Instance().Module<ParticleModule>().Register(*this);
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* module = Engine::Instance().FindModule<ParticleModule>()) module->Unregister(*this);
}

void ParticleModule::Register(ParticleSystem& system) {
    for (const auto& s : systems)
        if (s == &system) return;
    systems.emplace_back(&system);
}

void ParticleModule::Unregister(ParticleSystem& system) {
    std::erase_if(systems, [&](const Ref<ParticleSystem>& s) { return !s || s == &system; });
}

void ParticleModule::AfterUpdate() {
    const float dt = Time::deltaTime();
    // The loop runs over a copy, so a system registered or unregistered meanwhile cannot
    // invalidate it.
    const auto snapshot = systems;
    for (const auto& s : snapshot)
        if (ParticleSystem* system = s.Get(); system && system->isActiveAndEnabled()) system->Advance(dt);
    std::erase_if(systems, [](const Ref<ParticleSystem>& s) { return !s; });
}

} // namespace Ostra
