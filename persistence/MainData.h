#pragma once

#include "persistence/SaveText.h"
#include "persistence/ScriptData.h"
#include "platform/Serializable.h"

#include <string>
#include <vector>

namespace Kel {

// The global part of a save: what the persistent components write into it, in the order a save
// fills them. A new record holds zeros, false and empty texts and lists.
struct MainData : Ostra::Record {
    static constexpr std::string_view recordClassName = "Kel.MainData";

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    int currentPlayerID = 0;
    float timeScale = 0.0f;
    int previousSceneIndex = 0;
    std::string previousSceneName;
    // Global variables, options-linked ones excluded, and custom tokens.
    std::string runtimeVariablesData;
    std::string customTokenData;
    // The menus' locks, visibility, element visibility and journal pages.
    std::string menuLockData;
    std::string menuVisibilityData;
    std::string menuElementVisibilityData;
    std::string menuJournalData;
    int activeArrows = 0;
    int activeConversation = 0;
    int selectedInventoryID = 0;
    bool isGivingItem = false;
    bool cursorIsOff = false;
    bool inputIsOff = false;
    bool interactionIsOff = false;
    bool menuIsOff = false;
    bool movementIsOff = false;
    bool cameraIsOff = false;
    bool triggerIsOff = false;
    bool playerIsOff = false;
    bool canKeyboardControlMenusDuringGameplay = false;
    int toggleCursorState = 0;
    std::string musicQueueData;
    std::string lastMusicQueueData;
    int musicTimeSamples = 0;
    int lastMusicTimeSamples = 0;
    std::string oldMusicTimeSamples;
    std::string ambienceQueueData;
    std::string lastAmbienceQueueData;
    int ambienceTimeSamples = 0;
    int lastAmbienceTimeSamples = 0;
    std::string oldAmbienceTimeSamples;
    int movementMethod = 0;
    std::string activeAssetLists;
    std::string activeInputsData;
    std::string spokenLinesData;
    std::string globalObjectivesData;
    // Remembered components on persistent objects other than players.
    std::vector<ScriptData> persistentScriptData;

private:
    FieldScratch scratch;
};

} // namespace Kel
