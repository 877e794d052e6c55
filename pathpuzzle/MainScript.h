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

// Fades a full-screen image to black and back, on a value tween.
namespace Fade {
// Ignored while the mask is showing; otherwise darkens it over a second, then loads the scene.
void ToScene(Ostra::SceneObject* mask, const std::string& sceneName, bool realTime);
// Shows the mask black and clears it over a second, then hides it.
void FromBlack(Ostra::SceneObject* mask, bool realTime);
} // namespace Fade

// The width of the rectangle of a panel's parent, or 0 without one.
float ParentWidth(const Ostra::SceneObject& panel);

} // namespace Zarnet_Varrows
