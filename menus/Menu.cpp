/*
 * Builds, copies, shows and hides menus, and answers what a menu allows in a given game state. A
 * copy takes its settings from another menu and starts hidden; TurnOn and TurnOff then either
 * switch it at once or start a timed fade. HandleTransition moves a running fade forward, and
 * UpdateTransition turns the progress into canvas alpha, a pan offset or a zoom. These steps share
 * isEnabled, isFading, fadeType, fadeStartTime and transitionProgress, so the order in which they
 * are written matters. Runtime services come from KickStarter at each use and are checked for
 * null.
 */
#include "menus/Menu.h"

#include "actionlists/ActionListAsset.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/RuntimeDocuments.h"
#include "interaction/Button.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/MenuDialogList.h"
#include "menus/MenuInteraction.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuManager.h"
#include "menus/MenuSavesList.h"
#include "menus/MenuScreen.h"
#include "menus/MenuSystem.h"
#include "menus/PlayerMenus.h"
#include "persistence/SceneChanger.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <set>

namespace Kel {

namespace {

// Types for which pauseWhenEnabled has an effect: IsBlocking() needs both the flag and one of
// these types, so the flag alone never makes a menu block.
bool IsPausingType(AppearType type) {
    return type == AppearType::Manual || type == AppearType::MouseOver || type == AppearType::OnInputKey ||
           type == AppearType::OnInteraction || type == AppearType::OnContainer ||
           type == AppearType::OnViewDocument;
}

// Types for which canClickInCutscene counts. For the others the flag may be set but is ignored.
bool IsCutsceneType(AppearType type) {
    return type == AppearType::Manual || type == AppearType::DuringConversation ||
           type == AppearType::WhenSpeechPlays || type == AppearType::DuringCutscene ||
           type == AppearType::ExceptWhenPaused;
}

bool IsManualType(AppearType type) {
    return type == AppearType::Manual || type == AppearType::OnInputKey || type == AppearType::OnContainer ||
           type == AppearType::OnViewDocument;
}

// Without a state handler the game counts as being in normal play, so menus stay clickable instead
// of being treated as in a cutscene.
GameState CurrentState() {
    StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->gameState() : GameState::Normal;
}

float Now() {
    return Ostra::Time::realtimeSinceStartup();
}

Ostra::Vector2 InvertedPointer() {
    PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->GetInvertedMouse() : Ostra::Vector2();
}

// Does nothing without a PlayerMenus, and the menu then keeps the position it has.
void PositionByRuntime(Menu& menu) {
    if (PlayerMenus* menus = KickStarter::playerMenus())
        menus->UpdateMenuPosition(menu, InvertedPointer(), true);
}

void UpdatePauseRecord() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->UpdatePauseMenusRecord();
}

void RunList(const std::shared_ptr<ActionListAsset>& list) {
    if (list) KelGame::RunActionListAsset(list.get(), -1, 0);
}

} // namespace

Menu::Menu() = default;

// Building and copying

