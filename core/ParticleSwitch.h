#pragma once

#include "platform/Component.h"

namespace Ostra {
class ParticleSystem;
}

namespace Kel {

// Plays, stops, pauses and bursts the particle system on its own object.
class ParticleSwitch : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ParticleSwitch"; }

    void Awake() override;

    // Plays it, or stops its emission and lets the particles live out (children included).
    void Switch(bool turnOn);
    void TurnOn() { Switch(true); }
    void TurnOff() { Switch(false); }
    void Pause();
    // Emits the system's maximum particle count at once.
    void Interact();

    bool enableOnStart = false;

private:
    // Looked up on each use until one is found; warns while there is none.
    Ostra::ParticleSystem* GetParticleSystem();

    Ostra::Ref<Ostra::ParticleSystem> _particleSystem;
};

} // namespace Kel
