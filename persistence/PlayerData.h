#pragma once

#include <string>

namespace Kel {

// The save record of one player.
class PlayerData {
public:
    int playerID = 0;
    // The player's items, as the slot-list text.
    std::string inventoryData;
    int activeDocumentID = -1;
    std::string collectedDocumentData;
    std::string lastOpenDocumentPagesData;
    std::string playerObjectivesData;
    // The standard animations, as the player's animation engine names them.
    std::string playerIdleAnim;
    std::string playerWalkAnim;
    std::string playerRunAnim;
    std::string playerTalkAnim;
};

} // namespace Kel