void Menu::Declare(const std::vector<int>& idArray) {
    uiTransitionType = UITransition::None;
    uiPositionType = UIPositionType::Manual;
    spacing = 0.5f;
    orientation = MenuOrientation::Vertical;
    appearType = AppearType::Manual;
    oneMenuPerSpeech = false;
    speechProximityLimit = SpeechProximityLimit::NoLimit;
    speechProximityDistance = 10.0f;
    moveWithCharacter = true;
    menuSource = MenuSource::Kel;
    canvas = nullptr;
    fitWithinScreen = true;
    elements.clear();
    visibleElements.clear();
    enabledOnStart = false;
    isEnabled = false;
    sizeType = Kel_SizeType::Automatic;
    autoSizeEveryFrame = false;
    forceSubtitles = false;
    speechMenuType = SpeechMenuType::All;
    speechMenuLimit = SpeechMenuLimit::All;
    limitToCharacters.clear();
    actionListOnTurnOn = nullptr;
    actionListOnTurnOff = nullptr;
    firstSelectedElement.clear();
    autoSelectFirstVisibleElement = false;
    fadeSpeed = 0.0f;
    transitionType = MenuTransition::None;
    panDirection = PanDirection::Up;
    panMovement = PanMovement::Linear;
    timeCurve = Ostra::AnimationCurve{Ostra::Keyframe(0.0f, 0.0f), Ostra::Keyframe(1.0f, 1.0f)};
    panDistance = 0.5f;
    zoomAnchor = Ostra::TextAnchor::MiddleCenter;
    zoomElements = false;
    _isLocked = false;
    ignoreMouseClicks = false;
    pauseWhenEnabled = false;
    showWhenPaused = false;
    canClickInCutscene = false;
    updateWhenFadeOut = true;
    hideDuringSaveScreenshots = true;
    positionSmoothing = false;
    hasMoved = false;
    elementCount = -1;
    // The IDs may come in any order, so every one is looked at before a candidate is taken.
    const std::set<int> taken(idArray.begin(), idArray.end());
    // Takes the lowest free ID, filling gaps: {2, 0, 1} gives 3, {0, 2} gives 1 and an empty list
    // gives 0. The default title carries the same number.
    id = 0;
    while (taken.count(id) > 0)
        ++id;
    title = "Menu " + std::to_string(id);
}

// Takes over the settings but not the run-time state: progress, selection and visible elements
// start afresh. The elements are duplicated rather than shared, so changing one in the copy leaves
// the source's element alone.
void Menu::Copy(const Menu& menu, bool fromEditor, bool forceUIFields) {
    menuSource = menu.menuSource;
    // The canvas fields are taken only from a menu that uses an engine UI canvas, or when forced.
    // Otherwise this menu keeps the canvas fields it had.
    if (menu.IsOstraUI() || forceUIFields) {
        canvas = menu.canvas;
        canvasID = menu.canvasID;
        rectTransform = menu.rectTransform;
        rectTransformID = menu.rectTransformID;
    }
    uiTransitionType = menu.uiTransitionType;
    uiPositionType = menu.uiPositionType;
    id = menu.id;
    _isLocked = menu._isLocked;
    title = menu.title;
    manualSize = menu.manualSize;
    autoSizeEveryFrame = menu.autoSizeEveryFrame;
    positionType = menu.positionType;
    manualPosition = menu.manualPosition;
    fitWithinScreen = menu.fitWithinScreen;
    alignment = menu.alignment;
    toggleKey = menu.toggleKey;
    backgroundTexture = menu.backgroundTexture;
    appearType = menu.appearType;
    oneMenuPerSpeech = menu.oneMenuPerSpeech;
    speechProximityLimit = menu.speechProximityLimit;
    speechProximityDistance = menu.speechProximityDistance;
    moveWithCharacter = menu.moveWithCharacter;
    firstSelectedElement = menu.firstSelectedElement;
    autoSelectFirstVisibleElement = menu.autoSelectFirstVisibleElement;
    spacing = menu.spacing;
    sizeType = menu.sizeType;
    orientation = menu.orientation;
    fadeSpeed = menu.fadeSpeed;
    transitionType = menu.transitionType;
    panDirection = menu.panDirection;
    panMovement = menu.panMovement;
    timeCurve = menu.timeCurve;
    panDistance = menu.panDistance;
    zoomAnchor = menu.zoomAnchor;
    zoomElements = menu.zoomElements;
    pauseWhenEnabled = menu.pauseWhenEnabled;
    showWhenPaused = menu.showWhenPaused;
    canClickInCutscene = menu.canClickInCutscene;
    speechMenuType = menu.speechMenuType;
    speechMenuLimit = menu.speechMenuLimit;
    enabledOnStart = menu.enabledOnStart;
    actionListOnTurnOn = menu.actionListOnTurnOn;
    actionListOnTurnOff = menu.actionListOnTurnOff;
    ignoreMouseClicks = menu.ignoreMouseClicks;
    limitToCharacters = menu.limitToCharacters;
    forceSubtitles = menu.forceSubtitles;
    updateWhenFadeOut = menu.updateWhenFadeOut;
    hideDuringSaveScreenshots = menu.hideDuringSaveScreenshots;
    positionSmoothing = menu.positionSmoothing;

    transitionProgress = 0.0f;
    // visibleElements holds plain pointers to elements, so it is emptied, and the selection
    // dropped, before the old elements are released below. Otherwise they could point at destroyed
    // objects.
    visibleElements.clear();
    selected_element = nullptr;
    selected_slot = 0;
    elementCount = -1;
    const bool ignoreOstraUI = !fromEditor && menu.menuSource == MenuSource::Kel;
    elements.clear();
    // A null entry is copied as null, so each element keeps the index it has in the source.
    for (const auto& element : menu.elements)
        elements.push_back(element ? element->DuplicateSelf(fromEditor, ignoreOstraUI) : nullptr);
    // Worked out last because it reads the type, source, pause and position settings copied above.
    canDoSmoothing = CanDoSmoothing(false);
}

