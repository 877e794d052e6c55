/*
 * Answers whether the player's sprite has a rightward part in its direction, reading the direction
 * afresh on each check and keeping the number in the action.
 */
#include "game/ActionCheckPlayerDir.h"

#include "characters/Player.h"
#include "core/KickStarter.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCheckPlayerDir, "ActionCheckPlayerDir")

ActionCheckPlayerDir::ActionCheckPlayerDir() {
    category = ActionCategory::Custom;
    title = "Player Direction DX";
    description = "Checks if Player looks right";
    isDisplayed = true;
}

bool ActionCheckPlayerDir::CheckCondition() {
    const Player* player = KickStarter::player();
    if (player == nullptr) {
        LogWarning("There is no player to check the direction of.");
        // Without a player the answer is "not right", and currentDirection keeps its earlier
        // number.
        return false;
    }
    // Sprite direction numbers: D 0, L 1, R 2, U 3, DL 4, DR 5, UL 6, UR 7.
    currentDirection = player->GetSpriteDirectionInt();
    // Straight up (3) and down (0) fail just as the left-hand directions do.
    return currentDirection == 2 || currentDirection == 5 || currentDirection == 7;
}

} // namespace Kel
