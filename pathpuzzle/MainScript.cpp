/*
 * Runs the game screen, which shares its space with the level chooser: the two panels slide
 * sideways by one parent width, kept in moveX. Start parks the board panel off to the side, or
 * builds the board at once when either panel is absent. LoadLevelScene brings the chooser back and
 * holds GameData's isLock during the slide, which also blocks retry. GameWin is reached from
 * TouchDots::CheckWin and stores the progress.
 */
#include "pathpuzzle/MainScript.h"

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/GameManager.h"
#include "pathpuzzle/LevelMenu.h"
#include "pathpuzzle/Localization.h"
#include "pathpuzzle/Panels.h"
#include "pathpuzzle/Varrow.h"
#include "pathpuzzle/WinPanel.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace Zarnet_Varrows {

void MainScript::Start() {
    RefreshView();
    GameData::GetInstance().main = this;
    all_game = Ostra::SceneObject::Find("all_game");
    all_level = Ostra::SceneObject::Find("all_level");
    // With a parent 720 wide, moveX is 720 and the panel waits at x = 720, just outside its
    // parent. Without all_game, moveX stays 0.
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
    // Calling an empty std::function throws, so the list is run only when one has been set.
    if (actionListRefresh) actionListRefresh();
    // cLevel counts from 0, so level 0 is shown as 1.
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
    // TipPanel::ShowTip lays the colours 1 to tipUsed + 1, so a retried level has to begin its
    // hints at the first colour again. The stock of hints, tipRemain, is not refunded.
    data.tipUsed = 0;
    if (Ostra::SceneObject* board = Ostra::SceneObject::Find("varrow"))
        if (Varrow* varrow = board->GetComponent<Varrow>()) varrow->Init();
}

void MainScript::GameWin() {
    GameData& data = GameData::GetInstance();
    data.isWin = true;
    // The panel is optional: without it the win is still recorded below.
    if (panelWin) {
        panelWin->SetActive(true);
        if (actionListLevelComplete) actionListLevelComplete();
        winpanel = panelWin->GetComponent<WinPanel>();
        if (winpanel) winpanel->ShowHidePanel();
    }
    const auto d = static_cast<std::size_t>(data.difficulty);
    // The range test covers the in-memory list only; the saved flag below is written for whatever
    // cLevel holds.
    if (data.cLevel >= 0 && data.cLevel < static_cast<int>(data.levelStates[d].size()))
        data.levelStates[d][static_cast<std::size_t>(data.cLevel)] = 1;
    Ostra::Prefs::SetInt(GameData::LevelKey(data.difficulty, data.cLevel), 1);
    // levelPass only grows. Winning level 4 with levelPass at 4 raises it to 5, while replaying
    // level 2 leaves it alone.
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

void MainScript::FadeIn(const std::string& sceneName) {
    Fade::ToScene(mask.Get(), sceneName, false);
}

void MainScript::FadeOut() {
    Fade::FromBlack(mask.Get(), false);
}

// Loads no scene; it just hides the object "particle" if there is one.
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
    // Taken after the early returns, so a missing panel cannot leave the lock set with no tween to
    // release it.
    data.isLock = true;
    const Ostra::Vector3 gamePos = all_game->transform().localPosition();
    const Ostra::Vector3 levelPos = all_level->transform().localPosition();
    const Ostra::Vector3 gameTarget{moveX, gamePos.y, 0.0f};
    const Ostra::Vector3 levelTarget{0.0f, levelPos.y, 0.0f};
    if (LevelMenu* menu = ControllerOfPanel<LevelMenu>("all_level")) menu->RefreshView();
    // The callback runs after this method has returned, so it captures its own references and
    // tests them before use.
    Ostra::Ref<Ostra::SceneObject> level = all_level;
    Ostra::Ref<Ostra::SceneObject> game = all_game;
    Ostra::Tween::MoveLocal(all_level.Get(), levelTarget, 1.0f)
        ->SetDelay(0.4f)
        .SetEase(Ostra::Ease::OutBounce)
        .SetOnComplete([level, game, levelTarget, gameTarget] {
            if (level) level->transform().SetLocalPosition(levelTarget);
            if (game) game->transform().SetLocalPosition(gameTarget);
        });
    // This tween has the same delay and length as the one above, and its end releases the lock.
    Ostra::Tween::MoveLocal(all_game.Get(), gameTarget, 1.0f)
        ->SetDelay(0.4f)
        .SetEase(Ostra::Ease::OutBounce)
        .SetOnComplete([] { GameData::GetInstance().isLock = false; });
    if (Ostra::SceneObject* board = Ostra::SceneObject::Find("varrow")) board->SendMessage("clear");
}

} // namespace Zarnet_Varrows