// Copy has to come first, as the later steps work on the copied settings and elements. Initalise
// comes last and leaves the menu hidden, with its elements initialised against this menu.
void Menu::CreateDuplicate(const Menu& menuToCopy) {
    Copy(menuToCopy, false, false);
    LoadOstraUI(true);
    Recalculate();
    Initalise();
}

// Only copies: no canvas is loaded and no element initialised here. TurnOn loads the canvas later
// if there is still none.
void Menu::DuplicateInGame(const Menu& otherMenu) {
    isDuplicate = true;
    Copy(otherMenu, false, false);
}

// Brings the menu to its hidden state. TurnOff(false) returns early for a menu that is locked or
// already off, so progress is set to 0 and the UI disabled here as well. The last two calls apply
// that hidden state to the animator, canvas or offsets, once the elements are initialised.
void Menu::Initalise() {
    transitionProgress = 0.0f;
    DisableUI();
    TurnOff(false);
    if (transitionType == MenuTransition::Zoom) zoomAmount = 0.0f;
    for (const auto& element : elements)
        if (element) element->Initialise(this);
    SetAnimState();
    UpdateTransition();
}

// Only Manual menus can start enabled; for other types enabledOnStart is ignored. The menu appears
// at once, with no fade.
void Menu::EnableOnStart() {
    if (appearType != AppearType::Manual || !enabledOnStart || _isLocked) return;
    transitionProgress = 1.0f;
    EnableUI();
    TurnOn(false);
}

// Turning on and off

