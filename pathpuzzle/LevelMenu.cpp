/*
 * Drives the level-select screen by sliding whole panels: main menu, difficulty chooser, level
 * grid and game board. OnEnable finds the panels, and Start measures the slide distances, loads
 * the Game scene beside this one and creates the level buttons. RefreshView later fits those same
 * buttons to the chosen difficulty. A level click stores a zero-based index in GameData, then
 * SlideToGame brings in the board. GameData's isLock is set during a panel slide and cleared when
 * its tween ends; SelectDifficulty, ChooseDiff, ClickLevel and ContinueLevel do nothing while it
 * is set. The page strip has a separate guard, canmove.
 */
#include "pathpuzzle/LevelMenu.h"

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/GameManager.h"
#include "pathpuzzle/Localization.h"
#include "pathpuzzle/MainScript.h"
#include "pathpuzzle/Panels.h"
#include "platform/Debug.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/UIControls.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Zarnet_Varrows {

namespace {

// The position in this array is the difficulty number stored in GameData. Each name is used both
// to find the button's text and as its localization key, so a change here must be matched in the
// scene and in the language files.
constexpr std::array<const char*, GameData::difficulties> difficultyButtons{
    "btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"};
constexpr Ostra::Color solvedTint{1.0f, 0.49333334f, 0.0f, 1.0f};
constexpr Ostra::Color unsolvedTint{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Ostra::Color currentDot{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Ostra::Color otherDot{1.0f, 1.0f, 1.0f, 0.5f};
constexpr float pageMoveSeconds = 0.3f;

// Looked up afresh at each use, and the callers test for null. The completion callback in
// SlideToGame does the same instead of holding a pointer across the one-second slide.
MainScript* GameScreen() {
    return ControllerOfPanel<MainScript>("all_game");
}

void PlaceLocalX(Ostra::SceneObject* panel, float x) {
    if (panel == nullptr) return;
    const Ostra::Vector3 p = panel->transform().localPosition();
    panel->transform().SetLocalPosition({x, p.y, 0.0f});
}

} // namespace

void LevelMenu::OnEnable() {
    // The panel's world position at this moment becomes its rest place: RefreshLevel and
    // ChooseDiff bring it back to this y.
    difficultPanel = Ostra::SceneObject::Find("middle");
    if (difficultPanel) middlestart = difficultPanel->transform().position();
    // The scene may give the button area while it is still hidden, where a search cannot find it.
    if (!mainContainer) mainContainer = Ostra::SceneObject::Find("mainContainer");
    all_mainMenu = Ostra::SceneObject::Find("all_mainMenu");
    all_level = Ostra::SceneObject::Find("all_level");
    all_game = Ostra::SceneObject::Find("all_game");
    // Puts the level panel a screen width to the right for now. Start then sets its exact x from
    // the width of its parent.
    if (all_mainMenu && all_level)
        all_level->transform().Translate({static_cast<float>(Ostra::Screen::width()), 0.0f, 0.0f});
}

void LevelMenu::Start() {
    GameManager::GetInstance();
    GameData::GetInstance().ResetData();
    if (Localization* localization = Ostra::FindObjectOfType<Localization>()) localization->SetLanguage(0);
    if (all_level) {
        // The slide distances are the parent's size. moveY is negative because the difficulty
        // panel leaves downwards; with no level panel both stay 0.
        moveX = ParentWidth(*all_level);
        moveY = -ParentHeight(*all_level);
        if (all_mainMenu) PlaceLocalX(all_level.Get(), moveX);
    }
    Ostra::SceneManager::LoadScene("Game", Ostra::LoadSceneMode::Additive);
    // Get returns a plain string, so these labels do not follow a later SetLanguage by themselves.
    // The language is therefore chosen before this loop.
    for (const char* name : difficultyButtons)
        SetTextOf(name, Localization::Get(name));
    SetTextOf("txttitle", Localization::Get("levelTitle"));
    InitLevels();
}

void LevelMenu::InitLevels() {
    InitView();
    if (mainContainer) mainContainer->SetActive(true);
}

// The page is the button index divided by the page size, held within the existing pages. With 20
// buttons a page and pages at x 0 and 800, button 25 is on page 1 and gets 800; button 45 would be
// on page 2 and also gets 800.
float LevelMenu::PageOffset(int button) const {
    if (buttonsPerPage <= 0 || gContainer.empty() || !gContainer.front()) return 0.0f;
    // Buttons beyond the last page stay on it.
    const auto p = static_cast<std::size_t>(std::clamp(button / buttonsPerPage, 0, std::max(LastPage(), 0)));
    const Ostra::SceneObject* onPage = gContainer[p].Get();
    return onPage != nullptr
               ? onPage->transform().localPosition().x - gContainer.front()->transform().localPosition().x
               : 0.0f;
}

// Creates one set of buttons that serves all difficulties. Each call appends another set to
// buttonArray, so it is meant to run once per menu.
void LevelMenu::InitView() {
    if (btnParent) btnParent->SetLocalScale(Ostra::Vector3::one());
    if (levelButton && btnParent) {
        // The largest difficulty sets the count. With totals of 100 and 150, 150 buttons are made,
        // and RefreshView takes the last 50 out of the grid for the smaller one.
        const int count = *std::max_element(GameData::totalLevel.begin(), GameData::totalLevel.end());
        for (int i = 0; i < count; ++i) {
            Ostra::SceneObject* button = levelButton->Instantiate(btnParent.Get());
            button->SetActive(true);
            buttonArray.emplace_back(button);
            const std::string label = std::to_string(i + 1);
            if (auto* rect = button->GetComponent<Ostra::UI::RectTransform>()) {
                // Without pages the grid just grows downwards: button 23 with 10 columns and 80
                // spacing is at column 3, row 2, so x 240 and y -160. With 20 a page it is the
                // fourth on page 1, at column 3, row 0, plus that page's offset. buttonColumns
                // must not be 0, since it divides here.
                const int onPage = buttonsPerPage > 0 ? i % buttonsPerPage : i;
                const int column = onPage % buttonColumns;
                const int row = onPage / buttonColumns;
                rect->SetAnchoredPosition({PageOffset(i) + buttonSpacing.x * static_cast<float>(column),
                                           -buttonSpacing.y * static_cast<float>(row)});
            }
            if (auto* text = button->GetComponentInChildren<Ostra::UI::Text>(true)) {
                // ClickLevel reads the level number back from this label, so it must hold digits
                // and nothing else.
                text->text = label;
                text->fontSize = label.size() < 3 ? shortLabelSize : longLabelSize;
            }
            button->SetName("level" + label);
            // The handler holds refs to the button and the menu and tests both when clicked, as
            // either may be gone by then.
            Ostra::Ref<Ostra::SceneObject> self = button;
            Ostra::Ref<LevelMenu> menu = this;
            if (auto* click = button->GetComponent<Ostra::UI::Button>())
                click->onClick.Add([self, menu] {
                    if (self && menu) menu->ClickLevel(*self);
                });
            if (Ostra::SceneObject* lock = ChildNamed(button, "lock")) lock->SetActive(false);
        }
    }
    if (Ostra::SceneObject::Find("confirm") != nullptr) SetTextOf("confirm", Localization::Get("continue"));
}

void LevelMenu::RefreshView() {
    GameData& data = GameData::GetInstance();
    data.ResetData();
    const auto d = static_cast<std::size_t>(data.difficulty);
    for (std::size_t i = 0; i < buttonArray.size(); ++i) {
        Ostra::SceneObject* button = buttonArray[i].Get();
        if (button == nullptr) continue;
        if (enableLock) {
            // levelPass is the highest open index, not a count: a value of 3 leaves indexes 0 to 3
            // open, which are the levels labelled 1 to 4.
            const bool locked = static_cast<int>(i) > data.levelPass[d];
            if (Ostra::SceneObject* lock = ChildNamed(button, "lock")) lock->SetActive(locked);
            if (Ostra::SceneObject* text = ChildNamed(button, "Text")) text->SetActive(!locked);
        }
        // Leaving the loop pass here also keeps the levelStates lookup below within this
        // difficulty's levels.
        if (GameData::totalLevel[d] < static_cast<int>(i) + 1) {
            // Not a level of this difficulty: out of the grid.
            button->transform().SetParent(nullptr, false);
            button->SetActive(false);
            continue;
        }
        // Brings back a button that a smaller difficulty had taken out. The ones taken out are the
        // tail of the array, so going upwards in i puts each at its old place among the siblings.
        if (btnParent && button->transform().parent() != btnParent.Get()) {
            button->transform().SetParent(btnParent.Get(), false);
            button->transform().SetSiblingIndex(static_cast<int>(i));
            button->SetActive(true);
        }
        if (auto* image = button->GetComponent<Ostra::UI::Image>())
            image->color = data.levelStates[d][i] == 1 ? solvedTint : unsolvedTint;
    }
}

// Puts the difficulty panel back at once, without a tween, and frees the lock. Only the height is
// restored; x is kept.
void LevelMenu::RefreshLevel() {
    if (difficultPanel) {
        Ostra::Vector3 p = difficultPanel->transform().position();
        difficultPanel->transform().SetPosition({p.x, middlestart.y, 0.0f});
    }
    GameData::GetInstance().isLock = false;
}

void LevelMenu::SelectDifficulty(const Ostra::SceneObject& button) {
    GameData& data = GameData::GetInstance();
    if (data.isLock) return;
    GameManager::GetInstance().PlaySfx("click");
    // A button with an unknown name leaves the difficulty as it was, but the panel still slides
    // away.
    for (int d = 0; d < GameData::difficulties; ++d)
        if (button.name() == difficultyButtons[static_cast<std::size_t>(d)]) data.difficulty = d;
    data.isLock = true;
    if (difficultPanel)
        // The tween library's own easing.
        Ostra::Tween::MoveLocalY(difficultPanel.Get(), moveY, 1.0f)->SetOnComplete([] {
            GameData::GetInstance().isLock = false;
        });
    else
        data.isLock = false;
    // The grid is refreshed as the slide starts, so the right buttons are already there while the
    // panel moves off.
    RefreshView();
}

void LevelMenu::ChooseDiff() {
    GameData& data = GameData::GetInstance();
    if (data.isLock || !difficultPanel) return;
    data.isLock = true;
    const Ostra::Vector3 p = difficultPanel->transform().position();
    Ostra::Transform* t = &difficultPanel->transform();
    // middlestart is a world position but the tween works in local space, so the height is
    // converted through the parent. Under an unscaled, unrotated parent at y 300, a rest height of
    // 500 becomes a local 200.
    const float targetY = t->parent() != nullptr
                              ? t->parent()->InverseTransformPoint({p.x, middlestart.y, p.z}).y
                              : middlestart.y;
    Ostra::Tween::MoveLocalY(difficultPanel.Get(), targetY, 0.4f)->SetOnComplete([] {
        GameData::GetInstance().isLock = false;
    });
}

// Callers set cLevel first. The game screen is refreshed before the slide, and its Init waits
// until the slide ends.
void LevelMenu::SlideToGame(float levelTargetX) {
    GameData& data = GameData::GetInstance();
    data.isLock = true;
    if (MainScript* main = GameScreen()) main->RefreshView();
    // The refs from OnEnable were taken before Start loaded the Game scene, so both panels are
    // searched for again.
    all_level = Ostra::SceneObject::Find("all_level");
    all_game = Ostra::SceneObject::Find("all_game");
    // With a panel missing there is nothing to slide: the board is set up at once and the lock is
    // freed here, because no tween will do it.
    if (!all_level || !all_game) {
        if (MainScript* main = GameScreen()) main->Init();
        data.isLock = false;
        return;
    }
    const Ostra::Vector3 levelTarget{levelTargetX, all_level->transform().localPosition().y, 0.0f};
    const Ostra::Vector3 gameTarget{0.0f, all_game->transform().localPosition().y, 0.0f};
    Ostra::Ref<Ostra::SceneObject> level = all_level;
    Ostra::Ref<Ostra::SceneObject> game = all_game;
    // Both tweens last one second, but only this one has a completion step. It finishes the work
    // for both panels and sets them exactly on their targets.
    Ostra::Tween::MoveLocal(all_level.Get(), levelTarget, 1.0f)
        ->SetEase(Ostra::Ease::OutBounce)
        .SetOnComplete([level, game, levelTarget, gameTarget] {
            if (MainScript* main = GameScreen()) main->Init();
            if (level) level->transform().SetLocalPosition(levelTarget);
            if (game) game->transform().SetLocalPosition(gameTarget);
            // The slide is over only now: the board build no longer clears the lock.
            GameData::GetInstance().isLock = false;
        });
    Ostra::Tween::MoveLocal(all_game.Get(), gameTarget, 1.0f)->SetEase(Ostra::Ease::OutBounce);
}

void LevelMenu::ClickLevel(Ostra::SceneObject& button) {
    GameData& data = GameData::GetInstance();
    if (data.isLock) return;
    GameManager::GetInstance().PlaySfx("click");
    const auto* text = button.GetComponentInChildren<Ostra::UI::Text>(true);
    int number = 0;
    if (text == nullptr) return;
    // The whole label must be a number: "12" gives level index 11, while "12a" or an empty label
    // is ignored.
    const auto [end, ec] = std::from_chars(text->text.data(), text->text.data() + text->text.size(), number);
    if (ec != std::errc() || end != text->text.data() + text->text.size()) return;
    // The same rule as the lock icons in RefreshView, tested again because a locked button still
    // receives clicks.
    if (enableLock && number - 1 > data.levelPass[static_cast<std::size_t>(data.difficulty)]) return;
    data.cLevel = number - 1;
    SlideToGame(-moveX);
}

void LevelMenu::ContinueLevel() {
    GameData& data = GameData::GetInstance();
    // One slide at a time, so a second press cannot build the board twice.
    if (data.isLock) return;
    const int total = GameData::totalLevel[static_cast<std::size_t>(data.difficulty)];
    // Limits the index to the last level: a levelPass of 150 with 150 levels gives 149.
    data.cLevel = std::min(data.levelPass[static_cast<std::size_t>(data.difficulty)], total - 1);
    // The target is relative to where the level panel stands now: from x 0 with a moveX of 720 it
    // goes to -720.
    const float levelX = all_level ? all_level->transform().localPosition().x - moveX : -moveX;
    SlideToGame(levelX);
}

void LevelMenu::BackMain() {
    GameManager::GetInstance().PlaySfx("click");
    // Without a main menu panel in the scene, going back means fading to the MainMenu scene
    // instead of sliding.
    if (!all_mainMenu) {
        FadeIn("MainMenu");
        return;
    }
    GameData::GetInstance().isLock = true;
    const Ostra::Vector3 menuTarget{0.0f, all_mainMenu->transform().localPosition().y, 0.0f};
    const Ostra::Vector3 levelTarget{moveX, all_level ? all_level->transform().localPosition().y : 0.0f,
                                     0.0f};
    Ostra::Ref<Ostra::SceneObject> menu = all_mainMenu;
    Ostra::Ref<Ostra::SceneObject> level = all_level;
    // As in SlideToGame, one tween's completion frees the lock and settles both panels.
    Ostra::Tween::MoveLocal(all_mainMenu.Get(), menuTarget, 1.0f)
        ->SetEase(Ostra::Ease::OutBounce)
        .SetOnComplete([menu, level, menuTarget, levelTarget] {
            GameData::GetInstance().isLock = false;
            if (menu) menu->transform().SetLocalPosition(menuTarget);
            if (level) level->transform().SetLocalPosition(levelTarget);
        });
    if (all_level)
        Ostra::Tween::MoveLocal(all_level.Get(), levelTarget, 1.0f)->SetEase(Ostra::Ease::OutBounce);
}

void LevelMenu::LoadGameScene() {
    Ostra::SceneManager::LoadScene("Game");
}

void LevelMenu::LoadMainScene() {
    Ostra::SceneManager::LoadScene("MainMenu");
}

void LevelMenu::FadeIn(const std::string& sceneName) {
    Fade::ToScene(mask.Get(), sceneName, true);
}

void LevelMenu::FadeOut() {
    Fade::FromBlack(mask.Get(), true);
}

Ostra::Transform* LevelMenu::Strip() const {
    const Ostra::SceneObject* first = gContainer.empty() ? nullptr : gContainer.front().Get();
    return first != nullptr ? first->transform().parent() : nullptr;
}

// The lower of the configured last index and the pages really present: pages 5 with two containers
// gives 1. No containers gives -1, which makes TurnTo refuse any page.
int LevelMenu::LastPage() const {
    return std::min(pages, static_cast<int>(gContainer.size()) - 1);
}

bool LevelMenu::TurnTo(int p) {
    Ostra::Transform* strip = Strip();
    if (!canmove || strip == nullptr || p < 0 || p > LastPage() || !gContainer[static_cast<std::size_t>(p)])
        return false;
    // The page changes before the slide starts, while the dots follow when it ends. Until
    // Dotclicked sets canmove again, further turns and drags are refused.
    page = p;
    canmove = false;
    // The strip moves opposite to the page: a page at local x 800 is shown with the strip at -800.
    const float target = -gContainer[static_cast<std::size_t>(p)]->transform().localPosition().x;
    Ostra::Ref<LevelMenu> self = this;
    Ostra::Tween::MoveLocalX(&strip->sceneObject(), target, pageMoveSeconds)
        ->SetEase(Ostra::Ease::OutExpo)
        .SetUseRealTime(true)
        .SetOnComplete([self] {
            if (!self) return;
            self->Dotclicked();
            self->SetpageDot();
        });
    return true;
}

void LevelMenu::GoRight() {
    TurnTo(page + 1);
}

void LevelMenu::GoLeft() {
    TurnTo(page - 1);
}

void LevelMenu::ReturnPage() {
    TurnTo(page);
}

void LevelMenu::ClickDot(const Ostra::SceneObject& tdot) {
    const Ostra::Transform* parent = tdot.transform().parent();
    const std::string name = parent != nullptr ? parent->name() : std::string();
    int number = -1;
    // Skips four characters without checking them, so "page2" gives 2. A shorter name leaves no
    // digits, the parse fails and the warning is logged.
    const char* digits = name.data() + std::min<std::size_t>(4, name.size());
    const auto [end, ec] = std::from_chars(digits, name.data() + name.size(), number);
    if (ec != std::errc() || end != name.data() + name.size() || number < 0 || number > LastPage()) {
        Ostra::Debug::LogWarning("The page dot '" + tdot.name() + "' is under '" + name +
                                     "', which names no page from 0 to " + std::to_string(LastPage()) + ".",
                                 this);
        return;
    }
    TurnTo(number);
}

void LevelMenu::Dotclicked() {
    canmove = true;
}

void LevelMenu::SetpageDot() {
    for (std::size_t i = 0; i < pageDots.size(); ++i)
        if (pageDots[i])
            if (auto* image = pageDots[i]->GetComponent<Ostra::UI::Image>())
                image->color = static_cast<int>(i) == page ? currentDot : otherDot;
}

// Shifts the direct children of mainContainer. SwipeEnded measures the strip itself, so the strip
// has to be one of those children for a drag to count.
void LevelMenu::Move(float dis) {
    if (!canmove || !mainContainer) return;
    Ostra::Transform& holder = mainContainer->transform();
    for (int i = 0; i < holder.childCount(); ++i) {
        Ostra::Transform* child = holder.GetChild(i);
        const Ostra::Vector3 p = child->localPosition();
        child->SetLocalPosition({p.x + dis, p.y, p.z});
    }
}

void LevelMenu::SwipeEnded() {
    Ostra::Transform* strip = Strip();
    if (strip == nullptr || page < 0 || page > LastPage() || !gContainer[static_cast<std::size_t>(page)])
        return;
    // Measures the drag from the current page's rest position. With page 1 at x 800 and the strip
    // at -970, the drag is -170, which passes the default 150 and turns to page 2. If that page
    // does not exist, TurnTo fails and the strip slides back.
    const float rest = -gContainer[static_cast<std::size_t>(page)]->transform().localPosition().x;
    const float dragged = strip->localPosition().x - rest;
    // Dragged left shows the page to the right.
    if (dragged <= -swipeDistance && TurnTo(page + 1)) return;
    if (dragged >= swipeDistance && TurnTo(page - 1)) return;
    ReturnPage();
}

} // namespace Zarnet_Varrows
