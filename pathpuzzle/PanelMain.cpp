/*
 * Drives the main menu and the slide from it to the level chooser, which is loaded additively so
 * that both panels exist at the same time. Start reads the stored switches into the toggles and
 * makes sure the chooser is there; OnClick then moves the two panels together under GameData's
 * isLock. In both switches a toggle that is on means silence: 1 is stored and the sound is
 * stopped.
 */
#include "pathpuzzle/PanelMain.h"

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/GameManager.h"
#include "pathpuzzle/LevelMenu.h"
#include "pathpuzzle/Localization.h"
#include "pathpuzzle/Panels.h"
#include "platform/Application.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/UIControls.h"

namespace Zarnet_Varrows {

void PanelMain::OnEnable() {
    all_mainMenu = Ostra::SceneObject::Find("all_mainMenu");
}

void PanelMain::Start() {
    // The result is dropped: the call is made for the instance alone.
    GameManager::GetInstance();
    FadeOut();
    SetTextOf("maintitle", Localization::Get("mainTitle"));
    if (all_mainMenu) moveX = ParentWidth(*all_mainMenu);
    const GameData& data = GameData::GetInstance();
    // Shown as stored, without the toggles' own handlers (which would store and play again).
    if (toggleMusic) toggleMusic->SetIsOnWithoutNotify(data.isSoundOn == 1);
    if (toggleSFX) toggleSFX->SetIsOnWithoutNotify(data.isSfxOn == 1);
    if (!all_level) all_level = Ostra::SceneObject::Find("all_level");
    // Additive loading keeps this menu in place while the chooser's scene joins it; btnStart looks
    // for all_level again when pressed.
    if (!all_level) Ostra::SceneManager::LoadScene("LevelMenu", Ostra::LoadSceneMode::Additive);
}

void PanelMain::OnClick(const Ostra::SceneObject& button) {
    GameData& data = GameData::GetInstance();
    if (data.isLock) return;
    const std::string& name = button.name();
    if (name == "btnStart") {
        GameManager::GetInstance().PlaySfx("click");
        all_level = Ostra::SceneObject::Find("all_level");
        if (!all_level || !all_mainMenu) return;
        all_level->transform().root().sceneObject().SetActive(true);
        // The chooser is put back before the lock is taken, so the lock holds for the slide.
        if (LevelMenu* menu = ControllerOfPanel<LevelMenu>("all_level")) menu->RefreshLevel();
        data.isLock = true;
        // With moveX at 720 the chooser ends at x = 0 and the menu at x = -720. Both keep their
        // own height.
        const Ostra::Vector3 levelTarget{0.0f, all_level->transform().localPosition().y, 0.0f};
        const Ostra::Vector3 menuTarget{-moveX, all_mainMenu->transform().localPosition().y, 0.0f};
        // One of the two tweens is enough to release the lock, since they start together and last
        // the same second.
        Ostra::Tween::MoveLocal(all_level.Get(), levelTarget, 1.0f)
            ->SetEase(Ostra::Ease::OutBounce)
            .SetOnComplete([] { GameData::GetInstance().isLock = false; });
        Ostra::Tween::MoveLocal(all_mainMenu.Get(), menuTarget, 1.0f)->SetEase(Ostra::Ease::OutBounce);
    } else if (name == "btnMore" || name == "btnReview") {
        GameManager::GetInstance().PlaySfx("click");
        Ostra::Application::OpenURL(name == "btnMore" ? moreGamesUrl : reviewUrl);
    } else if (name == "btnGC") {
        GameManager::GetInstance().PlaySfx("click");
        GameManager::GetInstance().ShowLeaderboard();
    }
}

void PanelMain::OnToggle(const Ostra::UI::Toggle& toggle) {
    GameManager& manager = GameManager::GetInstance();
    GameData& data = GameData::GetInstance();
    if (toggle.name() == "ToggleMusic") {
        manager.PlaySfx("click");
        data.isSoundOn = toggle.isOn() ? 1 : 0;
        // On stops the music and off starts it, matching the 1 that Start shows as a switched-on
        // toggle.
        if (toggle.isOn())
            manager.StopBGMusic();
        else
            manager.PlayMusic("bgmusic", false);
        Ostra::Prefs::SetInt("sound", data.isSoundOn);
    } else if (toggle.name() == "ToggleSfx") {
        // The click is requested while isSfxOn still has its old value; StopAllSFX follows it when
        // the toggle is on.
        manager.PlaySfx("click");
        data.isSfxOn = toggle.isOn() ? 1 : 0;
        if (toggle.isOn()) manager.StopAllSFX();
        Ostra::Prefs::SetInt("sfx", data.isSfxOn);
    }
}

void PanelMain::FadeIn(const std::string& sceneName) {
    Fade::ToScene(mask.Get(), sceneName, false);
}

void PanelMain::FadeOut() {
    Fade::FromBlack(mask.Get(), false);
}

// Waits for nothing: the main menu is requested as soon as the splash starts.
void StartSplash::Start() {
    Ostra::SceneManager::LoadScene("MainMenu");
}

} // namespace Zarnet_Varrows
