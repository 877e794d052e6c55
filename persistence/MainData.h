#pragma once

#include "persistence/ScriptData.h"
#include "platform/Serializable.h"

#include <string>
#include <vector>

namespace Kel {

// The global part of a save: what the persistent components write into it, in the order a save
// fills them. A new record holds zeros and false, and no texts or lists.
struct MainData : Ostra::Record {
    static constexpr std::string_view recordClassName = "Kel.MainData";

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    int currentPlayerID = 0;
    float timeScale = 0.0f;
    int previousSceneIndex = 0;
    Ostra::NullableString previousSceneName;
    // Global variables, options-linked ones excluded, and custom tokens.
    Ostra::NullableString runtimeVariablesData;
    Ostra::NullableString customTokenData;
    // The menus' locks, visibility, element visibility and journal pages.
    Ostra::NullableString menuLockData;
    Ostra::NullableString menuVisibilityData;
    Ostra::NullableString menuElementVisibilityData;
    Ostra::NullableString menuJournalData;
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
    Ostra::NullableString musicQueueData;
    Ostra::NullableString lastMusicQueueData;
    int musicTimeSamples = 0;
    int lastMusicTimeSamples = 0;
    Ostra::NullableString oldMusicTimeSamples;
    Ostra::NullableString ambienceQueueData;
    Ostra::NullableString lastAmbienceQueueData;
    int ambienceTimeSamples = 0;
    int lastAmbienceTimeSamples = 0;
    Ostra::NullableString oldAmbienceTimeSamples;
    int movementMethod = 0;
    Ostra::NullableString activeAssetLists;
    Ostra::NullableString activeInputsData;
    Ostra::NullableString spokenLinesData;
    Ostra::NullableString globalObjectivesData;
    // Remembered components on persistent objects other than players.
    Ostra::NullableList<ScriptData> persistentScriptData;
};

} // namespace Kel
