#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

#include <memory>
#include <vector>

namespace Ostra {
class Template;
}

namespace Zarnet_Varrows {

// The level-select screen: a difficulty chooser and a grid of numbered level buttons showing
// which levels are solved and, with locks on, which are playable. Sits on the parent of
// "all_level".
class LevelMenu : public Ostra::ScriptBehaviour {
public:
    // Label sizes of the level buttons: numbers of one or two digits, and longer ones.
    static constexpr int shortLabelSize = 33;
    static constexpr int longLabelSize = 25;

    void OnEnable() override;
    void Start() override;

    void InitLevels();
    void InitView();
    void RefreshView();
    void RefreshLevel();
    void SelectDifficulty(const Ostra::SceneObject& button);
    void ChooseDiff();
    void ClickLevel(Ostra::SceneObject& button);
    void ContinueLevel();
    void BackMain();
    void LoadGameScene();
    void LoadMainScene();
    void FadeIn(const std::string& sceneName);
    void FadeOut();

    Ostra::Ref<Ostra::SceneObject> mainContainer;
    Ostra::Ref<Ostra::Transform> btnParent;
    float moveX = 0.0f;
    float moveY = 0.0f;
    Ostra::Ref<Ostra::SceneObject> all_mainMenu;
    Ostra::Ref<Ostra::SceneObject> all_level;
    Ostra::Ref<Ostra::SceneObject> all_game;
    Ostra::Ref<Ostra::SceneObject> difficultPanel;
    Ostra::Vector3 middlestart;
    std::shared_ptr<Ostra::Template> levelButton;
    Ostra::Ref<Ostra::SceneObject> mask;
    std::vector<Ostra::Ref<Ostra::SceneObject>> buttonArray;
    bool enableLock = true;
    // Where the scene lays the level buttons out: rows of this many, this far apart, from the
    // top left of their parent.
    int buttonColumns = 10;
    Ostra::Vector2 buttonSpacing{80.0f, 80.0f};

private:
    void SlideToGame(float levelTargetX);
};

} // namespace Zarnet_Varrows
