/*
 * Runs the panel shown when a level is complete. Enabling it fills in the labels and picks the
 * buttons; ShowHidePanel then grows or shrinks the background, depending on isShowed. canShow is
 * false while either animation runs, which locks out the button handlers. The board is refreshed
 * only once the shrink has ended, so a handler can still change the level after starting it.
 */
#include "pathpuzzle/WinPanel.h"

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/GameManager.h"
#include "pathpuzzle/Localization.h"
#include "pathpuzzle/MainScript.h"
#include "pathpuzzle/Panels.h"
#include "pathpuzzle/Varrow.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace Zarnet_Varrows {

Ostra::SceneObject* WinPanel::Background() const {
    return ChildNamed(&sceneObject(), "bg");
}

void WinPanel::OnEnable() {
    const GameData& data = GameData::GetInstance();
    SetTextOf("txtComplete", Localization::Get("levelComplete"));
    Ostra::SceneObject* bg = Background();
    // cLevel counts from zero: with 10 levels in the difficulty, 9 is the last one. There "back"
    // takes the place of "next".
    const bool last = data.cLevel >= GameData::totalLevel[static_cast<std::size_t>(data.difficulty)] - 1;
    btnBack = ChildNamed(bg, "btnBack");
    btnConti = ChildNamed(bg, "btnConti");
    btnRetry = ChildNamed(bg, "btnRetry");
    if (btnBack) {
        btnBack->SetActive(last);
        SetTextOf(btnBack.Get(), Localization::Get("back"));
    }
    if (btnConti) {
        btnConti->SetActive(!last);
        SetTextOf(btnConti.Get(), Localization::Get("next"));
    }
    if (btnRetry) SetTextOf(btnRetry.Get(), Localization::Get("retry"));
}

void WinPanel::ShowHidePanel() {
    Ostra::SceneObject* bg = Background();
    if (!canShow || bg == nullptr) return;
    canShow = false;
    // The panel may be gone before the animation ends, so the callbacks hold a Ref and test it
    // instead of using this.
    Ostra::Ref<WinPanel> self = this;
    if (!isShowed) {
        bg->transform().SetLocalScale(Ostra::Vector3::zero());
        Ostra::Tween::Scale(bg, Ostra::Vector3::one(), 1.0f)
            ->SetEase(Ostra::Ease::OutElastic)
            .SetOnComplete([self] {
                if (!self) return;
                self->isShowed = true;
                self->canShow = true;
            });
        return;
    }
    Ostra::Tween::Scale(bg, Ostra::Vector3::zero(), 0.4f)->SetOnComplete([self] {
        if (!self) return;
        self->isShowed = false;
        self->sceneObject().SetActive(false);
        self->canShow = true;
        GameData& data = GameData::GetInstance();
        if (!data.isWin) return;
        if (Varrow* varrow = ComponentOf<Varrow>("varrow")) varrow->Init();
        if (MainScript* main = ControllerOfPanel<MainScript>("all_game")) main->RefreshView();
        data.tipUsed = 0;
    });
}

void WinPanel::OnContinueEventHandler() {
    // Only once per showing: a second press while the panel shrinks would skip a level.
    if (!isShowed || !canShow) return;
    GameManager::GetInstance().PlaySfx("click");
    ShowHidePanel();
    GameData& data = GameData::GetInstance();
    data.tipUsed = 0;
    const int last = GameData::totalLevel[static_cast<std::size_t>(data.difficulty)] - 1;
    // Wraps after the last level: with 10 levels, 8 becomes 9 and 9 becomes 0.
    data.cLevel = data.cLevel >= last ? 0 : data.cLevel + 1;
    if (actionListContinue) actionListContinue();
}

void WinPanel::OnRetryEventHandler() {
    // Same guard as for "next", but cLevel stays as it is, so the same level is played again.
    if (!isShowed || !canShow) return;
    GameManager::GetInstance().PlaySfx("click");
    ShowHidePanel();
    GameData::GetInstance().tipUsed = 0;
}

} // namespace Zarnet_Varrows
