#pragma once

#include <string>

namespace Kel {

// The main record of a save: the parts filled by the state handler.
struct MainData {
    bool cursorIsOff = false;
    bool inputIsOff = false;
    bool interactionIsOff = false;
    bool menuIsOff = false;
    bool movementIsOff = false;
    bool cameraIsOff = false;
    bool triggerIsOff = false;
    bool playerIsOff = false;
    int selectedInventoryID = -1;
    bool isGivingItem = false;
    std::string globalObjectivesData;
    std::string runtimeVariablesData;
    std::string customTokenData;
    // The speak-once lines already spoken, by ID.
    std::string spokenLinesData;
    // The menus' locks, visibility, element visibility and journal pages.
    std::string menuLockData;
    std::string menuVisibilityData;
    std::string menuElementVisibilityData;
    std::string menuJournalData;
};

} // namespace Kel
