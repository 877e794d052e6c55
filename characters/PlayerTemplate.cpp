#include "characters/PlayerTemplate.h"

#include "characters/Player.h"
#include "core/KickStarter.h"
#include "platform/SceneObject.h"

namespace Kel {

Player* PlayerTemplate::SpawnInScene(bool makeActivePlayer) {
    if (!playerOb) return nullptr;
    Player* player = nullptr;
    for (Player* candidate : Ostra::FindObjectsOfType<Player>())
        if (candidate->ID == ID) {
            player = candidate;
            break;
        }
    if (player == nullptr) player = Player::SpawnFromTemplate(playerOb, ID);
    if (player != nullptr && makeActivePlayer) KickStarter::SetPlayer(player);
    return player;
}

} // namespace Kel
