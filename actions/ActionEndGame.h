/*
 * Declares the action that ends a game, with one set of fields shared by its kinds of ending; the
 * scene and menu fields matter for a restart alone.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/SettingsManager.h"

namespace Kel {

// Explicit values keep each number the same if the enumerators are reordered.
enum class Kel_EndGameType { QuitGame = 0, LoadAutosave = 1, ResetScene = 2, RestartGame = 3 };

// Quits, loads the autosave, resets the scene or restarts the game.
class ActionEndGame : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionEndGame"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionEndGame>(*this); }
    ActionCategory Category() const override { return ActionCategory::Engine; }
    std::string Title() const override { return "End game"; }
    std::string Description() const override {
        return "Ends the current game, either by loading an autosave, restarting or quitting the game "
               "executable.";
    }
    int NumSockets() const override { return 0; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;

    static std::shared_ptr<ActionEndGame> CreateNew_QuitGame();
    static std::shared_ptr<ActionEndGame> CreateNew_ResetScene();
    static std::shared_ptr<ActionEndGame> CreateNew_LoadAutosave();
    static std::shared_ptr<ActionEndGame> CreateNew_RestartGame(int newSceneBuildIndex,
                                                                bool resetMenus = true);

    Kel_EndGameType endGameType = Kel_EndGameType::QuitGame;
    // Tells whether sceneName or sceneNumber is the source for a restart; the other one is
    // ignored.
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    int sceneNumber = 0;
    std::string sceneName;
    // False by default here but true by default in CreateNew_RestartGame, so a restart built in
    // code resets the menus unless told otherwise.
    bool resetMenus = false;
};

} // namespace Kel
