#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

namespace Ostra {
class NavMeshAgent;
}

namespace Kel {

class Char;

// Hands a character's movement to the engine's navigation agent on the same object: the agent
// walks to wherever the character's route leads, the character (by default) still turns itself.
class NavMeshAgentIntegration : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.NavMeshAgentIntegration"; }

    void Awake() override;
    void Start() override;
    void Update() override;
    bool OnMessage(std::string_view name, const std::any& arg) override;

    // JustTurning while the character turns itself, else Manual.
    void SetMotionControl();
    // The character was teleported: the agent jumps there too.
    void OnTeleport();

    bool useKelForSpeedValues = false;
    float runSpeedFactor = 2.0f;
    bool useKelForTurning = true;
    bool disableDuringGameplay = false;

private:
    float originalSpeed = 0.0f;
    Ostra::Ref<Ostra::NavMeshAgent> navMeshAgent;
    Ostra::Ref<Char> _char;
    Ostra::Vector3 targetPosition;
};

} // namespace Kel
