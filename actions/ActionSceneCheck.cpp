/*
 * Compares the current or previous scene, of the game or of one player, with a configured name or
 * number. AssignValues first settles which player is meant, and CheckCondition then reads the
 * scene from the scene changer or the player's save record. It reads the form that saves use, name
 * or number, and converts to the other, so the test works whichever form was configured. Results
 * of the comparisons pass through Answer, which applies the equal or not-equal condition.
 */
#include "actions/ActionSceneCheck.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionScene.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSceneCheck, "ActionSceneCheck")

void ActionSceneCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    ActionFields::Enum(visitor, "chooseSceneBy", chooseSceneBy);
    ActionFields::Enum(visitor, "sceneToCheck", sceneToCheck);
    visitor.Field("chooseSceneByPlayerSwitching", chooseSceneByPlayerSwitching);
    visitor.Field("sceneNumberParameterID", sceneNumberParameterID);
    visitor.Field("sceneNumber", sceneNumber);
    visitor.Field("sceneNameParameterID", sceneNameParameterID);
    ActionFields::Text(visitor, "sceneName", sceneName);
    visitor.Field("playerID", playerID);
    visitor.Field("playerParameterID", playerParameterID);
    ActionFields::Enum(visitor, "intCondition", intCondition);
}

// The player goes into runtimePlayerID, leaving playerID as configured, whereas the scene fields
// are overwritten in place. Without settings, or with player switching not allowed, the ID is
// forced to -1 and the check falls back to the game's own scenes.
void ActionSceneCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    sceneNumber = AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
    sceneName = AssignString(parameters, sceneNameParameterID, sceneName);
    runtimePlayerID = AssignInteger(parameters, playerParameterID, playerID);
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->playerSwitching == PlayerSwitching::DoNotAllow) runtimePlayerID = -1;
}

bool ActionSceneCheck::CheckCondition() {
    const SceneChanger* changer = KickStarter::sceneChanger();
    SaveSystem* saves = KickStarter::saveSystem();
    // Returned without Answer, so the result is false for NotEqualTo as well.
    if (changer == nullptr) return false;
    const bool previous = sceneToCheck == SceneToCheck::Previous;
    const bool usePlayer = runtimePlayerID >= 0;
    // Existence is tested before the record is fetched, so an ID without data gives a null record
    // here.
    const PlayerData* record = usePlayer && saves != nullptr && saves->DoesPlayerDataExist(runtimePlayerID)
                                   ? saves->GetPlayerData(runtimePlayerID)
                                   : nullptr;
    // In this mode the player's scene is compared with the open scene, and the configured name and
    // number are ignored.
    const bool currentMain = usePlayer && chooseSceneByPlayerSwitching ==
                                              static_cast<int>(ChooseSceneByPlayerSwitching::CurrentMain);

    // An empty name for the previous scene asks whether there was none. In the game's first scene
    // the stored name is empty, so EqualTo answers true and NotEqualTo false. It has to come
    // before the general path, which warns and returns false when the previous name is empty.
    if (previous && chooseSceneBy == ChooseSceneBy::Name && sceneName.empty()) {
        if (!usePlayer) return Answer(changer->previousGlobalSceneName.empty());
        if (!currentMain && record != nullptr) return Answer(record->previousSceneName.empty());
    }

    // For a player, the separate mode field overrides chooseSceneBy if it holds one of the two
    // shared values; its default of -1 leaves chooseSceneBy in force.
    ChooseSceneBy by = chooseSceneBy;
    if (usePlayer && !currentMain &&
        (chooseSceneByPlayerSwitching == static_cast<int>(ChooseSceneBy::Number) ||
         chooseSceneByPlayerSwitching == static_cast<int>(ChooseSceneBy::Name)))
        by = static_cast<ChooseSceneBy>(chooseSceneByPlayerSwitching);
    if (usePlayer && record == nullptr)
        LogWarning("Could not find scene data for Player ID = " + std::to_string(playerID));

    std::string actualName;
    int actualNumber = 0;
    // Follows the form in which saves refer to scenes, not the form configured here. If saves use
    // names and the check asks for number 2, the stored name is read, turned into an index by
    // NameToIndex and compared with 2.
    if (SceneTarget::ByName()) {
        if (!usePlayer)
            actualName = previous ? changer->previousGlobalSceneName : SceneChanger::CurrentSceneName();
        else if (record != nullptr)
            actualName = previous ? record->previousSceneName : record->currentSceneName;
        // Tested before the conversion, as both sides are already in the same form.
        if (currentMain) return Answer(actualName == SceneChanger::CurrentSceneName());
        // No previous scene is recorded, so there is nothing to convert or compare. The false
        // bypasses Answer and therefore holds for NotEqualTo too.
        if (previous && actualName.empty()) {
            LogWarning("The Previous scene's name is currently empty - is this the game's first scene?");
            return false;
        }
        actualNumber = SceneChanger::NameToIndex(actualName);
    } else {
        if (!usePlayer)
            actualNumber = previous ? changer->previousGlobalSceneIndex : SceneChanger::CurrentSceneIndex();
        else if (record != nullptr)
            actualNumber = previous ? record->previousScene : record->currentScene;
        if (currentMain) return Answer(actualNumber == SceneChanger::CurrentSceneIndex());
        // Here -1 plays the part that the empty name plays above, and it must be caught before
        // IndexToName receives it.
        if (previous && actualNumber == -1) {
            LogWarning("The Previous scene's Build Index is currently " + std::to_string(actualNumber) +
                       " - is this the game's first scene?");
            return false;
        }
        actualName = SceneChanger::IndexToName(actualNumber);
    }
    // Tokens are replaced at the moment of the check, so the configured name can depend on values
    // that change during play. The actual scene name is compared as it stands.
    if (by == ChooseSceneBy::Name) return Answer(actualName == KelGame::ConvertTokens(sceneName));
    return Answer(actualNumber == sceneNumber);
}

// The player fields keep their defaults of -1, so the check concerns the game's scenes. An empty
// name with Previous tests for there being no previous scene.
std::shared_ptr<ActionSceneCheck> ActionSceneCheck::CreateNew(const std::string& sceneName,
                                                              SceneToCheck sceneToCheck) {
    auto action = Action::CreateNew<ActionSceneCheck>();
    action->chooseSceneBy = ChooseSceneBy::Name;
    action->sceneName = sceneName;
    action->sceneToCheck = sceneToCheck;
    return action;
}

// Sets the mode explicitly, though Number is also the default; the name stays empty and plays no
// part.
std::shared_ptr<ActionSceneCheck> ActionSceneCheck::CreateNew(int sceneNumber, SceneToCheck sceneToCheck) {
    auto action = Action::CreateNew<ActionSceneCheck>();
    action->chooseSceneBy = ChooseSceneBy::Number;
    action->sceneNumber = sceneNumber;
    action->sceneToCheck = sceneToCheck;
    return action;
}

} // namespace Kel