bool Menu::TurnOn(bool doFade) {
    // IsOn() is false during a fade, so a menu that is fading in or out gets past this check and
    // is dealt with below.
    if (IsOn()) return false;
    // A locked menu stays off, and says so.
    if (_isLocked) return false;

    if (!runtimeCanvas) LoadOstraUI(true);

    // Recorded before this menu is enabled and the pause record updated, so it holds the state the
    // game was in before the menu opened.
    gameStateWhenTurnedOn = CurrentState();
    PositionByRuntime(*this);

    if (fadeSpeed <= 0.0f || !HasTransition()) doFade = false;

    // Reached only while the menu is fading in: the running fade goes on and its setup, action
    // list and event are not repeated. A menu that is fading out passes on and is turned round.
    if (isEnabled && !IsFadingOut()) {
        UpdatePauseRecord();
        return true;
    }

    selected_element = nullptr;
    selected_slot = 0;

    if (PlayerInput* input = KickStarter::playerInput()) {
        const Ostra::Vector2 pointer = input->GetInvertedMouse();
        if (!IsOstraUI() && positionType == Kel_PositionType::AppearAtCursorAndFreeze) {
            const Ostra::Vector2 q = MenuScreen::ConvertToMenuSpace(pointer);
            // manualPosition is a percentage and 50 means no shift from the pointer. With
            // manualPosition (60, 50) the centre lands 0.1 to the right of the pointer in menu
            // space, at the same height.
            SetCentre(Ostra::Vector2(q.x + (manualPosition.x - 50.0f) / 100.0f,
                                     q.y + (manualPosition.y - 50.0f) / 100.0f),
                      false);
        } else if (IsOstraUI() && uiPositionType == UIPositionType::AppearAtCursorAndFreeze) {
            EnableUI();
            // The inverted pointer measures y from the top, so it is flipped back here. On a
            // screen 1080 high, a pointer y of 300 becomes 1080 + 1 - 300 = 781.
            const Ostra::Vector2 screenPosition(input->GetMousePosition().x,
                                                MenuScreen::Height() + 1.0f - pointer.y);
            PlayerMenus* menus = KickStarter::playerMenus();
            // The move is passed on as a request only when there is a live canvas, no UI
            // transition and a PlayerMenus. In the other cases the centre is set directly.
            if (!runtimeCanvas || uiTransitionType != UITransition::None || menus == nullptr)
                SetCentre(screenPosition, false);
            else
                menus->RequestRepositionUpdate(*this, screenPosition);
        }
    }

    MenuSystem::OnMenuEnable(this);
    // The elements are told before Recalculate, so whatever they change on turning on is in place
    // when the layout is worked out.
    for (const auto& element : elements)
        if (element) element->OnMenuTurnOn(this);
    ChangeGameState();
    Recalculate();
    InitUIElements();

    dragOffset = Ostra::Vector2();
    // Set before the action list runs, so that actions asking about this menu find it enabled.
    isEnabled = true;
    isFading = doFade;

    RunList(actionListOnTurnOn);

    EnableUI();
    UpdatePauseRecord();
    // Positioned a second time because Recalculate has run since the first call and the menu's
    // size may have changed.
    PositionByRuntime(*this);

    if (EventManager* events = KickStarter::eventManager()) events->Call_OnMenuTurnOn(this, !doFade);

    // selected_element was cleared above, so if it is set by now, something chose a slot during
    // the turn-on and that choice is kept.
    if (CanCurrentlyKeyboardControl(CurrentState()) && IsClickable() && selected_element == nullptr) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) menus->FindFirstSelectedElement(nullptr);
    }

    if (!doFade) {
        isEnabled = true;
        transitionProgress = 1.0f;
        isFading = false;
        if (IsOstraUI()) UpdateTransition();
    } else {
        fadeType = FadeType::fadeIn;
        // Backdates the start so that a menu caught while fading out continues from where it is.
        // With fadeSpeed 2 and progress 0.25 the start lies 0.5 seconds back, and the next step
        // gives 0.5 / 2 = 0.25, without a jump.
        fadeStartTime = Now() - transitionProgress * fadeSpeed;
    }

    SetAnimState();
    UpdatePauseRecord();
    return true;
}

bool Menu::TurnOff(bool doFade) {
    if (_isLocked || !isEnabled) return false;

    // Must be read before the fade state changes below. Once a fade-out has begun IsFadingOut() is
    // true, and the turn-off list at the end would be skipped for the very call that started it.
    const bool wasNotFadingOut = !IsFadingOut();
    const SceneChanger* changer = KickStarter::sceneChanger();
    // While a scene is loading the menu goes off at once, even when a fade was asked for.
    const bool fade =
        fadeSpeed > 0.0f && HasTransition() && doFade && (changer == nullptr || !changer->isLoading);

    if (!(IsFadingOut() && fade)) {
        if (EventManager* events = KickStarter::eventManager()) events->Call_OnMenuTurnOff(this, !fade);
    }

    // Menus of these two types are tied to an open document or container, so turning one off also
    // closes the document or lets go of the container. This happens as the fade starts, not when
    // it ends.
    if (appearType == AppearType::OnViewDocument) {
        if (RuntimeDocuments* documents = KickStarter::runtimeDocuments()) documents->CloseDocument();
    } else if (appearType == AppearType::OnContainer) {
        if (PlayerInput* input = KickStarter::playerInput()) input->activeContainer = nullptr;
    }

    if (isEnabled && !IsFadingOut()) {
        isFading = fade;
        if (!fade) {
            // The hidden state is applied while the menu still counts as enabled and its canvas is
            // up; only then is the UI disabled.
            transitionProgress = 0.0f;
            UpdateTransition();
            isEnabled = false;
            isFading = false;
            DisableUI();
            ClearSpeechText();
        } else {
            fadeType = FadeType::fadeOut;
            // Mirrors the start time in TurnOn. Turned off at progress 0.75 with fadeSpeed 2, the
            // start lies 0.5 seconds back, so the elapsed share is 0.25 and the progress stays at
            // 1 - 0.25 = 0.75.
            fadeStartTime = Now() - (1.0f - transitionProgress) * fadeSpeed;
            SetAnimState();
        }
    }

    if (wasNotFadingOut) {
        RunList(actionListOnTurnOff);
        if (PlayerMenus* menus = KickStarter::playerMenus()) menus->OnTurnOffMenu(*this);
    }

    UpdatePauseRecord();
    return true;
}

