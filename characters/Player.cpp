#include "characters/Player.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "interaction/DetectHotspots.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

bool Player::IsActivePlayer() const {
    return KickStarter::player() == this;
}

void Player::RemoveFromScene() {
    if (EventManager* eventManager = KickStarter::eventManager()) eventManager->Call_OnPlayerRemove(this);
    Ostra::Destroy(&sceneObject());
}

Player* Player::SpawnFromTemplate(const std::shared_ptr<Ostra::Template>& playerTemplate, int ID) {
    if (!playerTemplate) return nullptr;
    Ostra::SceneObject* object = playerTemplate->Instantiate();
    if (object == nullptr) return nullptr;
    Player* player = object->GetComponent<Player>();
    if (player == nullptr) {
        KelDebug::LogWarning("Cannot spawn Player from template '" + playerTemplate->name() +
                             "' because it has no Player component.");
        Ostra::DestroyImmediate(object);
        return nullptr;
    }
    object->SetName(playerTemplate->name());
    player->ID = ID;
    if (ID < 0)
        KelDebug::Log("Spawned instance of Player '" + player->name() + "' into scene " +
                          object->scene().name() + ".",
                      player);
    else
        KelDebug::Log("Spawned instance of Player '" + player->name() + "'.", player);
    if (EventManager* eventManager = KickStarter::eventManager()) eventManager->Call_OnPlayerSpawn(player);
    return player;
}

Ostra::Transform* Player::FirstPersonCamera() const {
    return firstPersonCamera.Get();
}

void Player::SetFirstPersonCamera(Ostra::Transform* camera) {
    firstPersonCamera = camera;
}

} // namespace Kel
