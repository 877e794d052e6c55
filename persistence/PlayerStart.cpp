#include "persistence/PlayerStart.h"

#include "cameras/_Camera.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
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

float PlayerStart::ForwardAngle() const {
    const Ostra::Vector3 euler = transform().eulerAngles();
    return SceneSettings::IsOstra2D() ? -euler.z : euler.y;
}

} // namespace Kel
