#include "pathpuzzle/MainScript.h"

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/GameManager.h"
#include "pathpuzzle/LevelMenu.h"
#include "pathpuzzle/Localization.h"
#include "pathpuzzle/Tween.h"
#include "pathpuzzle/Varrow.h"
#include "pathpuzzle/Views.h"
#include "pathpuzzle/WinPanel.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Zarnet_Varrows {

float ParentWidth(const Ostra::SceneObject& panel) {
    const Ostra::Transform* parent = panel.transform().parent();
    const RectView* rect = parent != nullptr ? parent->sceneObject().GetComponent<RectView>() : nullptr;
    return rect != nullptr ? rect->width : 0.0f;
}

namespace Fade {

void ToScene(Ostra::SceneObject* mask, const std::string& sceneName, bool realTime) {
    if (mask == nullptr || mask->activeSelf()) return;
    mask->SetActive(true);
    SpriteView* image = mask->GetComponent<SpriteView>();
    if (image != nullptr) image->color = {0.0f, 0.0f, 0.0f, 0.0f};
    Tween::Value(*mask, 0.0f, 1.0f, 1.0f,
                 [image](float alpha) {
                     if (image != nullptr) image->color = {0.0f, 0.0f, 0.0f, alpha};
                 },
                 {0.0f, Ease::Linear, realTime, [sceneName] { Ostra::SceneManager::LoadScene(sceneName); }});
}

void FromBlack(Ostra::SceneObject* mask, bool realTime) {
    if (mask == nullptr) return;
    mask->SetActive(true);
    SpriteView* image = mask->GetComponent<SpriteView>();
    if (image != nullptr) image->color = Ostra::Color::black();
    Ostra::Ref<Ostra::SceneObject> target = mask;
    Tween::Value(*mask, 1.0f, 0.0f, 1.0f,
                 [image](float alpha) {
                     if (image != nullptr) image->color = {0.0f, 0.0f, 0.0f, alpha};
                 },
                 {0.0f, Ease::Linear, realTime, [target] {
                      if (target) target->SetActive(false);
                  }});
}

} // namespace Fade

void MainScript::Start() {
    RefreshView();
    GameData::GetInstance().main = this;
    all_game = Ostra::SceneObject::Find("all_game");
    all_level = Ostra::SceneObject::Find("all_level");
    if (all_game) moveX = ParentWidth(*all_game);
    if (all_level && all_game) {
        const Ostra::Vector3 p = all_game->transform().localPosition();
        all_game->transform().SetLocalPosition({moveX, p.y, 0.0f});
    } else {
        // Opened on its own: the board is built at once.
        Init();
    }
}

void MainScript::RefreshView() {
    if (actionListRefresh) actionListRefresh();
    SetTextOf("lb_level", std::to_string(GameData::GetInstance().cLevel + 1));
    if (Ostra::SceneObject::Find("lb_ins") != nullptr) SetTextOf("lb_ins", Localization::Get("lb_ins"));
}

void MainScript::Init() {
    if (Ostra::SceneObject* board = Ostra::SceneObject::Find("varrow"))
        if (Varrow* varrow = board->GetComponent<Varrow>()) varrow->Init();
    RefreshView();
}

void MainScript::OnRetryClick() {
    GameData& data = GameData::GetInstance();
    if (data.isLock) return;
    GameManager::GetInstance().PlaySfx("click");
    data.tipUsed = 0;
    if (Ostra::SceneObject* board = Ostra::SceneObject::Find("varrow"))
        if (Varrow* varrow = board->GetComponent<Varrow>()) varrow->Init();
}

void MainScript::GameWin() {
    GameData& data = GameData::GetInstance();
    data.isWin = true;
    if (panelWin) {
        panelWin->SetActive(true);
        if (actionListLevelComplete) actionListLevelComplete();
        winpanel = panelWin->GetComponent<WinPanel>();
        if (winpanel) winpanel->ShowHidePanel();
    }
    const auto d = static_cast<std::size_t>(data.difficulty);
    if (data.cLevel >= 0 && data.cLevel < static_cast<int>(data.levelStates[d].size()))
        data.levelStates[d][static_cast<std::size_t>(data.cLevel)] = 1;
    Ostra::Prefs::SetInt(GameData::LevelKey(data.difficulty, data.cLevel), 1);
    if (data.cLevel >= data.levelPass[d]) {
        data.levelPass[d] = data.cLevel + 1;
        Ostra::Prefs::SetInt(GameData::LevelPassedKey(data.difficulty), data.levelPass[d]);
    }
    data.bestScore = data.CountSolved();
}

void MainScript::ButtonHandler(const Ostra::SceneObject& control) {
    GameManager::GetInstance().PlaySfx("click");
    if (control.name() == "btnMain")
        FadeIn("MainMenu");
    else if (control.name() == "btnMenu")
        FadeIn("LevelMenu");
}

void MainScript::FadeIn(const std::string& sceneName) { Fade::ToScene(mask.Get(), sceneName, false); }

void MainScript::FadeOut() { Fade::FromBlack(mask.Get(), false); }

void MainScript::LoadMainScene() {
    if (Ostra::SceneObject* particle = Ostra::SceneObject::Find("particle")) particle->SetActive(false);
}

void MainScript::LoadLevelScene() {
    GameData& data = GameData::GetInstance();
    if (data.isLock) return;
    data.Init();
    data.tipUsed = 0;
    GameManager::GetInstance().PlaySfx("click");
    all_level = Ostra::SceneObject::Find("all_level");
    all_game = Ostra::SceneObject::Find("all_game");
    if (!all_level || !all_game) return;
    data.isLock = true;
    const Ostra::Vector3 gamePos = all_game->transform().localPosition();
    const Ostra::Vector3 levelPos = all_level->transform().localPosition();
    const Ostra::Vector3 gameTarget{moveX, gamePos.y, 0.0f};
    const Ostra::Vector3 levelTarget{0.0f, levelPos.y, 0.0f};
    if (Ostra::Transform* parent = all_level->transform().parent())
        if (LevelMenu* menu = parent->sceneObject().GetComponent<LevelMenu>()) menu->RefreshView();
    Ostra::Ref<Ostra::SceneObject> level = all_level;
    Ostra::Ref<Ostra::SceneObject> game = all_game;
    Tween::MoveLocal(all_level->transform(), levelTarget, 1.0f,
                     {0.4f, Ease::OutBounce, false, [level, game, levelTarget, gameTarget] {
                          if (level) level->transform().SetLocalPosition(levelTarget);
                          if (game) game->transform().SetLocalPosition(gameTarget);
                      }});
    Tween::MoveLocal(all_game->transform(), gameTarget, 1.0f,
                     {0.4f, Ease::OutBounce, false, [] { GameData::GetInstance().isLock = false; }});
    if (Ostra::SceneObject* board = Ostra::SceneObject::Find("varrow")) board->SendMessage("clear");
}

} // namespace Zarnet_Varrows
