#include "menus/Menu.h"

#include "actionlists/ActionListAsset.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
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
#include "persistence/Options.h"
#include "persistence/SceneChanger.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GUI.h"
#include "platform/Mathf.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Kel {

namespace {

bool IsPausingType(AppearType type) {
    return type == AppearType::Manual || type == AppearType::MouseOver || type == AppearType::OnInputKey ||
           type == AppearType::OnInteraction || type == AppearType::OnContainer ||
           type == AppearType::OnViewDocument;
}

bool IsCutsceneType(AppearType type) {
    return type == AppearType::Manual || type == AppearType::DuringConversation ||
           type == AppearType::WhenSpeechPlays || type == AppearType::DuringCutscene ||
           type == AppearType::ExceptWhenPaused;
}

bool IsManualType(AppearType type) {
    return type == AppearType::Manual || type == AppearType::OnInputKey || type == AppearType::OnContainer ||
           type == AppearType::OnViewDocument;
}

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

bool AspectRatioEnforced() {
    const auto settings = KickStarter::settingsManager();
    return !settings || settings->AspectRatioEnforcementRule() != AspectRatioEnforcement::NoneEnforced;
}

bool IsLeft(Ostra::TextAnchor anchor) {
    return anchor == Ostra::TextAnchor::UpperLeft || anchor == Ostra::TextAnchor::MiddleLeft ||
           anchor == Ostra::TextAnchor::LowerLeft;
}

bool IsRight(Ostra::TextAnchor anchor) {
    return anchor == Ostra::TextAnchor::UpperRight || anchor == Ostra::TextAnchor::MiddleRight ||
           anchor == Ostra::TextAnchor::LowerRight;
}

bool IsUpper(Ostra::TextAnchor anchor) {
    return anchor == Ostra::TextAnchor::UpperLeft || anchor == Ostra::TextAnchor::UpperCenter ||
           anchor == Ostra::TextAnchor::UpperRight;
}

bool IsLower(Ostra::TextAnchor anchor) {
    return anchor == Ostra::TextAnchor::LowerLeft || anchor == Ostra::TextAnchor::LowerCenter ||
           anchor == Ostra::TextAnchor::LowerRight;
}

Ostra::Camera* CanvasCamera(Ostra::UI::Canvas& canvas) {
    return canvas.renderMode() == Ostra::UI::RenderMode::ScreenSpaceOverlay ? nullptr : canvas.worldCamera();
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
    id = 0;
    while (taken.count(id) > 0)
        ++id;
    title = "Menu " + std::to_string(id);
}

void Menu::Copy(const Menu& menu, bool fromEditor, bool forceUIFields) {
    menuSource = menu.menuSource;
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
    visibleElements.clear();
    selected_element = nullptr;
    selected_slot = 0;
    elementCount = -1;
    const bool ignoreOstraUI = !fromEditor && menu.menuSource == MenuSource::Kel;
    elements.clear();
    for (const auto& element : menu.elements)
        elements.push_back(element ? element->DuplicateSelf(fromEditor, ignoreOstraUI) : nullptr);
    canDoSmoothing = CanDoSmoothing(false);
}

void Menu::CreateDuplicate(const Menu& menuToCopy) {
    Copy(menuToCopy, false, false);
    LoadOstraUI(true);
    Recalculate();
    Initalise();
}

void Menu::DuplicateInGame(const Menu& otherMenu) {
    isDuplicate = true;
    Copy(otherMenu, false, false);
}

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

void Menu::EnableOnStart() {
    if (appearType != AppearType::Manual || !enabledOnStart || _isLocked) return;
    transitionProgress = 1.0f;
    EnableUI();
    TurnOn(false);
}

// Turning on and off

bool Menu::TurnOn(bool doFade) {
    if (IsOn()) return false;
    // A locked menu stays off, and says so.
    if (_isLocked) return false;

    if (!runtimeCanvas) LoadOstraUI(true);

    gameStateWhenTurnedOn = CurrentState();
    PositionByRuntime(*this);

    if (fadeSpeed <= 0.0f || !HasTransition()) doFade = false;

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
            SetCentre(Ostra::Vector2(q.x + (manualPosition.x - 50.0f) / 100.0f,
                                     q.y + (manualPosition.y - 50.0f) / 100.0f),
                      false);
        } else if (IsOstraUI() && uiPositionType == UIPositionType::AppearAtCursorAndFreeze) {
            EnableUI();
            const Ostra::Vector2 screenPosition(input->GetMousePosition().x,
                                                MenuScreen::Height() + 1.0f - pointer.y);
            PlayerMenus* menus = KickStarter::playerMenus();
            if (!runtimeCanvas || uiTransitionType != UITransition::None || menus == nullptr)
                SetCentre(screenPosition, false);
            else
                menus->RequestRepositionUpdate(*this, screenPosition);
        }
    }

    MenuSystem::OnMenuEnable(this);
    for (const auto& element : elements)
        if (element) element->OnMenuTurnOn(this);
    ChangeGameState();
    Recalculate();
    InitUIElements();

    dragOffset = Ostra::Vector2();
    isEnabled = true;
    isFading = doFade;

    RunList(actionListOnTurnOn);

    EnableUI();
    UpdatePauseRecord();
    PositionByRuntime(*this);

    if (EventManager* events = KickStarter::eventManager()) events->Call_OnMenuTurnOn(this, !doFade);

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
        fadeStartTime = Now() - transitionProgress * fadeSpeed;
    }

    SetAnimState();
    UpdatePauseRecord();
    return true;
}