// Unlike TurnOff this also works on a locked menu and never fades. The turn-off list is skipped
// when a fade-out is under way, because TurnOff ran it when that fade began.
void Menu::ForceOff(bool ignoreActionList) {
    if (!isEnabled && !isFading) return;
    if (!ignoreActionList && !IsFadingOut()) RunList(actionListOnTurnOff);
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnMenuTurnOff(this, true);
    transitionProgress = 0.0f;
    UpdateTransition();
    isEnabled = false;
    isFading = false;
    DisableUI();
    ClearSpeechText();
    UpdatePauseRecord();
}

// Needs repeated calls while a fade runs, and returns at once otherwise. The elapsed share is the
// progress of a fade-in and is taken from 1 for a fade-out: 0.2 seconds into a fade of 0.5 gives
// 0.4 or 0.6.
void Menu::HandleTransition() {
    if (!isFading || !isEnabled) return;
    // A duration changed to nothing while fading ends the fade at once.
    const float p = fadeSpeed > 0.0f ? (Now() - fadeStartTime) / fadeSpeed : 2.0f;
    if (fadeType == FadeType::fadeIn) {
        transitionProgress = p;
        if (p > 1.0f) {
            // Capped before it is applied, since a late call can overshoot: a progress of 1.1 with
            // linear movement would give a hidden share of -0.1 and push a panning menu past its
            // place.
            transitionProgress = 1.0f;
            UpdateTransition();
            isEnabled = true;
            isFading = false;
        } else {
            UpdateTransition();
        }
        return;
    }
    transitionProgress = 1.0f - p;
    if (transitionProgress < 0.0f) {
        transitionProgress = 0.0f;
        UpdateTransition();
        EndTransitionOff();
    } else {
        UpdateTransition();
    }
}

// The flags are cleared first so that SetAnimState picks the instant off state. It must also run
// before DisableUI, because it does nothing on an inactive canvas.
void Menu::EndTransitionOff() {
    isFading = false;
    transitionProgress = 0.0f;
    isEnabled = false;
    SetAnimState();
    DisableUI();
    ClearSpeechText();
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->CheckCrossfade(*this);
        menus->UpdatePauseMenusRecord();
    }
}

void Menu::EndTransitionOn() {
    isEnabled = true;
    transitionProgress = 1.0f;
    isFading = false;
}

// Shapes the progress into the share still hidden. At progress 0.25, Linear gives 0.75 and Smooth
// gives 0.75 * 0.75 = 0.5625. A custom curve is read across its own time span, so one with keys
// from 0 to 4 is sampled at time 1 and its value taken from 1.
float Menu::GetFadeProgress() const {
    const float p = transitionProgress;
    switch (panMovement) {
    case PanMovement::Linear:
        return 1.0f - p;
    case PanMovement::Smooth:
        return (1.0f - p) * (1.0f - p);
    case PanMovement::CustomCurve: {
        // An empty curve has no first or last key to read, so the movement falls back to linear.
        if (timeCurve.length() == 0) return 1.0f - p;
        const float t0 = timeCurve[0].time;
        const float tN = timeCurve[timeCurve.length() - 1].time;
        return 1.0f - timeCurve.Evaluate(t0 + (tN - t0) * p);
    }
    }
    return 0.0f;
}

