/*
 * Ends or restarts play in the way picked by endGameType, in a single call of Run that asks for no
 * pause. Restarting takes the most work: the action may name its scene by name or by number, while
 * the settings decide which of the two the restart uses, so Run converts when they differ. Each
 * factory sets just the fields that its own kind of ending reads.
 */
#include "actions/ActionEndGame.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/Application.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionEndGame, "ActionEndGame")

void ActionEndGame::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "endGameType", endGameType);
    ActionFields::Enum(visitor, "chooseSceneBy", chooseSceneBy);
    visitor.Field("sceneNumber", sceneNumber);
    ActionFields::Text(visitor, "sceneName", sceneName);
    visitor.Field("resetMenus", resetMenus);
}

float ActionEndGame::Run() {
    switch (endGameType) {
    case Kel_EndGameType::QuitGame:
        Ostra::Application::Quit();
        break;
    case Kel_EndGameType::LoadAutosave:
        SaveSystem::LoadAutoSave();
        break;
    case Kel_EndGameType::ResetScene:
        if (SceneChanger* changer = KickStarter::sceneChanger()) changer->ResetCurrentScene();
        break;
    case Kel_EndGameType::RestartGame: {
        const auto settings = KickStarter::settingsManager();
        // Without a settings manager the number branch is used. With Name in the settings and
        // sceneNumber 2 chosen by number, the restart gets the result of IndexToName(2).
        if (settings && settings->referenceScenesInSave == ChooseSceneBy::Name) {
            const std::string name =
                chooseSceneBy == ChooseSceneBy::Name ? sceneName : SceneChanger::IndexToName(sceneNumber);
            // The break leaves the switch, so the game is not restarted and Run still returns 0.
            if (name.empty()) {
                LogWarning("Cannot restart the game - no scene to open.");
                break;
            }
            KickStarter::RestartGame(resetMenus, name);
        } else {
            const int number =
                chooseSceneBy == ChooseSceneBy::Name ? SceneChanger::NameToIndex(sceneName) : sceneNumber;
            // Zero is a valid scene number; -1, whether stored or looked up, ends in the warning.
            if (number < 0) {
                LogWarning("Cannot restart the game - no scene to open.");
                break;
            }
            KickStarter::RestartGame(resetMenus, number);
        }
        break;
    }
    }
    return 0.0f;
}

std::shared_ptr<ActionEndGame> ActionEndGame::CreateNew_QuitGame() {
    // QuitGame is the default endGameType, so no field needs setting.
    return Action::CreateNew<ActionEndGame>();
}

std::shared_ptr<ActionEndGame> ActionEndGame::CreateNew_ResetScene() {
    auto action = Action::CreateNew<ActionEndGame>();
    action->endGameType = Kel_EndGameType::ResetScene;
    return action;
}

std::shared_ptr<ActionEndGame> ActionEndGame::CreateNew_LoadAutosave() {
    auto action = Action::CreateNew<ActionEndGame>();
    action->endGameType = Kel_EndGameType::LoadAutosave;
    return action;
}

std::shared_ptr<ActionEndGame> ActionEndGame::CreateNew_RestartGame(int newSceneBuildIndex, bool resetMenus) {
    auto action = Action::CreateNew<ActionEndGame>();
    action->endGameType = Kel_EndGameType::RestartGame;
    action->chooseSceneBy = ChooseSceneBy::Number;
    action->sceneNumber = newSceneBuildIndex;
    action->resetMenus = resetMenus;
    return action;
}

} // namespace Kel
