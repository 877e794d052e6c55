#pragma once

namespace Kel {

// The save record of one player.
class PlayerData {
public:
    int playerID = 0;
};

} // namespace Kel
