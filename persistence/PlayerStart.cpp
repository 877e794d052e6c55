#include "persistence/PlayerStart.h"

#include "characters/Player.h"
#include "core/KickStarter.h"
#include "platform/Transform.h"

namespace Kel {

bool PlayerStart::MatchesPreviousScene(int) const {
    return false;
}

void PlayerStart::PlacePlayerAt() {
    Player* player = KickStarter::player();
    if (player == nullptr) return;
    player->transform().SetPosition(transform().position());
    player->transform().SetRotation(transform().rotation());
}

} // namespace Kel
