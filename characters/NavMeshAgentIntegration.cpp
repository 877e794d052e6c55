/*
 * Keeps a navigation agent in step with the character on the same object: each Update passes on
 * the character's target and pace, and SetMotionControl sets how much movement the character still
 * handles itself. With disableDuringGameplay the agent works only in cutscenes and the character
 * moves itself the rest of the time. The component references are found in Awake, which the other
 * methods rely on.
 */
#include "characters/NavMeshAgentIntegration.h"

#include "characters/Char.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "platform/NavMesh.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

namespace Kel {

void NavMeshAgentIntegration::Awake() {
    navMeshAgent = GetComponent<Ostra::NavMeshAgent>();
    _char = GetComponent<Char>();
    // Taken before Update starts overwriting the agent's speed; it is the base for both paces. A
    // speed of 3.5 with a runSpeedFactor of 2 runs at 7.
    if (Ostra::NavMeshAgent* agent = navMeshAgent.Get()) originalSpeed = agent->speed;
}

void NavMeshAgentIntegration::Start() {
    Char* character = _char.Get();
    if (character == nullptr) {
        KelDebug::LogWarning("A 'Player' or 'NPC' component must be attached to " + sceneObject().name() +
                                 " for the NavMeshAgentIntegration script to work.",
                             &sceneObject());
        return;
    }
    SetMotionControl();
    const auto settings = KickStarter::settingsManager();
    // A player who is not steered by point and click needs the agent only in cutscenes.
    if (character->IsPlayer() && settings && settings->movementMethod != MovementMethod::PointAndClick)
        disableDuringGameplay = true;
    SceneSettings* scene = KickStarter::sceneSettings();
    if (scene != nullptr && scene->navigationMethod != Kel_NavigationMethod::OstraNavigation)
        KelDebug::LogWarning(
            "For the NavMeshAgentIntegration script to work, your scene's pathfinding method "
            "must be set to 'Ostra Navigation'");
}

void NavMeshAgentIntegration::SetMotionControl() {
    if (Char* character = _char.Get())
        character->motionControl = useKelForTurning ? MotionControl::JustTurning : MotionControl::Manual;
}

void NavMeshAgentIntegration::Update() {
    Char* character = _char.Get();
    Ostra::NavMeshAgent* agent = navMeshAgent.Get();
    if (disableDuringGameplay) {
        StateHandler* handler = KickStarter::stateHandler();
        // A missing state handler counts as gameplay, so the agent stays off.
        if (handler == nullptr || handler->gameState() != GameState::Cutscene) {
            if (agent != nullptr) agent->SetEnabled(false);
            if (character != nullptr) character->motionControl = MotionControl::Automatic;
            return;
        }
        if (agent != nullptr) agent->SetEnabled(true);
    }
    SetMotionControl();
    if (character == nullptr || character->IsTurningBeforeWalking()) return;

    // When the character is neither on a route nor idle, the last target is kept and the agent
    // carries on towards it.
    if (character->IsPathActive() || character->charState == CharState::Idle)
        targetPosition = character->GetTargetPosition(false);
    if (agent == nullptr) return;
    // Slows to a walk for the final stretch only; nodes it will pass through do not end the run.
    if (character->isRunning &&
        Ostra::Vector3::Distance(transform().position(), targetPosition) < agent->stoppingDistance &&
        character->WillStopAtNextNode())
        character->isRunning = false;

    if (useKelForSpeedValues)
        agent->speed = character->isRunning ? character->runSpeedScale : character->walkSpeedScale;
    else
        agent->speed = character->isRunning ? originalSpeed * runSpeedFactor : originalSpeed;
    if (agent->isOnNavMesh()) agent->SetDestination(targetPosition);
}

bool NavMeshAgentIntegration::OnMessage(std::string_view name, const std::any& arg) {
    if (name != "OnTeleport") return ScriptBehaviour::OnMessage(name, arg);
    OnTeleport();
    return true;
}

void NavMeshAgentIntegration::OnTeleport() {
    // Refreshed along with the warp, or a later Update could send the agent back to the old
    // target.
    if (Char* character = _char.Get()) targetPosition = character->GetTargetPosition(false);
    if (Ostra::NavMeshAgent* agent = navMeshAgent.Get()) agent->Warp(transform().position());
}

} // namespace Kel