void Menu::UpdateTransition() {
    const float f = GetFadeProgress();
    // For an engine UI menu only the canvas group fade is applied here. Custom animations are
    // driven by SetAnimState, and the pan and zoom below are for framework menus.
    if (IsOstraUI()) {
        if (uiTransitionType == UITransition::CanvasGroupFade && canvasGroup && fadeSpeed > 0.0f)
            canvasGroup->alpha = 1.0f - f;
        return;
    }
    switch (transitionType) {
    case MenuTransition::Pan:
    case MenuTransition::FadeAndPan: {
        // The offset is a share of the playable area. Half hidden with panDistance 0.5 gives 0.25,
        // which on an area 1920 wide is 480 pixels. y grows downward, so Up puts the menu above
        // its place and it slides down as it appears.
        const float d = f * panDistance;
        Ostra::Vector2 offset;
        switch (panDirection) {
        case PanDirection::Up:
            offset = Ostra::Vector2(0.0f, -d);
            break;
        case PanDirection::Down:
            offset = Ostra::Vector2(0.0f, d);
            break;
        case PanDirection::Left:
            offset = Ostra::Vector2(-d, 0.0f);
            break;
        case PanDirection::Right:
            offset = Ostra::Vector2(d, 0.0f);
            break;
        }
        const Ostra::Rect area = MenuScreen::PlayableArea();
        panOffset = Ostra::Vector2(offset.x * area.width, offset.y * area.height);
        break;
    }
    case MenuTransition::Zoom: {
        const float z = 1.0f - f;
        zoomAmount = z;
        const Ostra::Vector2 along = Ostra::AnchorFraction(zoomAnchor);
        // Shifts the shrunken menu so that its anchor point stays put. For a 400 by 200 menu at
        // zoom 0.25 with an anchor fraction of (0.5, 0.5), the offset is (150, 75).
        panOffset = Ostra::Vector2((1.0f - z) * rect.width * along.x, (1.0f - z) * rect.height * along.y);
        break;
    }
    case MenuTransition::Fade:
    case MenuTransition::None:
        break;
    }
}

// Plays the state from the point the fade has reached, so a fade turned round midway carries on.
// "Off" runs the other way: at progress 0.75 it starts at 0.25. Without a fade, the instant state
// matching isEnabled is played.
void Menu::SetAnimState() {
    if (!IsOstraUI() || uiTransitionType != UITransition::CustomAnimation || fadeSpeed <= 0.0f) return;
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    Ostra::Animator* animator = canvasAnimator.Get();
    if (ui == nullptr || animator == nullptr || !ui->sceneObject().activeInHierarchy()) return;
    if (!isFading)
        animator->Play(isEnabled ? "OnInstant" : "OffInstant", 0, 0.0f);
    else if (fadeType == FadeType::fadeIn)
        animator->Play("On", 0, transitionProgress);
    else
        animator->Play("Off", 0, 1.0f - transitionProgress);
}

void Menu::ChangeGameState() {
    // An OnInteraction menu is exempt even when it blocks, so opening it leaves the current
    // hotspot selected.
    if (!IsBlocking() || appearType == AppearType::OnInteraction) return;
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) interaction->DeselectHotspot(true);
}

// Predicates

bool Menu::IsEnabled() const {
    // A menu locked during its fade-out still counts as enabled until the fade ends.
    if (_isLocked) return isEnabled && IsFadingOut();
    return isEnabled;
}

bool Menu::IsOn() const {
    // A menu in the middle of a fade is neither on nor off: IsOn() wants the fade finished, while
    // IsOff() wants the menu disabled or locked.
    return !_isLocked && isEnabled && !isFading;
}

bool Menu::IsOff() const {
    return _isLocked || !isEnabled;
}

bool Menu::IsVisible() const {
    return transitionProgress >= 1.0f && IsEnabled();
}

bool Menu::HasTransition() const {
    if (fadeSpeed <= 0.0f) return false;
    return IsOstraUI() ? uiTransitionType != UITransition::None : transitionType != MenuTransition::None;
}

