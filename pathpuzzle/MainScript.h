#pragma once

#include "platform/Component.h"

#include <functional>
#include <string>

namespace Zarnet_Varrows {

class WinPanel;

// The game screen: starts a level, refreshes its labels, retries, records a win and returns to
// the level menu. It sits on the parent of the panel "all_game".
class MainScript : public Ostra::ScriptBehaviour {
public:
    void Start() override;

    void RefreshView();
    void Init();
    void OnRetryClick();
    void GameWin();
    // "btnMain" fades to the main menu, "btnMenu" to the level menu.
    void ButtonHandler(const Ostra::SceneObject& control);
    void FadeIn(const std::string& sceneName);
    void FadeOut();
    void LoadMainScene();
    void LoadLevelScene();

    // The adventure's in-scene action lists; the action-list engine fills them in.
    std::function<void()> actionListLevelComplete;
    std::function<void()> actionListRefresh;

    float moveX = 0.0f;
    Ostra::Ref<Ostra::SceneObject> all_level;
    Ostra::Ref<Ostra::SceneObject> all_game;
    Ostra::Ref<Ostra::SceneObject> panelWin;
    Ostra::Ref<WinPanel> winpanel;
    Ostra::Ref<Ostra::SceneObject> mask;
};

} // namespace Zarnet_Varrows
