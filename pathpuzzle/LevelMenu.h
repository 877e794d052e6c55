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

    // The page strip, used only when the scene gives pages: a page further right or left, back
    // to the current page, to the page named by a dot's parent ("page" + number).
    void GoRight();
    void GoLeft();
    void ReturnPage();
    void ClickDot(const Ostra::SceneObject& tdot);
    // When a page move ends: the strip may move again, and the dots show the page.
    void Dotclicked();
    void SetpageDot();
    // Drags the strip along with a finger.
    void Move(float dis);
    // A drag of the strip has ended: a page further when it went far enough, else back.
    void SwipeEnded();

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
    int page = 0;
    int pages = 1; // the last page index
    std::vector<Ostra::Ref<Ostra::SceneObject>> gContainer;
    std::vector<Ostra::Ref<Ostra::SceneObject>> pageDots;
    Ostra::Ref<Ostra::SceneObject> mask;
    std::vector<Ostra::Ref<Ostra::SceneObject>> buttonArray;
    bool enableLock = true;
    bool canmove = true;
    // Where the scene lays the level buttons out: rows of this many, this far apart, from the
    // top left of their parent. With pages, each page holds `buttonsPerPage` buttons, laid out
    // as far right of the first page's as their page is of the first page.
    int buttonColumns = 10;
    Ostra::Vector2 buttonSpacing{80.0f, 80.0f};
    int buttonsPerPage = 0;
    // How far a drag must take the strip to turn the page.
    float swipeDistance = 150.0f;

private:
    void SlideToGame(float levelTargetX);
    // The strip that holds the pages; none without pages.
    Ostra::Transform* Strip() const;
    int LastPage() const;
    // How far right of the first page's the page of a button lies.
    float PageOffset(int button) const;
    // Slides the strip to show page `p` when it may move and the page exists.
    bool TurnTo(int p);
};

} // namespace Zarnet_Varrows