float Menu::GetZoom() const {
    // Elements are scaled only when zoomElements is set. Otherwise they get 1 while the menu's own
    // zoomAmount changes.
    return !IsOstraUI() && transitionType == MenuTransition::Zoom && zoomElements ? zoomAmount : 1.0f;
}

bool Menu::CanPause() const {
    return IsPausingType(appearType);
}

bool Menu::IsManualControlled() const {
    return IsManualType(appearType);
}

bool Menu::ShowClickInCutscenesOption() const {
    return IsCutsceneType(appearType);
}

bool Menu::CanClickInCutscenes() const {
    return IsCutsceneType(appearType) && !ignoreMouseClicks && canClickInCutscene;
}

bool Menu::IsClickable() const {
    if (ignoreMouseClicks) return false;
    if (CurrentState() != GameState::Cutscene) return true;
    return canClickInCutscene && IsCutsceneType(appearType);
}

bool Menu::IsInGameplay(GameState gameState) {
    // Conversation options count as gameplay only when the settings allow it; without settings
    // they don't.
    if (gameState == GameState::Normal) return true;
    const auto& settings = KickStarter::settingsManager();
    return gameState == GameState::DialogOptions && settings && settings->allowGameplayDuringConversations;
}

bool Menu::CanCurrentlyKeyboardControl(GameState gameState) const {
    if (ignoreMouseClicks) return false;
    const auto& settings = KickStarter::settingsManager();
    if (!IsOstraUI() && settings && settings->inputMethod == InputMethod::TouchScreen) return false;
    const auto& menuManager = KickStarter::menuManager();
    if (!menuManager) return false;
    // A blocking menu is treated as paused whatever state is passed in, so the answer doesn't
    // depend on the pause having taken effect yet.
    if ((gameState == GameState::Paused || IsBlocking()) && menuManager->keyboardControlWhenPaused)
        return true;
    if (gameState == GameState::Cutscene && IsCutsceneType(appearType) && canClickInCutscene &&
        menuManager->keyboardControlWhenCutscene)
        return true;
    if (gameState == GameState::DialogOptions && appearType == AppearType::DuringConversation &&
        menuManager->keyboardControlWhenDialogOptions)
        return true;
    const PlayerInput* input = KickStarter::playerInput();
    if (IsInGameplay(gameState) && input != nullptr && input->canKeyboardControlMenusDuringGameplay &&
        IsPausingType(appearType))
        return !pauseWhenEnabled;
    return false;
}

bool Menu::GetsDuplicated() const {
    // A canvas placed in the scene is never copied per line, even with oneMenuPerSpeech set.
    return menuSource != MenuSource::OstraUiInScene && oneMenuPerSpeech &&
           appearType == AppearType::WhenSpeechPlays;
}

bool Menu::ShouldTurnOffWhenLoading() const {
    if (!IsManualType(appearType)) return false;
    // A null element is harmless here, as dynamic_cast of a null pointer gives null and simply
    // doesn't match.
    return std::any_of(elements.begin(), elements.end(), [](const auto& element) {
        return dynamic_cast<const MenuSavesList*>(element.get()) != nullptr;
    });
}

bool Menu::CanDoSmoothing(bool forGUI) const {
    // forGUI leaves out only the positionSmoothing flag, which tells whether smoothing could apply
    // to this menu at all. It needs a template canvas and one of the positions that follow
    // something.
    return !IsBlocking() && (forGUI || positionSmoothing) && menuSource == MenuSource::OstraUiTemplate &&
           (uiPositionType == UIPositionType::FollowCursor ||
            uiPositionType == UIPositionType::AboveSpeakingCharacter ||
            uiPositionType == UIPositionType::AbovePlayer);
}

// Interaction menus

