/*
 * Drives the particle system through GetParticleSystem, which keeps the component once found and
 * otherwise gives null, making the action do nothing beyond the warning. Waking applies
 * enableOnStart both ways, so false actively stops the system.
 */
#include "core/ParticleSwitch.h"

#include "core/KelDebug.h"
#include "platform/ParticleSystem.h"

namespace Kel {

void ParticleSwitch::Awake() {
    Switch(enableOnStart);
}

Ostra::ParticleSystem* ParticleSwitch::GetParticleSystem() {
    if (!_particleSystem) _particleSystem = GetComponent<Ostra::ParticleSystem>();
    if (!_particleSystem) KelDebug::LogWarning("No Particle System attached to Particle Switch!", this);
    return _particleSystem.Get();
}

void ParticleSwitch::Switch(bool turnOn) {
    Ostra::ParticleSystem* system = GetParticleSystem();
    if (system == nullptr) return;
    if (turnOn)
        system->Play(true);
    else
        system->Stop(true, Ostra::ParticleSystemStopBehavior::StopEmitting);
}

void ParticleSwitch::Pause() {
    Ostra::ParticleSystem* system = GetParticleSystem();
    if (system != nullptr && !system->isPaused()) system->Pause(true);
}

void ParticleSwitch::Interact() {
    // The limit is read at each call, so a changed maxParticles counts from the next burst.
    if (Ostra::ParticleSystem* system = GetParticleSystem()) system->Emit(system->main.maxParticles);
}

} // namespace Kel
