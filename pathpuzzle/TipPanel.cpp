/*
 * Slides the hint panel in and out and spends hints. ShowOrHideTipPanel is a toggle: canShow
 * refuses a new slide while one is running, and GameData's isLock is held from the start of the
 * opening slide to the end of the closing one. YesHandler begins the closing slide and calls
 * ShowTip straight away, which repaints the board's links, lays the revealed colours in GameData
 * and lets TouchDots test for a win.
 */
#include "pathpuzzle/TipPanel.h"

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/GameManager.h"
#include "pathpuzzle/Localization.h"
#include "pathpuzzle/MainScript.h"
#include "pathpuzzle/Panels.h"
#include "pathpuzzle/TouchDots.h"
#include "pathpuzzle/Varrow.h"
#include "platform/Debug.h"
#include "platform/Prefs.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/UIControls.h"

namespace Zarnet_Varrows {

namespace {

using Ostra::UI::Button;

// Names the link that leaves a cell towards its neighbour: (2,3) to (3,3) is "linkr", (2,3) to
// (2,4) is "linku". A diagonal step, a longer one or the same cell twice gives null, and no link
// is painted.
const char* LinkPrefix(LevelCell from, LevelCell to) {
    if (to.x == from.x + 1 && to.y == from.y) return "linkr";
    if (to.x == from.x - 1 && to.y == from.y) return "linkl";
    if (to.y == from.y + 1 && to.x == from.x) return "linku";
    if (to.y == from.y - 1 && to.x == from.x) return "linkd";
    return nullptr;
}

} // namespace

// Looked up on first use and then kept, so the callers need not rely on Start having run.
Ostra::SceneObject* TipPanel::Background() {
    if (!bg)
        if (Ostra::Transform* found = transform().Find("bg")) bg = &found->sceneObject();
    return bg.Get();
}

void TipPanel::Start() {
    Background();
}

void TipPanel::OnEnable() {
    lb_notip = ComponentUnder<Ostra::UI::Text>(Background(), "lb_notip");
    canTick = true;
    SetTextOf("tipTitle", Localization::Get("askTip"));
    SetTextOf("btnYes", Localization::Get("btnyes"));
    SetTextOf("btnNo", Localization::Get("btnno"));
}

void TipPanel::Update() {
    // Twenty frames only count, and the twenty-first refreshes the label, which saves building the
    // text each frame.
    if (n < 20) {
        ++n;
        return;
    }
    n = 0;
    const int remain = GameData::GetInstance().tipRemain;
    if (canTick && lb_notip) lb_notip->text = Localization::Get("tipRemain") + std::to_string(remain);
}

void TipPanel::ShowTipPanel() {
    GameManager::GetInstance().PlaySfx("click");
    // The lock is tested here and not in ShowOrHideTipPanel, which must still be able to close the
    // panel while the panel itself holds the lock.
    if (!GameData::GetInstance().isLock) ShowOrHideTipPanel();
}

void TipPanel::CheckUI() {
    btnYes = ComponentUnder<Button>(Background(), "btnYes");
    btnNo = ComponentUnder<Button>(Background(), "btnNo");
}

void TipPanel::ShowOrHideTipPanel() {
    Ostra::SceneObject* back = Background();
    if (!canShow || back == nullptr) return;
    sceneObject().SetActive(true);
    canShow = false;
    Ostra::Ref<TipPanel> self = this;
    if (isShowed) {
        // The lock is released when the panel has left, not when the closing slide begins, so the
        // board stays blocked until then.
        Ostra::Tween::MoveX(back, startX, 0.2f)->SetEase(Ostra::Ease::Linear).SetOnComplete([self] {
            if (!self) return;
            self->isShowed = false;
            self->canShow = true;
            GameData::GetInstance().isLock = false;
            if (Button* retry = ComponentOf<Button>("btnRetry")) retry->SetInteractable(true);
        });
        return;
    }
    // Remembered at each opening, so the closing slide returns the panel to where it came from.
    startX = back->transform().position().x;
    GameData::GetInstance().isLock = true;
    CheckUI();
    Ostra::Tween::MoveX(back, 0.0f, 0.2f)->SetEase(Ostra::Ease::Linear).SetOnComplete([self] {
        if (!self) return;
        self->isShowed = true;
        self->canShow = true;
    });
}

void TipPanel::YesHandler() {
    // Ignores a press made before the opening slide has finished, as isShowed is set at its end.
    if (!isShowed) return;
    GameManager::GetInstance().PlaySfx("click");
    ShowOrHideTipPanel();
    if (GameData::GetInstance().tipRemain > 0) ShowTip();
}

void TipPanel::NoHandler() {
    GameManager::GetInstance().PlaySfx("click");
    ShowOrHideTipPanel();
    Ostra::Debug::Log(Localization::Get("free") + "  free", this);
}

void TipPanel::ShowTip() {
    GameData& data = GameData::GetInstance();
    if (data.tipRemain > 0) {
        --data.tipRemain;
        // Stored at once, so a spent hint stays spent if the game is closed.
        Ostra::Prefs::SetInt("tipRemain", data.tipRemain);
        if (data.main) data.main->RefreshView();
    }
    if (Ostra::SceneObject* board = Ostra::SceneObject::Find("varrow"))
        if (Ostra::Transform* container = board->transform().Find("container"))
            for (int i = 0; i < container->childCount(); ++i) {
                Ostra::SceneObject& child = container->GetChild(i)->sceneObject();
                // Paints every link in the container with colors[0], the colour used for an empty
                // place, before the solution is drawn.
                if (child.name().find("link") != std::string::npos)
                    if (auto* sprite = child.GetComponent<Ostra::SpriteRenderer>())
                        sprite->color = GameData::colors[0];
            }
    data.Init();
    const int colours = static_cast<int>(data.level.colours.size());
    if (data.tipUsed < colours) {
        if (data.tipRemain > 0 && data.tipUsed >= colours - 2)
            if (Button* tip = ComponentOf<Button>("btnTip")) tip->SetInteractable(false);
        // With tipUsed at 2 this lays colours 1, 2 and 3 again from the start. Colour numbers
        // begin at 1, as 0 marks an empty cell, while the level's list begins at 0; hence k - 1.
        for (int k = 1; k <= data.tipUsed + 1; ++k) {
            const auto& cells = data.level.colours[static_cast<std::size_t>(k - 1)];
            auto& path = data.paths[static_cast<std::size_t>(k)];
            // Each step of the solution adds the cell it reaches: the first dot stays a dot only.
            for (std::size_t i = 1; i < cells.size(); ++i) {
                const int cur = data.level.CellId(cells[i]);
                path.push_back(cur);
                data.colorData[static_cast<std::size_t>(cur)] = k;
                // The link belongs to the cell being left. Cells (0,0), (1,0), (1,1) paint
                // linkr0_0 and linku1_0, and the path receives the ids of the last two.
                if (const char* prefix = LinkPrefix(cells[i - 1], cells[i]))
                    Varrow::SetBoardColor(prefix + std::to_string(cells[i - 1].x) + "_" +
                                              std::to_string(cells[i - 1].y),
                                          GameData::colors[static_cast<std::size_t>(k)]);
            }
            // Counts the colour as joined, which is what CheckWin adds up.
            data.linkedLines[static_cast<std::size_t>(k)] = 1;
        }
    }
    ++data.tipUsed;
    // Hints may have laid every colour.
    TouchDots::CheckWin();
}

} // namespace Zarnet_Varrows