void Menu::MatchInteractions(Hotspot* hotspot, bool includeInventory) {
    // A menu targets either a hotspot or an inventory item, so the other target is cleared.
    forInvInstance = nullptr;
    forHotspot = hotspot;
    const auto settings = KickStarter::settingsManager();
    for (const auto& element : elements) {
        if (auto* icon = dynamic_cast<MenuInteraction*>(element.get())) {
            // Icons are matched only when automatic hiding is on and there is a hotspot; otherwise
            // they stay as they were.
            if (settings && settings->autoHideInteractionIcons && hotspot != nullptr)
                icon->MatchInteractions(hotspot->useButtons);
        } else if (auto* box = dynamic_cast<MenuInventoryBox*>(element.get())) {
            if (includeInventory) {
                box->RecalculateSize(menuSource);
                Recalculate();
                box->AutoSetVisibility();
            } else {
                box->SetIsVisible(false);
            }
        }
    }
    Recalculate();
    Recalculate();
}

void Menu::MatchInteractions(const std::shared_ptr<InvInstance>& invInstance, bool includeInventory) {
    // Holding the shared pointer keeps the item alive for as long as the menu targets it.
    forInvInstance = invInstance;
    forHotspot = nullptr;
    const auto settings = KickStarter::settingsManager();
    for (const auto& element : elements) {
        if (auto* icon = dynamic_cast<MenuInteraction*>(element.get())) {
            if (settings && settings->autoHideInteractionIcons && invInstance)
                icon->MatchInteractions(*invInstance);
        } else if (auto* box = dynamic_cast<MenuInventoryBox*>(element.get())) {
            if (includeInventory) {
                box->RecalculateSize(menuSource);
                Recalculate();
                box->AutoSetVisibility();
            } else {
                box->SetIsVisible(false);
            }
        }
    }
    Recalculate();
    Recalculate();
}

void Menu::MatchLookInteraction() {
    const auto cursors = KickStarter::cursorManager();
    if (!cursors) return;
    for (const auto& element : elements)
        if (auto* icon = dynamic_cast<MenuInteraction*>(element.get()))
            icon->MatchInteraction(cursors->lookCursor_ID);
}

void Menu::MatchUseInteraction(const Button& button) {
    for (const auto& element : elements)
        if (auto* icon = dynamic_cast<MenuInteraction*>(element.get())) icon->MatchUseInteraction(button);
}

void Menu::HideInteractions() {
    for (const auto& element : elements) {
        if (auto* icon = dynamic_cast<MenuInteraction*>(element.get())) {
            icon->SetIsVisible(false);
            // Cleared along with visibility, so showing the icon again does not by itself make it
            // clickable.
            icon->isClickable = false;
        }
    }
}

// Stores both targets as given and leaves the elements untouched, unlike MatchInteractions, which
// clears the other target and updates icons and boxes.
void Menu::SetHotspot(Hotspot* hotspot, const std::shared_ptr<InvInstance>& invInstance) {
    forHotspot = hotspot;
    forInvInstance = invInstance;
}

Hotspot* Menu::TargetHotspot() const {
    return forHotspot.Get();
}

// Subtitles

void Menu::SetSpeech(Speech* newSpeech) {
    speech = newSpeech;
    for (const auto& element : elements)
        if (element) element->SetSpeech(newSpeech);
}

// Called once the menu is hidden, not when a fade-out starts, so a subtitle keeps its text while
// it fades. The menu's own speech pointer is left alone.
void Menu::ClearSpeechText() {
    for (const auto& element : elements)
        if (element) element->ClearSpeech();
}

// Elements

MenuElement* Menu::GetElementWithName(const std::string& menuElementName) const {
    // With duplicate titles the first element in order wins. The match is exact, including case.
    for (const auto& element : elements)
        if (element && element->title == menuElementName) return element.get();
    return nullptr;
}

MenuElement* Menu::GetFirstVisibleElement() const {
    // Visibility is asked again because an element may have been hidden since the list was built.
    for (MenuElement* element : visibleElements)
        if (element != nullptr && element->IsVisible()) return element;
    return nullptr;
}

void Menu::RefreshDialogueOptions() {
    // A locked menu is skipped even while it is still fading out, when IsEnabled() would be true.
    if (_isLocked || !IsEnabled()) return;
    const bool showsOptions =
        std::any_of(visibleElements.begin(), visibleElements.end(),
                    [](MenuElement* element) { return dynamic_cast<MenuDialogList*>(element) != nullptr; });
    if (showsOptions) Recalculate();
}

} // namespace Kel