bool Menu::TurnOff(bool doFade) {
    if (_isLocked || !isEnabled) return false;

    const bool wasNotFadingOut = !IsFadingOut();
    const SceneChanger* changer = KickStarter::sceneChanger();
    const bool fade =
        fadeSpeed > 0.0f && HasTransition() && doFade && (changer == nullptr || !changer->isLoading);

    if (!(IsFadingOut() && fade)) {
        if (EventManager* events = KickStarter::eventManager()) events->Call_OnMenuTurnOff(this, !fade);
    }

    if (appearType == AppearType::OnViewDocument) {
        if (RuntimeDocuments* documents = KickStarter::runtimeDocuments()) documents->CloseDocument();
    } else if (appearType == AppearType::OnContainer) {
        if (PlayerInput* input = KickStarter::playerInput()) input->activeContainer = nullptr;
    }

    if (isEnabled && !IsFadingOut()) {
        isFading = fade;
        if (!fade) {
            transitionProgress = 0.0f;
            UpdateTransition();
            isEnabled = false;
            isFading = false;
            DisableUI();
            ClearSpeechText();
        } else {
            fadeType = FadeType::fadeOut;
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

void Menu::HandleTransition() {
    if (!isFading || !isEnabled) return;
    // A duration changed to nothing while fading ends the fade at once.
    const float p = fadeSpeed > 0.0f ? (Now() - fadeStartTime) / fadeSpeed : 2.0f;
    if (fadeType == FadeType::fadeIn) {
        transitionProgress = p;
        if (p > 1.0f) {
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

float Menu::GetFadeProgress() const {
    const float p = transitionProgress;
    switch (panMovement) {
    case PanMovement::Linear:
        return 1.0f - p;
    case PanMovement::Smooth:
        return (1.0f - p) * (1.0f - p);
    case PanMovement::CustomCurve: {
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
    if (IsOstraUI()) {
        if (uiTransitionType == UITransition::CanvasGroupFade && canvasGroup && fadeSpeed > 0.0f)
            canvasGroup->alpha = 1.0f - f;
        return;
    }
    switch (transitionType) {
    case MenuTransition::Pan:
    case MenuTransition::FadeAndPan: {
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
        const float x = IsLeft(zoomAnchor)    ? 0.0f
                        : IsRight(zoomAnchor) ? (1.0f - z) * rect.width
                                              : (1.0f - z) * rect.width * 0.5f;
        const float y = IsUpper(zoomAnchor)   ? 0.0f
                        : IsLower(zoomAnchor) ? (1.0f - z) * rect.height
                                              : (1.0f - z) * rect.height * 0.5f;
        panOffset = Ostra::Vector2(x, y);
        break;
    }
    case MenuTransition::Fade:
    case MenuTransition::None:
        break;
    }
}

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
    if (!IsBlocking() || appearType == AppearType::OnInteraction) return;
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) interaction->DeselectHotspot(true);
}

// Predicates

bool Menu::IsEnabled() const {
    if (_isLocked) return isEnabled && IsFadingOut();
    return isEnabled;
}

bool Menu::IsOn() const {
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
    if (gameState == GameState::Normal) return true;
    const auto settings = KickStarter::settingsManager();
    return gameState == GameState::DialogOptions && settings && settings->allowGameplayDuringConversations;
}

bool Menu::CanCurrentlyKeyboardControl(GameState gameState) const {
    if (ignoreMouseClicks) return false;
    const auto settings = KickStarter::settingsManager();
    if (!IsOstraUI() && settings && settings->inputMethod == InputMethod::TouchScreen) return false;
    const auto menuManager = KickStarter::menuManager();
    if (!menuManager) return false;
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
    return menuSource != MenuSource::OstraUiInScene && oneMenuPerSpeech &&
           appearType == AppearType::WhenSpeechPlays;
}

bool Menu::ShouldTurnOffWhenLoading() const {
    if (!IsManualType(appearType)) return false;
    return std::any_of(elements.begin(), elements.end(), [](const auto& element) {
        return dynamic_cast<const MenuSavesList*>(element.get()) != nullptr;
    });
}

bool Menu::CanDoSmoothing(bool forGUI) const {
    return !IsBlocking() && (forGUI || positionSmoothing) && menuSource == MenuSource::OstraUiTemplate &&
           (uiPositionType == UIPositionType::FollowCursor ||
            uiPositionType == UIPositionType::AboveSpeakingCharacter ||
            uiPositionType == UIPositionType::AbovePlayer);
}

// Layout and geometry

void Menu::Recalculate() {
    if (IsOstraUI()) {
        AutoResize();
        return;
    }
    ResetVisibleElements();
    PositionElements();
    switch (sizeType) {
    case Kel_SizeType::AbsolutePixels:
        rect.width = manualSize.x;
        rect.height = manualSize.y;
        break;
    case Kel_SizeType::Manual:
        SetManualSize(Ostra::Vector2(manualSize.x / 100.0f, manualSize.y / 100.0f));
        break;
    case Kel_SizeType::Automatic:
        AutoResize();
        break;
    }
    switch (positionType) {
    case Kel_PositionType::Manual:
        SetCentre(Ostra::Vector2(manualPosition.x / 100.0f, manualPosition.y / 100.0f), true);
        break;
    case Kel_PositionType::Aligned:
        Align(alignment);
        manualPosition = GetCentre();
        break;
    case Kel_PositionType::Centred:
        SetCentre(Ostra::Vector2(0.5f, 0.5f), false);
        manualPosition = GetCentre();
        break;
    default:
        break;
    }
}

void Menu::ResetVisibleElements() {
    visibleElements.clear();
    for (const auto& element : elements) {
        // A missing element is kept, so that the layout reports it.
        if (!element) {
            visibleElements.push_back(nullptr);
            continue;
        }
        element->RecalculateSize(menuSource);
        if (element->IsVisible()) visibleElements.push_back(element.get());
    }
}

void Menu::PositionElements() {
    const float g = MenuScreen::PlayableArea().width * spacing / 100.0f;
    float cursor = 0.0f;
    for (MenuElement* element : visibleElements) {
        if (element == nullptr) {
            KelDebug::Log("Null element found");
            return;
        }
        if (element->positionType == Kel_PositionType2::RelativeToMenuSize) {
            if (sizeType == Kel_SizeType::Automatic) {
                KelDebug::LogError("Menu " + title +
                                   " cannot display because its size is Automatic, while its Element " +
                                   element->title + "'s Position is set to Relative");
                return;
            }
            element->SetRelativePosition(Ostra::Vector2(rect.width / 100.0f, rect.height / 100.0f));
            continue;
        }
        if (element->positionType == Kel_PositionType2::Aligned)
            element->SetPosition(orientation == MenuOrientation::Horizontal ? Ostra::Vector2(cursor + g, g)
                                                                            : Ostra::Vector2(g, cursor + g));
        cursor +=
            (orientation == MenuOrientation::Horizontal ? element->GetSize().x : element->GetSize().y) + g;
    }
}

void Menu::AutoResize(const MenuElement* elementToSkip) {
    visibleElements.clear();
    biggestElementSize = Ostra::Vector2();
    for (const auto& element : elements) {
        if (!element || element.get() == elementToSkip) continue;
        element->RecalculateSize(menuSource);
        if (!element->IsVisible()) continue;
        visibleElements.push_back(element.get());
        if (IsOstraUI()) continue;
        const Ostra::Vector2 corner = element->GetSizeFromCorner();
        biggestElementSize.x = std::max(biggestElementSize.x, corner.x);
        biggestElementSize.y = std::max(biggestElementSize.y, corner.y);
    }
    if (IsOstraUI()) return;
    const Ostra::Rect area = MenuScreen::PlayableArea();
    // The playable width spaces both axes.
    rect.width = biggestElementSize.x + spacing / 100.0f * area.width;
    rect.height = biggestElementSize.y + spacing / 100.0f * area.width;
    if (area.width > 0.0f && area.height > 0.0f)
        manualSize = Ostra::Vector2(rect.width * 100.0f / area.width, rect.height * 100.0f / area.height);
}

void Menu::SetManualSize(Ostra::Vector2 size) {
    const Ostra::Rect area = MenuScreen::PlayableArea();
    rect.width = size.x * area.width;
    rect.height = size.y * area.height;
}

void Menu::Align(Ostra::TextAnchor anchor) {
    const Ostra::Rect area = MenuScreen::PlayableArea();
    const Ostra::Vector2 o = MenuScreen::GameViewOffset();
    rect.x = IsLeft(anchor)    ? o.x
             : IsRight(anchor) ? o.x + area.width - rect.width
                               : o.x + (area.width - rect.width) / 2.0f;
    rect.y = IsUpper(anchor)   ? o.y
             : IsLower(anchor) ? o.y + area.height - rect.height
                               : o.y + (area.height - rect.height) / 2.0f;
}

void Menu::SetCentre(Ostra::Vector2 position, bool useAspectRatio) {
    const bool aspect = useAspectRatio && AspectRatioEnforced();
    if (IsOstraUI()) {
        SetCentreOnCanvas(position, aspect);
        return;
    }
    if (aspect) {
        const Ostra::Rect area = MenuScreen::PlayableArea();
        const Ostra::Vector2 o = MenuScreen::GameViewOffset();
        rect.x = o.x + position.x * area.width - rect.width / 2.0f;
        rect.y = o.y + position.y * area.height - rect.height / 2.0f;
    } else {
        const Ostra::Rect s = MenuScreen::SafeArea();
        rect.x = position.x * s.width - rect.width / 2.0f + s.x;
        rect.y = position.y * s.height - rect.height / 2.0f + (MenuScreen::Height() - s.height - s.y);
    }
    FitMenuInsideScreen();
}

void Menu::SetCentreOnCanvas(Ostra::Vector2 position, bool aspect) {
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    Ostra::UI::RectTransform* boundary = rectTransform.Get();
    if (ui == nullptr || boundary == nullptr) return;
    Ostra::Transform& target = boundary->transform();
    const float smoothing = canDoSmoothing && !isFading
                                ? Ostra::Mathf::Clamp(Ostra::Time::deltaTime() * 12.0f, 0.0f, 1.0f)
                                : 1.0f;

    if (ui->renderMode() == Ostra::UI::RenderMode::WorldSpace) {
        const Ostra::Vector3 current = target.position();
        const Ostra::Vector3 wanted(position.x, position.y, current.z);
        target.SetPosition(current + (wanted - current) * smoothing);
        UpdateDefaultRectTransformLocalPosition();
        return;
    }

    if (aspect) position = MenuScreen::CorrectScreenPositionForOstraUI(position);

    const Ostra::Rect s = MenuScreen::SafeArea();
    float x = position.x;
    float y = position.y;
    if (fitWithinScreen) {
        const Ostra::Rect size = boundary->rect();
        const Ostra::Vector2 pivot = boundary->pivot();
        const float k0 = ui->scaleFactor();
        const Ostra::Vector3 scale = target.localScale();
        const float left = size.width * pivot.x * k0 * scale.x;
        const float right = size.width * (1.0f - pivot.x) * k0 * scale.x;
        const float bottom = size.height * pivot.y * k0 * scale.y;
        const float top = size.height * (1.0f - pivot.y) * k0 * scale.y;
        x = s.x + Ostra::Mathf::Clamp(position.x - s.x, left, s.width - right);
        y = s.y + Ostra::Mathf::Clamp(position.y - s.y, bottom, s.height - top);
    }

    const float w = MenuScreen::Width();
    const float h = MenuScreen::Height();
    float k = 1.0f;
    const Ostra::UI::CanvasScaler* scaler = canvasScaler.Get();
    if (scaler != nullptr && scaler->enabled() &&
        scaler->uiScaleMode == Ostra::UI::ScaleMode::ScaleWithScreenSize &&
        scaler->referenceResolution.x > 0.0f && scaler->referenceResolution.y > 0.0f) {
        const float kx = w / scaler->referenceResolution.x;
        const float ky = h / scaler->referenceResolution.y;
        switch (scaler->screenMatchMode) {
        case Ostra::UI::ScreenMatchMode::Expand:
            k = std::min(kx, ky);
            break;
        case Ostra::UI::ScreenMatchMode::Shrink:
            k = std::max(kx, ky);
            break;
        case Ostra::UI::ScreenMatchMode::MatchWidthOrHeight:
            k = scaler->matchWidthOrHeight * ky + (1.0f - scaler->matchWidthOrHeight) * kx;
            break;
        }
    }
    // A scale of nothing would place the menu at infinity.
    if (k <= 0.0f) k = 1.0f;
    const Ostra::Vector3 current = target.localPosition();
    const Ostra::Vector3 wanted((x + (w - 2.0f * s.x - s.width) / 2.0f - w / 2.0f) / k,
                                (y + (h - 2.0f * s.y - s.height) / 2.0f - h / 2.0f) / k, current.z);
    target.SetLocalPosition(current + (wanted - current) * smoothing);
    UpdateDefaultRectTransformLocalPosition();
}

void Menu::SetCentre3D(Ostra::Vector3 position) {
    if (!IsOstraUI()) {
        SetCentre(Ostra::Vector2(position.x, position.y));
        return;
    }
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    Ostra::UI::RectTransform* boundary = rectTransform.Get();
    if (ui == nullptr || boundary == nullptr || ui->renderMode() != Ostra::UI::RenderMode::WorldSpace) return;
    boundary->transform().SetPosition(position);
    UpdateDefaultRectTransformLocalPosition();
}

void Menu::FitMenuInsideScreen() {
    if (!fitWithinScreen || positionType == Kel_PositionType::Centred ||
        positionType == Kel_PositionType::Aligned)
        return;
    const Ostra::Rect area = MenuScreen::PlayableArea();
    const Ostra::Vector2 o = MenuScreen::GameViewOffset();
    rect.x = std::clamp(rect.x, o.x, std::max(o.x, o.x + area.width - rect.width));
    rect.y = std::clamp(rect.y, o.y, std::max(o.y, o.y + area.height - rect.height));
}

Ostra::Rect Menu::GetRectAbsolute(const Ostra::Rect& rectRelative) const {
    return {rectRelative.x + dragOffset.x + rect.x, rectRelative.y + dragOffset.y + rect.y,
            rectRelative.width, rectRelative.height};
}

Ostra::Rect Menu::SlotRect(const MenuElement& element, int slot) const {
    Ostra::Rect absolute = GetRectAbsolute(element.GetSlotRectRelative(slot));
    absolute.x -= dragOffset.x;
    absolute.y -= dragOffset.y;
    return absolute;
}

bool Menu::ContainsElement(const MenuElement* element) const {
    return element != nullptr && std::any_of(elements.begin(), elements.end(),
                                             [element](const auto& own) { return own.get() == element; });
}

Ostra::Vector2 Menu::GetSlotCentre(const MenuElement* element, int slot) const {
    if (!ContainsElement(element)) return {};
    if (!IsOstraUI()) return SlotRect(*element, slot).center();
    Ostra::UI::RectTransform* slotRect = const_cast<MenuElement*>(element)->GetRectTransform(slot);
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (slotRect == nullptr || ui == nullptr) return {};
    const Ostra::Vector3 world = slotRect->transform().position();
    if (ui->renderMode() == Ostra::UI::RenderMode::WorldSpace) {
        const Ostra::Camera* camera = Ostra::Camera::main();
        if (camera == nullptr) return {};
        const Ostra::Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    return {world.x, MenuScreen::Height() - world.y};
}

bool Menu::UIRectContainsPoint(Ostra::UI::RectTransform* rectangle, Ostra::Vector2 point) {
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (rectangle == nullptr || ui == nullptr) return false;
    if (ignoreMouseClicks && canvasGroup && !canvasGroup->interactable) return false;
    Ostra::SceneObject& object = ui->sceneObject();
    const bool wasInactive = !object.activeSelf();
    if (wasInactive) object.SetActive(true);
    const bool inside = Ostra::UI::RectTransformUtility::RectangleContainsScreenPoint(
        *rectangle, Ostra::Vector2(point.x, MenuScreen::Height() - point.y), CanvasCamera(*ui));
    if (wasInactive) object.SetActive(false);
    return inside;
}

bool Menu::IsPointInside(Ostra::Vector2 point) {
    if (!IsOstraUI()) return GetRect().Contains(point);
    return UIRectContainsPoint(rectTransform.Get(), point);
}

bool Menu::IsPointerOverSlot(const MenuElement* element, int slot, Ostra::Vector2 point) {
    if (element == nullptr) return false;
    if (!IsOstraUI()) return GetRectAbsolute(element->GetSlotRectRelative(slot)).Contains(point);
    if (!runtimeCanvas) return false;
    return UIRectContainsPoint(const_cast<MenuElement*>(element)->GetRectTransform(slot), point);
}

int Menu::NumElements() {
    if (elementCount > 0) return elementCount;
    elementCount = static_cast<int>(elements.size());
    return elementCount;
}

// Drawing

void Menu::StartDisplay() {
    Ostra::Rect group(rect.x + dragOffset.x, rect.y + dragOffset.y, rect.width * zoomAmount,
                      rect.height * zoomAmount);
    if (isFading) {
        group.x += panOffset.x;
        group.y += panOffset.y;
    }
    Ostra::GUI::BeginGroup(group);
    if (backgroundTexture)
        Ostra::GUI::DrawTexture(Ostra::Rect(0.0f, 0.0f, rect.width, rect.height), backgroundTexture);
}

void Menu::EndDisplay() {
    Ostra::GUI::EndGroup();
}

// Interaction menus

void Menu::MatchInteractions(Hotspot* hotspot, bool includeInventory) {
    forInvInstance = nullptr;
    forHotspot = hotspot;
    const auto settings = KickStarter::settingsManager();
    for (const auto& element : elements) {
        if (auto* icon = dynamic_cast<MenuInteraction*>(element.get())) {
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
            icon->isClickable = false;
        }
    }
}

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

void Menu::ClearSpeechText() {
    for (const auto& element : elements)
        if (element) element->ClearSpeech();
}

// Dragging

void Menu::SetDragOffset(Ostra::Vector2 position, const Ostra::Rect& dragRect) {
    if (position.x < dragRect.x)
        position.x = dragRect.x;
    else if (position.x > dragRect.x + dragRect.width - rect.width)
        position.x = dragRect.x + dragRect.width - rect.width;
    if (position.y < dragRect.y)
        position.y = dragRect.y;
    else if (position.y > dragRect.y + dragRect.height - rect.height)
        position.y = dragRect.y + dragRect.height - rect.height;
    dragOffset = position;
}

// Elements

MenuElement* Menu::GetElementWithName(const std::string& menuElementName) const {
    for (const auto& element : elements)
        if (element && element->title == menuElementName) return element.get();
    return nullptr;
}

MenuElement* Menu::GetFirstVisibleElement() const {
    for (MenuElement* element : visibleElements)
        if (element != nullptr && element->IsVisible()) return element;
    return nullptr;
}

void Menu::RefreshDialogueOptions() {
    if (_isLocked || !IsEnabled()) return;
    const bool showsOptions =
        std::any_of(visibleElements.begin(), visibleElements.end(),
                    [](MenuElement* element) { return dynamic_cast<MenuDialogList*>(element) != nullptr; });
    if (showsOptions) Recalculate();
}

Ostra::SceneObject* Menu::GetObjectToSelect() const {
    if (autoSelectFirstVisibleElement) {
        for (MenuElement* element : visibleElements)
            if (element != nullptr)
                if (Ostra::SceneObject* object = element->GetObjectToSelect(0)) return object;
        return nullptr;
    }
    if (firstSelectedElement.empty()) return nullptr;
    for (MenuElement* element : visibleElements)
        if (element != nullptr && element->title == firstSelectedElement)
            return element->GetObjectToSelect(0);
    return nullptr;
}

// Keyboard and controller selection

void Menu::Select(const std::string& elementName, int slotIndex) {
    MenuElement* element = GetElementWithName(elementName);
    if (element == nullptr) {
        KelDebug::LogWarning("Cannot find element '" + elementName + "' inside Menu '" + title + "'");
        return;
    }
    Select(element, slotIndex);
}

void Menu::Select(MenuElement* element, int slotIndex) {
    if (element == nullptr) return;
    if (!element->IsVisible()) {
        KelDebug::LogWarning("Cannot select element '" + element->title + "' inside Menu '" + title +
                             "' because it is not visible!");
        return;
    }
    selected_element = element;
    selected_slot = slotIndex;
    if (!IsOstraUI() || !IsEnabled()) return;
    // The event system takes the chosen slot's control: for a many-slot element the first
    // slot's would be another entry than the one selected.
    Ostra::SceneObject* object = element->GetObjectToSelect(slotIndex);
    PlayerMenus* menus = KickStarter::playerMenus();
    if (object != nullptr && menus != nullptr) menus->SelectUIElement(object);
}

void Menu::AutoSelect() {
    if (IsOstraUI() || visibleElements.empty()) return;
    if (selected_element == nullptr) {
        for (MenuElement* element : visibleElements) {
            if (element != nullptr && element->isClickable && element->GetNumSlots() > 0) {
                selected_element = element;
                return;
            }
        }
        return;
    }
    if (!selected_element->IsVisible()) GetNearestSlot(selected_element, selected_slot);
}

void Menu::GetNearestSlot(const MenuElement* currentElement, int currentSlotIndex) {
    if (currentElement == nullptr) return;
    const Ostra::Vector2 c = GetRectAbsolute(currentElement->GetSlotRectRelative(currentSlotIndex)).center();
    MenuElement* nearest = nullptr;
    int nearestSlot = 0;
    float nearestDistance = 0.0f;
    for (MenuElement* element : visibleElements) {
        if (element == nullptr) continue;
        const std::vector<Ostra::Vector2> centres = element->GetSlotCentres(*this);
        for (std::size_t j = 0; j < centres.size(); ++j) {
            const float distance = (centres[j] - c).sqrMagnitude();
            if (nearest == nullptr || distance < nearestDistance) {
                nearest = element;
                nearestSlot = static_cast<int>(j);
                nearestDistance = distance;
            }
        }
    }
    if (nearest == nullptr) return;
    selected_element = nearest;
    selected_slot = nearestSlot;
}

bool Menu::GetNextSlot(Ostra::Vector2 inputDirection, bool scrollingLocked) {
    if (IsOstraUI()) return false;
    const float h = inputDirection.x;
    const float v = inputDirection.y;
    // The vertical axis is asked first, so a diagonal push moves up or down.
    Ostra::Vector2 direction;
    if (v > 0.1f)
        direction = Ostra::Vector2(0.0f, -1.0f);
    else if (v < -0.1f)
        direction = Ostra::Vector2(0.0f, 1.0f);
    else if (h < -0.1f)
        direction = Ostra::Vector2(-1.0f, 0.0f);
    else if (h > 0.1f)
        direction = Ostra::Vector2(1.0f, 0.0f);
    else
        return false;
    GetNextSlot(direction, scrollingLocked, selected_element, selected_slot);
    return true;
}

void Menu::GetNextSlot(Ostra::Vector2 direction, bool scrollingLocked, MenuElement* currentElement,
                       int currentSlotIndex) {
    if (currentElement == nullptr) return;
    if (currentElement->KeyboardControl(direction) || scrollingLocked) return;

    const Ostra::Vector2 c = GetRectAbsolute(currentElement->GetSlotRectRelative(currentSlotIndex)).center();
    const Ostra::Vector2 side(-direction.y, direction.x);
    MenuElement* candidate = currentElement;
    int candidateSlot = currentSlotIndex;
    float best = -1.0f;
    for (MenuElement* element : visibleElements) {
        if (element == nullptr) continue;
        const std::vector<Ostra::Vector2> centres = element->GetSlotCentres(*this);
        for (std::size_t j = 0; j < centres.size(); ++j) {
            const Ostra::Vector2 d = centres[j] - c;
            const float forward = Ostra::Vector2::Dot(d, direction);
            const float across = Ostra::Vector2::Dot(d, side);
            const float distance = d.sqrMagnitude();
            // Within a cone around the direction, and not the slot itself.
            if (forward <= 0.0f || std::abs(across * 0.5f) >= std::abs(forward) ||
                Ostra::Mathf::Approximately(distance, 0.0f))
                continue;
            const float score = forward / distance;
            if (best < 0.0f || score > best) {
                best = score;
                candidate = element;
                candidateSlot = static_cast<int>(j);
            }
        }
    }
    if (candidate == currentElement && candidateSlot == currentSlotIndex) return;
    selected_element = candidate;
    selected_slot = candidateSlot;
    if (SceneSettings* scene = KickStarter::sceneSettings())
        scene->PlayDefaultSound(candidate->GetHoverSound(candidateSlot), false, false);
}

// Engine UI binding

bool Menu::IsAuthoredPerLineMenu() const {
    return menuSource != MenuSource::OstraUiInScene && oneMenuPerSpeech &&
           appearType == AppearType::WhenSpeechPlays && !isDuplicate;
}

void Menu::LocateLocalCanvas() {
    switch (menuSource) {
    case MenuSource::OstraUiInScene:
        if (auto* found = ConstantID::GetComponent<Ostra::UI::Canvas>(
                canvasID, Ostra::SceneManager::GetActiveScene(), true))
            runtimeCanvas = found;
        break;
    case MenuSource::OstraUiTemplate: {
        if (!canvas) {
            runtimeCanvas = nullptr;
            break;
        }
        Ostra::SceneObject* instance = canvas->Instantiate();
        runtimeCanvas = nullptr;
        if (instance == nullptr) break;
        instance->SetName(canvas->name());
        Ostra::DontDestroyOnLoad(instance);
        runtimeCanvas = instance->GetComponent<Ostra::UI::Canvas>();
        break;
    }
    case MenuSource::Kel:
        runtimeCanvas = nullptr;
        break;
    }
}

void Menu::LoadOstraUI(bool addEventListeners) {
    if (!IsOstraUI()) return;
    LocateLocalCanvas();
    EnableUI();
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (ui == nullptr) {
        KelDebug::LogWarning(
            "The Menu '" + title + "' has its Source set to " +
            (menuSource == MenuSource::OstraUiTemplate ? "OstraUiTemplate" : "OstraUiInScene") +
            ", but no Linked Canvas can be found!");
    } else {
        Ostra::SceneObject* boundary = MenuElement::FindLinkedObject(ui, rectTransformID);
        rectTransform = boundary != nullptr ? boundary->GetComponent<Ostra::UI::RectTransform>() : nullptr;
        if (ui->worldCamera() == nullptr) ui->SetWorldCamera(KickStarter::CameraMain());
        if (boundary == &ui->sceneObject())
            KelDebug::LogWarning("The Menu '" + title +
                                     "' uses its Canvas as its boundary RectTransform - the boundary "
                                     "should be a child object of the Canvas.",
                                 ui);
        canvasGroup = ui->GetComponent<Ostra::UI::CanvasGroup>();
        canvasScaler = ui->GetComponent<Ostra::UI::CanvasScaler>();
        canvasAnimator = ui->GetComponent<Ostra::Animator>();
        if (uiTransitionType == UITransition::CanvasGroupFade && canvasGroup && fadeSpeed > 0.0f &&
            (_isLocked || !isEnabled || isFading))
            canvasGroup->alpha = 0.0f;
    }
    for (const auto& element : elements)
        if (element) element->LoadOstraUI(this, ui, addEventListeners);
    if (!isDuplicate) DisableUI();
}

void Menu::EnableUI() {
    if (!IsOstraUI() || IsAuthoredPerLineMenu()) return;
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (ui == nullptr) return;
    ui->sceneObject().SetActive(true);
    ui->SetEnabled(true);
    if (isDuplicate && uiTransitionType == UITransition::CanvasGroupFade && canvasGroup && fadeSpeed > 0.0f)
        canvasGroup->alpha = 0.0f;
}

void Menu::DisableUI() {
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (IsOstraUI() && ui != nullptr) {
        isFading = false;
        isEnabled = false;
        if (ui->sceneObject().activeSelf()) {
            SetAnimState();
            ui->sceneObject().SetActive(false);
        }
        PlayerMenus* menus = KickStarter::playerMenus();
        if (menus != nullptr && menus->DeselectEventSystemMenu(*this)) menus->FindFirstSelectedElement(this);
    }
    if (deleteUIWhenTurnOff) {
        if (ui != nullptr) Ostra::Destroy(&ui->sceneObject());
        if (PlayerMenus* menus = KickStarter::playerMenus()) menus->UnregisterCustomMenu(*this);
    }
}

void Menu::ClearParent() {
    if (IsAuthoredPerLineMenu()) return;
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    Ostra::SceneObject* root = Ostra::SceneObject::Find("_UI");
    if (ui == nullptr || root == nullptr) return;
    if (ui->transform().parent() == &root->transform()) ui->transform().SetParent(nullptr, true);
}

void Menu::AfterSceneChange() {
    if (menuSource == MenuSource::OstraUiTemplate) {
        if (Ostra::UI::Canvas* ui = runtimeCanvas.Get(); ui != nullptr && ui->worldCamera() == nullptr)
            ui->SetWorldCamera(KickStarter::CameraMain());
    } else if (menuSource == MenuSource::OstraUiInScene) {
        LoadOstraUI(true);
        Initalise();
        EnableOnStart();
    }
    if (!_isLocked && IsOn() && IsBlocking() && appearType != AppearType::OnInteraction) {
        if (PlayerInteraction* interaction = KickStarter::playerInteraction())
            interaction->DeselectHotspot(true);
    }
}

void Menu::InitUIElements() {
    if (!IsOstraUI()) return;
    const int language = Options::GetLanguage();
    for (const auto& element : elements) {
        if (!element) continue;
        if (element->GetNumSlots() == 0 || !element->IsVisible()) element->HideAllUISlots();
        for (int slot = 0; slot < element->GetNumSlots(); ++slot)
            element->PreDisplay(slot, language, false);
    }
}

void Menu::MakeUINonInteractive() {
    if (!IsClickable()) SetUIInteractableState(false);
}

void Menu::SetUIInteractableState(bool state) {
    if (!IsOstraUI()) return;
    for (const auto& element : elements)
        if (element) element->SetUIInteractableState(state);
}

void Menu::PreScreenshotBackup() {
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (!IsOstraUI() || ui == nullptr) return;
    if (!hideDuringSaveScreenshots) {
        isDisabledForScreenshot = false;
        return;
    }
    isDisabledForScreenshot = ui->sceneObject().activeSelf();
    ui->sceneObject().SetActive(false);
}

void Menu::PostScreenshotBackup() {
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (isDisabledForScreenshot && ui != nullptr) ui->sceneObject().SetActive(true);
}

void Menu::UpdateDefaultRectTransformLocalPosition() {
    if (!IsOstraUI() || hasMoved || defaultRectTransformLocalPosition.x != 0.0f ||
        defaultRectTransformLocalPosition.y != 0.0f)
        return;
    Ostra::UI::RectTransform* boundary = rectTransform.Get();
    if (boundary == nullptr) return;
    const Ostra::Vector3 local = boundary->transform().localPosition();
    defaultRectTransformLocalPosition = Ostra::Vector2(local.x, local.y);
    if (local.x != 0.0f || local.y != 0.0f) hasMoved = true;
}

MenuElement* Menu::GetElementWithSceneObject(const Ostra::SceneObject* sceneObject) const {
    if (!IsOstraUI()) return nullptr;
    for (const auto& element : elements)
        if (element && element->ReferencesObjectOrID(sceneObject, 0)) return element.get();
    return nullptr;
}

bool Menu::IsElementSelectedByEventSystem(int elementIndex, int slotIndex) const {
    if (!IsOstraUI() || elementIndex < 0 || elementIndex >= static_cast<int>(elements.size())) return false;
    const auto& element = elements[static_cast<std::size_t>(elementIndex)];
    return element && element->IsSelectedByEventSystem(slotIndex);
}

} // namespace Kel
