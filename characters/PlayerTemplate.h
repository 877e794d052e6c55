#pragma once

#include <memory>

namespace Ostra {
class Template;
}

namespace Kel {

class Player;

// One entry of the settings' player list.
class PlayerTemplate {
public:
    // The template whose root carries the player's component.
    std::shared_ptr<Ostra::Template> playerOb;
    int ID = 0;
    bool isDefault = false;

    // The live player with this entry's ID, else one spawned from the template; none without a
    // template. With makeActivePlayer it becomes the current player.
    Player* SpawnInScene(bool makeActivePlayer);
};

} // namespace Kel
