/*
 * Declares a component that shows and hides the menu objects it refers to and moves between
 * scenes. It keeps no pause or progress field: the pause lives in the engine's time scale and
 * progress in the saved preferences.
 */
#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Object.h"

// The ball kit's menus, pause, level loading and sound toggle; the operations are button bindings.
class GameMenus : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "GameMenus"; }

    void Start() override;
    bool OnMessage(std::string_view name, const std::any& arg) override;

    void ShowMainMenu();
    void ShowLevelSelectMenu();
    void SoundOnOff();
    void LoadLevel();
    void NextLevel();
    void ExitToMainMenu();
    // Delays ShowLevelCompleteDialog by the given time.
    void LevelCompleted(float timer);
    void ShowLevelCompleteDialog();
    void ShowPauseMenu();
    void HidePauseMenu();
    void Reply();
    void Exit();

    Ostra::Ref<Ostra::SceneObject> LevelCompletedDialog;
    Ostra::Ref<Ostra::SceneObject> PauseButton;
    Ostra::Ref<Ostra::SceneObject> PauseMenu;
    // Replaced in Start when the scene has an object named "buttonClickSound".
    Ostra::Ref<Ostra::AudioSource> buttonClickSound;
    Ostra::Ref<Ostra::SceneObject> MainMenu;
    Ostra::Ref<Ostra::SceneObject> LevelSelectMenu;
    Ostra::Ref<Ostra::SceneObject> SoundOffImage;

private:
    void PlayClick() const;
};
