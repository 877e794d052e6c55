#include "menus/PlayerMenus.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListManager.h"
#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/ScreenGeometry.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/MatchingInvInteractionData.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/DetectHotspots.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuInput.h"
#include "menus/MenuInteraction.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuJournal.h"
#include "menus/MenuLabel.h"
#include "menus/MenuManager.h"
#include "menus/MenuScreen.h"
#include "menus/MenuSystem.h"
#include "persistence/MainData.h"
#include "persistence/Options.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/Camera.h"
#include "platform/GUI.h"
#include "platform/KeyCode.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

namespace Kel {

namespace {

GameState CurrentState() {
    StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->gameState() : GameState::Normal;
}

bool InGameplay() {
    StateHandler* handler = KickStarter::stateHandler();
    return handler == nullptr || handler->IsInGameplay();
}

InputMethod CurrentInputMethod() {
    const auto settings = KickStarter::settingsManager();
    return settings ? settings->inputMethod : InputMethod::MouseAndKeyboard;
}

std::shared_ptr<InvInstance> HoverStack() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr || !InvInstance::IsValid(inventory->HoverInstance())) return nullptr;
    return inventory->HoverInstance();
}

bool ItemSelected() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && InvInstance::IsValid(inventory->SelectedInstance());
}

Hotspot* ActiveHotspot() {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    return interaction != nullptr ? interaction->GetActiveHotspot() : nullptr;
}

DragState CurrentDragState() {
    PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->GetDragState() : DragState::None;
}

MouseState CurrentMouseState(bool forScene) {
    PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->GetMouseState(forScene) : MouseState::Normal;
}

bool GameplayBlocked() {
    ActionListManager* lists = KickStarter::actionListManager();
    return lists != nullptr && lists->IsGameplayBlocked();
}

bool InConversation() {
    PlayerInput* input = KickStarter::playerInput();
    return input != nullptr && input->IsInConversation(false);
}

void PlayDefaultSound(const std::shared_ptr<Ostra::AudioClip>& clip) {
    if (!clip) return;
    if (SceneSettings* scene = KickStarter::sceneSettings()) scene->PlayDefaultSound(clip, false, false);
}

bool HoldsInventoryBox(const Menu& menu) {
    return std::any_of(menu.elements.begin(), menu.elements.end(), [](const auto& element) {
        return dynamic_cast<const MenuInventoryBox*>(element.get()) != nullptr ||
               dynamic_cast<const MenuCrafting*>(element.get()) != nullptr;
    });
}

// Whole-string parses with the record's defaults on failure.
int ParseInt(std::string_view text, int fallback) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

bool ParseBool(const std::string& text) {
    return Ostra::StringUtil::ToLower(text) == "true";
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

void DropLast(std::string& text, char separator) {
    if (!text.empty() && text.back() == separator) text.pop_back();
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Registered menus whose own ID would not come out negative take IDs from here down, below every
// ID of the manager's menus and of the other registered menus.
constexpr int firstSeparateCustomID = -100000;

} // namespace

PlayerMenus::PlayerMenus() = default;

void PlayerMenus::OnEnable() {
    EventManager::OnInitialiseScene.Add(
        [this] {
            CreateEventSystem();
            for (const auto& menu : std::vector<std::shared_ptr<Menu>>(menus))
                menu->AfterSceneChange();
            for (const auto& menu : std::vector<std::shared_ptr<Menu>>(customMenus))
                menu->AfterSceneChange();
            UpdatePauseMenusRecord();
            CycleMouseOverUIs();
        },
        this);
    EventManager::OnAddSubScene.Add(
        [](SubScene*) {
            for (Menu* menu : GetMenus(true)) {
                if (menu->menuSource != MenuSource::OstraUiInScene) continue;
                menu->LoadOstraUI(true);
                menu->Initalise();
            }
        },
        this);
    EventManager::OnEnterGameState.Add(
        [](GameState state) {
            if (state != GameState::Cutscene) return;
            for (Menu* menu : GetMenus(true))
                menu->MakeUINonInteractive();
        },
        this);
    EventManager::OnExitGameState.Add(
        [](GameState state) {
            if (state != GameState::Cutscene) return;
            for (Menu* menu : GetMenus(true))
                menu->MakeUIInteractive();
        },
        this);
    EventManager::OnMouseOverMenu.Add(
        [this](Menu* menu, MenuElement* element, int slot) { OnMouseOverMenu(menu, element, slot); }, this);
}

void PlayerMenus::OnDisable() {
    EventManager::OnInitialiseScene.RemoveOwner(this);
    EventManager::OnAddSubScene.RemoveOwner(this);
    EventManager::OnEnterGameState.RemoveOwner(this);
    EventManager::OnExitGameState.RemoveOwner(this);
    EventManager::OnMouseOverMenu.RemoveOwner(this);
}

// Building the menus

void PlayerMenus::RebuildMenus(std::shared_ptr<MenuManager> menuManager) {
    if (!menuManager) menuManager = KickStarter::menuManager();

    for (const auto& menu : menus) {
        Ostra::UI::Canvas* ui = menu->RuntimeCanvas();
        if (menu->menuSource == MenuSource::OstraUiTemplate && ui != nullptr && !menu->GetsDuplicated())
            Ostra::Destroy(&ui->sceneObject());
    }

    menus.clear();
    if (menuManager) {
        menuManager->Upgrade();
        pauseTexture = menuManager->pauseTexture;
        for (const auto& authored : menuManager->menus) {
            if (!authored) continue;
            auto menu = std::make_shared<Menu>();
            menu->Copy(*authored, false, false);
            if (!authored->GetsDuplicated()) {
                if (menu->menuSource == MenuSource::OstraUiInScene)
                    menu->LoadOstraUI(false);
                else if (menu->menuSource == MenuSource::OstraUiTemplate &&
                         menu->appearType == AppearType::MouseOver)
                    menu->LoadOstraUI(true);
            }
            menu->Recalculate();
            menus.push_back(menu);
            menu->Initalise();
        }
    }

    CreateEventSystem();
    for (const auto& menu : menus)
        menu->Recalculate();
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnGenerateMenus();
    CycleMouseOverUIs();
}

void PlayerMenus::CreateEventSystem() {
    if (Ostra::UI::EventSystem* local = Ostra::FindObjectOfType<Ostra::UI::EventSystem>()) {
        if (!eventSystem) {
            eventSystem = local;
            KelDebug::LogWarning(
                "A local EventSystem object was found in the scene.  This will override the one created by "
                "Kel, and may cause problems.  A custom EventSystem template can be assigned in the Menu "
                "Manager.",
                local);
        }
        return;
    }
    const auto menuManager = KickStarter::menuManager();
    if (!menuManager) return;
    if (menuManager->eventSystem) {
        Ostra::SceneObject* instance = menuManager->eventSystem->Instantiate();
        if (instance == nullptr) return;
        instance->SetName(menuManager->eventSystem->name());
        eventSystem = instance->GetComponent<Ostra::UI::EventSystem>();
        return;
    }
    const auto all = GetMenus(true);
    if (std::none_of(all.begin(), all.end(), [](const Menu* menu) { return menu->IsOstraUI(); })) return;
    Ostra::SceneObject* object = Ostra::SceneObject::Create("EventSystem");
    eventSystem = object->AddComponent<Ostra::UI::EventSystem>();
    object->AddComponent<Ostra::UI::StandaloneInputModule>();
}

void PlayerMenus::CycleMouseOverUIs() {
    std::vector<std::weak_ptr<Menu>> mouseOverMenus;
    for (const auto& menu : menus)
        if (menu->IsOstraUI() && menu->appearType == AppearType::MouseOver) mouseOverMenus.push_back(menu);
    if (!mouseOverMenus.empty()) StartRoutine(CycleMouseOverUIsRoutine(std::move(mouseOverMenus)));
}

Ostra::Routine PlayerMenus::CycleMouseOverUIsRoutine(std::vector<std::weak_ptr<Menu>> mouseOverMenus) {
    // Their canvases are laid out once before the pointer is tested against them.
    for (const auto& weak : mouseOverMenus)
        if (const auto menu = weak.lock()) menu->EnableUI();
    co_await Ostra::WaitForEndOfFrame{};
    for (const auto& weak : mouseOverMenus)
        if (const auto menu = weak.lock()) menu->DisableUI();
}

void PlayerMenus::ClearParents() {
    for (const auto& menu : menus)
        if (menu->IsOstraUI() && menu->RuntimeCanvas() != nullptr) menu->ClearParent();
}

void PlayerMenus::ShowEnabledOnStartMenus() {
    for (const auto& menu : std::vector<std::shared_ptr<Menu>>(menus))
        menu->EnableOnStart();
}

// The frame

void PlayerMenus::UpdateLoadingMenus() {
    const int language = Options::GetLanguage();
    for (const auto& menu : std::vector<std::shared_ptr<Menu>>(menus))
        if (menu->appearType == AppearType::WhileLoading)
            UpdateMenu(*menu, language, false, menu->IsEnabled());
}

void PlayerMenus::UpdateAllMenus() {
    releasedCustomMenus.clear();
    if (keyboard) {
        if (const auto input = std::dynamic_pointer_cast<MenuInput>(selectedInputBox.lock()))
            input->label = keyboard->text();
    }

    interactionMenuIsOn = AreInteractionMenusOn();
    int language = Options::GetLanguage();

    if (!(interactionMenuIsOn && isMouseOverInteractionMenu)) {
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        if (inventory != nullptr && InvInstance::IsValid(inventory->HoverInstance())) {
            oldHoverInstance = inventory->HoverInstance();
            inventory->ClearHoverItem();
        } else {
            oldHoverInstance = nullptr;
        }
    }

    foundMouseOverMenu = false;
    foundMouseOverInteractionMenu = false;
    foundMouseOverInventory = false;
    foundCanKeyboardControl = false;
    elementIdentifier = -1;
    elementHover = {-1, -1, -1};
    hotspotLabelOverride.clear();

    for (const auto& menu : std::vector<std::shared_ptr<Menu>>(menus)) {
        UpdateMenu(*menu, language, false, menu->IsEnabled());
        if (!menu->IsEnabled() && menu->IsOff() && menuIdentifier == menu->ID()) menuIdentifier = -1;
    }

    for (std::size_t i = 0; i < dupSpeechMenus.size();) {
        const std::shared_ptr<Menu> menu = dupSpeechMenus[i];
        UpdateMenu(*menu, language, false, true);
        // Copies that went off during a pause are kept until the pause ends.
        if (menu->IsOff() && CurrentState() != GameState::Paused) {
            if (Ostra::UI::Canvas* ui = menu->RuntimeCanvas(); ui != nullptr && menu->IsOstraUI())
                Ostra::Destroy(&ui->sceneObject());
            dupSpeechMenus.erase(dupSpeechMenus.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }

    // A script may unregister a menu while the list is being updated.
    for (std::size_t i = 0; i < customMenus.size(); ++i) {
        const std::shared_ptr<Menu> menu = customMenus[i];
        UpdateMenu(*menu, language, false, menu->IsEnabled());
        if (!menu->IsEnabled() && menu->IsOff() && menuIdentifier == menu->ID()) menuIdentifier = -1;
    }

    CheckForDirectNav();

    if (ArePauseMenusOn(nullptr))
        pauseAlpha = pauseAlpha < 1.0f ? pauseAlpha + 0.1f : 1.0f;
    else
        pauseAlpha = pauseAlpha > 0.0f ? pauseAlpha - 0.1f : 0.0f;

    isMouseOverInventory = foundMouseOverInventory;
    isMouseOverMenu = foundMouseOverMenu;
    isMouseOverInteractionMenu = foundMouseOverInteractionMenu;
    canKeyboardControl = foundCanKeyboardControl;

    if (const auto overMenu = mouseOverMenu.lock();
        overMenu && (elementHover != lastElementHover || menuIdentifier != lastMenuIdentifier)) {
        if (!(overMenu->IsOstraUI() && overMenu->CanCurrentlyKeyboardControl(CurrentState()))) {
            if (EventManager* events = KickStarter::eventManager())
                events->Call_OnMouseOverMenuElement(overMenu.get(), mouseOverElement.lock().get(),
                                                    mouseOverElementSlot);
        }
    }
    lastElementHover = elementHover;
    lastMenuIdentifier = menuIdentifier;

    language = Options::GetLanguage();
    for (const auto& menu : std::vector<std::shared_ptr<Menu>>(menus))
        UpdateMenu(*menu, language, true, menu->IsEnabled());
}

void PlayerMenus::UpdateMenu(Menu& menu, int languageNumber, bool justPosition, bool updateElements) {
    PlayerInput* input = KickStarter::playerInput();
    const Ostra::Vector2 p = input != nullptr ? input->GetInvertedMouse() : Ostra::Vector2();
    UpdateMenuPosition(menu, p, false);
    if (justPosition) return;
    menu.HandleTransition();
    UpdateAppearRule(menu, p, updateElements);
    if (updateElements) UpdateElements(menu, languageNumber, false);
}

bool PlayerMenus::IsOnInputKeyToggled(Menu& menu) {
    PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) return false;
    // An undefined button toggles nothing; only a real input can say so.
    if (!input->InputGetButtonDownDelegate && !menu.toggleKey.empty() &&
        !Ostra::Input::IsButtonDefined(menu.toggleKey) && input->menuButtonInput != menu.toggleKey) {
        if (CurrentInputMethod() != InputMethod::TouchScreen)
            KelDebug::LogWarning("No '" + menu.toggleKey +
                                 "' button exists - please define one in the Input Manager.");
        return false;
    }
    return input->InputGetButtonDown(menu.toggleKey, false);
}

void PlayerMenus::UpdateAppearRule(Menu& menu, Ostra::Vector2 p, bool& updateElements) {
    const GameState state = CurrentState();
    const bool inGameplay = InGameplay();
    const bool locked = menu.isLocked();
    const bool notIgnoring = !menu.ignoreMouseClicks;
    // Testing an engine UI menu shows its canvas for a moment, so the pointer is tested only where
    // a rule needs it.
    std::optional<bool> insideCache;
    auto inside = [&] {
        if (!insideCache) insideCache = menu.IsPointInside(p);
        return *insideCache;
    };
    auto mark = [this] { foundMouseOverMenu = true; };

    // The first branch of the rules that follow gameplay: on, and marked while the pointer is inside.
    auto showAndMark = [&] {
        if (menu.IsOff()) menu.TurnOn();
        if (menu.IsOn() && notIgnoring && inside()) mark();
    };

    switch (menu.appearType) {
    case AppearType::Manual:
        if (menu.IsVisible() && !locked && notIgnoring && inside()) mark();
        break;
    case AppearType::MouseOver: {
        const bool show = !locked && inside() && CurrentDragState() != DragState::Moveable &&
                          (inGameplay || (menu.pauseWhenEnabled && state == GameState::Paused));
        if (show) {
            if (menu.IsOff()) menu.TurnOn();
            if (notIgnoring) mark();
        } else if (!menu.pauseWhenEnabled && state == GameState::Paused) {
            menu.ForceOff();
        } else {
            menu.TurnOff();
        }
        break;
    }
    case AppearType::DuringConversation:
        if (menu.IsEnabled() && !locked && notIgnoring && inside()) mark();
        if (InConversation() && state == GameState::DialogOptions)
            menu.TurnOn();
        else if (state == GameState::Paused)
            menu.ForceOff();
        else
            menu.TurnOff();
        break;
    case AppearType::OnInputKey:
        if (menu.IsEnabled() && !locked && notIgnoring && inside()) mark();
        if (IsOnInputKeyToggled(menu)) {
            if (menu.IsEnabled())
                menu.TurnOff();
            else if (state == GameState::Paused)
                CrossFade(menu);
            else
                menu.TurnOn();
        }
        break;
    case AppearType::OnInteraction:
        if (!UpdateInteractionMenu(menu, inside)) updateElements = false;
        break;
    case AppearType::OnHotspot: {
        const auto settings = KickStarter::settingsManager();
        Hotspot* hotspot = ActiveHotspot();
        if (settings && settings->interactionMethod == Kel_InteractionMethod::ContextSensitive && !locked &&
            !ItemSelected() && hotspot != nullptr) {
            menu.HideInteractions();
            if (hotspot->HasContextUse()) {
                if (const auto button = hotspot->GetFirstUseButton()) menu.MatchUseInteraction(*button);
            }
            if (hotspot->HasContextLook()) menu.MatchLookInteraction();
            menu.Recalculate();
        }
        if (!GetHotspotLabel().empty() && !locked && state != GameState::Cutscene) {
            menu.TurnOn();
            if (menu.IsOstraUI()) UpdateMenuPosition(menu, p, false);
        } else {
            menu.TurnOff();
        }
        break;
    }
    case AppearType::WhenSpeechPlays: {
        if (state == GameState::Paused) {
            if (!menu.showWhenPaused) menu.TurnOff();
            break;
        }
        const Dialog* dialog = KickStarter::dialog();
        const Speech* line =
            menu.GetsDuplicated() ? menu.speech : (dialog != nullptr ? dialog->GetLatestSpeech() : nullptr);
        if (line != nullptr && line->MenuCanShow(&menu) && SubtitlesAllowed(menu))
            menu.TurnOn();
        else
            menu.TurnOff();
        break;
    }
    case AppearType::DuringGameplay:
        if (inGameplay && !locked) {
            showAndMark();
        } else if (state == GameState::Paused || state == GameState::DialogOptions) {
            menu.TurnOff();
        } else if (menu.IsOn()) {
            const StateHandler* handler = KickStarter::stateHandler();
            if (GameplayBlocked() || (handler != nullptr && handler->EnforceCutsceneMode())) menu.TurnOff();
        }
        break;
    case AppearType::OnContainer: {
        const PlayerInput* input = KickStarter::playerInput();
        if (input != nullptr && input->activeContainer && !locked &&
            (inGameplay || (state == GameState::Paused && menu.IsBlocking()))) {
            if (menu.IsVisible() && notIgnoring && inside()) mark();
            menu.TurnOn();
        } else {
            menu.TurnOff();
        }
        break;
    }
    case AppearType::WhileLoading: {
        const SceneChanger* changer = KickStarter::sceneChanger();
        const auto settings = KickStarter::settingsManager();
        if ((changer != nullptr && changer->isLoading) || (settings && settings->IsInLoadingScene()))
            menu.TurnOn();
        else
            menu.TurnOff();
        break;
    }
    case AppearType::DuringCutscene:
        if (state == GameState::Cutscene && !locked) {
            if (menu.IsOff()) menu.TurnOn();
            if (menu.IsOn() && inside()) mark();
        } else if (state == GameState::Paused) {
            menu.TurnOff();
        } else if (menu.IsOn() && !GameplayBlocked()) {
            menu.TurnOff();
        }
        break;
    case AppearType::WhileInventorySelected:
        if (ItemSelected())
            menu.TurnOn();
        else
            menu.TurnOff();
        break;
    case AppearType::ExceptWhenPaused:
        if (state != GameState::Paused && !locked)
            showAndMark();
        else if (state == GameState::Paused)
            menu.TurnOff();
        break;
    case AppearType::DuringGameplayAndConversations:
        if (!locked && (state == GameState::Normal || state == GameState::DialogOptions)) {
            showAndMark();
        } else if (state == GameState::Paused) {
            menu.TurnOff();
        } else if (menu.IsOn() && GameplayBlocked()) {
            menu.TurnOff();
        }
        break;
    case AppearType::OnViewDocument: {
        const RuntimeDocuments* documents = KickStarter::runtimeDocuments();
        const StateHandler* handler = KickStarter::stateHandler();
        const bool paused = handler != nullptr && handler->IsPaused();
        if (documents != nullptr && documents->ActiveDocument() != nullptr && !locked &&
            (!paused || menu.IsBlocking())) {
            if (menu.IsVisible() && notIgnoring && inside()) mark();
            menu.TurnOn();
        } else {
            menu.TurnOff();
        }
        break;
    }
    }
}

bool PlayerMenus::UpdateInteractionMenu(Menu& menu, const std::function<bool()>& inside) {
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    const GameState state = CurrentState();
    if (!settings) return true;

    Player* player = KickStarter::player();
    Hotspot* target = menu.TargetHotspot();
    if (player != nullptr && settings->hotspotDetection == HotspotDetection::PlayerVicinity &&
        player->hotspotDetector && settings->closeInteractionMenusIfPlayerLeavesVicinity &&
        target != nullptr && !player->hotspotDetector->IsHotspotInTrigger(target)) {
        menu.TurnOff();
        return false;
    }

    const bool active =
        menu.IsEnabled() && (InGameplay() || menu.pauseWhenEnabled ||
                             (state == GameState::Paused && InvInstance::IsValid(menu.forInvInstance) &&
                              menu.GetGameStateWhenTurnedOn() == GameState::Paused));
    const bool notIgnoring = !menu.ignoreMouseClicks;

    if (!active) {
        if (state == GameState::Paused)
            menu.ForceOff();
        else if (ActiveHotspot() == nullptr)
            menu.TurnOff();
        return true;
    }

    if (settings->CanClickOffInteractionMenu()) {
        interactionMenuPauses = menu.pauseWhenEnabled;
        if (notIgnoring && inside()) {
            foundMouseOverInteractionMenu = true;
        } else if (CurrentMouseState(true) == MouseState::SingleClick && ShouldCloseInteractionMenu()) {
            if (input != nullptr) input->ResetMouseClick();
            menu.TurnOff();
        }
        return true;
    }

    if (notIgnoring && inside()) {
        foundMouseOverInteractionMenu = true;
        return true;
    }
    const bool outside = notIgnoring;
    Hotspot* hotspot = ActiveHotspot();
    const std::shared_ptr<InvInstance> hover = HoverStack();
    const bool chti = settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction;
    const SelectInteractions selection = settings->SelectInteractionMethod();
    if (outside && hotspot == nullptr && !hover &&
        !(chti && settings->cancelInteractions != CancelInteractions::CursorLeavesMenuOrHotspot)) {
        menu.TurnOff();
    } else if (outside && chti && settings->cancelInteractions == CancelInteractions::CursorLeavesMenu &&
               selection == SelectInteractions::ClickingMenu && !menu.IsFadingIn()) {
        if (repositionMenu.lock().get() != &menu) menu.TurnOff();
    } else if (hotspot == nullptr && !hover && chti &&
               settings->selectInteractions == SelectInteractions::CyclingMenuAndClickingHotspot) {
        menu.TurnOff();
    } else if (selection == SelectInteractions::CyclingMenuAndClickingHotspot &&
               (hotspot != nullptr || hover)) {
    } else if (hotspot == nullptr || settings->inputMethod == InputMethod::TouchScreen) {
    } else if (!ItemSelected()) {
        if (hover) menu.TurnOff();
    } else {
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        if (inventory == nullptr || inventory->SelectedInstance() != hover) menu.TurnOff();
    }
    return true;
}

bool PlayerMenus::ShouldCloseInteractionMenu() const {
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->inputMethod != InputMethod::TouchScreen) return true;
    if (ActiveHotspot() == nullptr && !HoverStack()) return true;
    return settings->closeInteractionMenuIfTapHotspot;
}

bool PlayerMenus::SubtitlesAllowed(const Menu& menu) const {
    if (menu.forceSubtitles) return true;
    if (!Options::optionsData || Options::AreSubtitlesOn()) return true;
    const auto speechManager = KickStarter::speechManager();
    const Dialog* dialog = KickStarter::dialog();
    return speechManager && speechManager->forceSubtitles && (dialog == nullptr || !dialog->FoundAudio());
}

// Positioning

void PlayerMenus::UpdateMenuPosition(Menu& menu, Ostra::Vector2 invertedMouse, bool force) {
    if (!menu.IsEnabled() && !force) return;
    if (menu.appearType == AppearType::WhenSpeechPlays && !menu.isDuplicate) {
        const Dialog* dialog = KickStarter::dialog();
        const Speech* latest = dialog != nullptr ? dialog->GetLatestSpeech() : nullptr;
        if (latest != nullptr && !latest->MenuCanShow(&menu)) return;
    }
    if (menu.IsOstraUI())
        PositionUIMenu(menu, invertedMouse);
    else
        PositionKelMenu(menu, invertedMouse);
}

bool PlayerMenus::HoveredSlotCentre(Menu& menu, Ostra::Vector2& centre) const {
    if (menu.TargetHotspot() != nullptr && !InvInstance::IsValid(menu.forInvInstance)) return false;
    std::shared_ptr<InvInstance> stack =
        InvInstance::IsValid(menu.forInvInstance) ? menu.forInvInstance : HoverStack();
    const auto boxMenu = activeInventoryBoxMenu.lock();
    if (!stack || !boxMenu) return false;
    std::optional<int> slot;
    const MenuElement* element = nullptr;
    if (const auto crafting = std::dynamic_pointer_cast<MenuCrafting>(activeCrafting.lock())) {
        slot = crafting->GetItemSlot(stack.get());
        element = crafting.get();
    } else if (const auto box = std::dynamic_pointer_cast<MenuInventoryBox>(activeInventoryBox.lock())) {
        slot = box->GetItemSlot(stack.get());
        element = box.get();
    }
    // A stack the element does not show gives no place to follow.
    if (!slot) return false;
    centre = boxMenu->GetSlotCentre(element, *slot);
    return true;
}

void PlayerMenus::PositionUIMenu(Menu& menu, Ostra::Vector2 point) {
    const float screenHeight = MenuScreen::Height();
    Ostra::UI::Canvas* ui = menu.RuntimeCanvas();
    const bool worldCanvas = ui != nullptr && ui->renderMode() == Ostra::UI::RenderMode::WorldSpace;
    switch (menu.uiPositionType) {
    case UIPositionType::FollowCursor: {
        const Ostra::Vector2 screen(point.x, screenHeight + 1.0f - point.y);
        if (worldCanvas) {
            const Ostra::Camera* camera = ui->worldCamera();
            if (camera != nullptr)
                menu.SetCentre3D(camera->ScreenToWorldPoint(Ostra::Vector3(screen.x, screen.y, 10.0f)));
        } else {
            menu.SetCentre(screen, false);
        }
        break;
    }
    case UIPositionType::OnHotspot:
        if (!isMouseOverMenu && !canKeyboardControl) {
            if (InvInstance::IsValid(menu.forInvInstance)) break;
            if (MoveUIMenuToHotspot(menu, menu.TargetHotspot())) break;
            if (MoveUIMenuToHotspot(menu, ActiveHotspot())) break;
            if (AreInteractionMenusOn()) {
                if (PlayerInteraction* interaction = KickStarter::playerInteraction())
                    MoveUIMenuToHotspot(menu, interaction->GetLastOrActiveHotspot());
            }
        } else {
            Ostra::Vector2 centre;
            if (HoveredSlotCentre(menu, centre))
                menu.SetCentre(Ostra::Vector2(centre.x, screenHeight - centre.y), false);
        }
        break;
    case UIPositionType::AboveSpeakingCharacter:
    case UIPositionType::AbovePlayer:
        if (const Char* character =
                CharacterAbove(menu, menu.uiPositionType == UIPositionType::AbovePlayer)) {
            if (worldCanvas)
                menu.SetCentre3D(character->GetSpeechWorldPosition());
            else
                menu.SetCentre(ScreenGeometry::Main().ConvertRelativeScreenSpaceToUI(
                                   character->GetSpeechScreenPosition(menu.fitWithinScreen)),
                               false);
        }
        break;
    default:
        break;
    }
}

void PlayerMenus::PositionKelMenu(Menu& menu, Ostra::Vector2 point) {
    if (menu.sizeType == Kel_SizeType::Automatic && menu.autoSizeEveryFrame) menu.Recalculate();
    if (point.x == 0.0f && point.y == 0.0f) {
        if (const PlayerInput* input = KickStarter::playerInput()) point = input->GetInvertedMouse();
    }
    const Ostra::Vector2 offset(menu.manualPosition.x / 100.0f - 0.5f, menu.manualPosition.y / 100.0f - 0.5f);
    switch (menu.positionType) {
    case Kel_PositionType::FollowCursor: {
        const Ostra::Vector2 q = MenuScreen::ConvertToMenuSpace(point);
        menu.SetCentre(Ostra::Vector2(q.x + offset.x, q.y + offset.y), false);
        break;
    }
    case Kel_PositionType::OnHotspot:
        if (!isMouseOverInventory) {
            if (InvInstance::IsValid(menu.forInvInstance)) break;
            if (MoveMenuToHotspot(menu, menu.TargetHotspot())) break;
            if (MoveMenuToHotspot(menu, ActiveHotspot())) break;
            if (AreInteractionMenusOn()) {
                if (PlayerInteraction* interaction = KickStarter::playerInteraction())
                    MoveMenuToHotspot(menu, interaction->GetLastOrActiveHotspot());
            }
        } else {
            Ostra::Vector2 centre;
            const float width = MenuScreen::Width();
            const float height = MenuScreen::Height();
            if (HoveredSlotCentre(menu, centre) && width > 0.0f && height > 0.0f)
                menu.SetCentre(Ostra::Vector2(centre.x / width + offset.x, centre.y / height + offset.y),
                               false);
        }
        break;
    case Kel_PositionType::AboveSpeakingCharacter:
    case Kel_PositionType::AbovePlayer:
        if (const Char* character =
                CharacterAbove(menu, menu.positionType == Kel_PositionType::AbovePlayer)) {
            const Ostra::Vector2 s = character->GetSpeechScreenPosition(menu.fitWithinScreen);
            menu.SetCentre(Ostra::Vector2(s.x + offset.x, s.y + offset.y), true);
        }
        break;
    default:
        break;
    }
}

Char* PlayerMenus::CharacterAbove(const Menu& menu, bool abovePlayer) const {
    // A per-line copy that does not move with its character is placed once.
    if (menu.isDuplicate && !menu.moveWithCharacter && menu.HasMoved()) return nullptr;
    if (abovePlayer) return KickStarter::player();
    if (menu.isDuplicate) return menu.speech != nullptr ? menu.speech->GetSpeakingCharacter() : nullptr;
    const Dialog* dialog = KickStarter::dialog();
    return dialog != nullptr ? dialog->GetSpeakingCharacter() : nullptr;
}

bool PlayerMenus::MoveMenuToHotspot(Menu& menu, Hotspot* hotspot) {
    if (hotspot == nullptr) return false;
    const float width = MenuScreen::Width();
    const float height = MenuScreen::Height();
    if (width <= 0.0f || height <= 0.0f) return true;
    const Ostra::Vector2 icon = hotspot->GetIconScreenPosition();
    menu.SetCentre(Ostra::Vector2(icon.x / width + menu.manualPosition.x / 100.0f - 0.5f,
                                  1.0f - icon.y / height + menu.manualPosition.y / 100.0f - 0.5f),
                   false);
    return true;
}

bool PlayerMenus::MoveUIMenuToHotspot(Menu& menu, Hotspot* hotspot) {
    if (hotspot == nullptr) return false;
    Ostra::UI::Canvas* ui = menu.RuntimeCanvas();
    if (ui == nullptr) {
        KelDebug::LogWarning("Cannot move UI menu " + menu.title + " as no Canvas is assigned!");
        return true;
    }
    if (ui->renderMode() == Ostra::UI::RenderMode::WorldSpace)
        menu.SetCentre3D(hotspot->GetIconPosition(false));
    else
        menu.SetCentre(hotspot->GetIconScreenPosition(), false);
    return true;
}

void PlayerMenus::RequestRepositionUpdate(Menu& menu, Ostra::Vector2 screenPosition) {
    StartRoutine(RepositionAfterAFrame(menu.weak_from_this(), screenPosition));
}

Ostra::Routine PlayerMenus::RepositionAfterAFrame(std::weak_ptr<Menu> weak, Ostra::Vector2 screenPosition) {
    repositionMenu = weak;
    if (const auto menu = weak.lock();
        menu && menu->canvasGroup && menu->uiTransitionType == UITransition::None)
        menu->canvasGroup->alpha = 0.0f;
    co_await Ostra::NextFrame{};
    if (const auto menu = weak.lock()) {
        menu->SetCentre(screenPosition, false);
        if (menu->canvasGroup && menu->uiTransitionType == UITransition::None)
            menu->canvasGroup->alpha = 1.0f;
    }
    repositionMenu.reset();
}

std::string PlayerMenus::GetHotspotLabel() const {
    if (!hotspotLabelOverride.empty()) return hotspotLabelOverride;
    const PlayerInteraction* interaction = KickStarter::playerInteraction();
    return interaction != nullptr ? interaction->InteractionLabel() : "";
}

// Interaction menus

void PlayerMenus::SetInteractionMenus(bool turnOn, Hotspot* hotspotFor,
                                      const std::shared_ptr<InvInstance>& invInstanceFor) {
    if (turnOn) {
        if (PlayerInput* input = KickStarter::playerInput()) input->ResetMouseClick();
    }
    for (const auto& menu : std::vector<std::shared_ptr<Menu>>(menus)) {
        if (menu->appearType != AppearType::OnInteraction) continue;
        if (!turnOn) {
            menu->TurnOff();
            continue;
        }
        interactionMenuPauses = menu->pauseWhenEnabled;
        for (const Ostra::RoutineHandle& routine : swapRoutines)
            StopRoutine(routine);
        swapRoutines.clear();
        swapRoutines.push_back(StartRoutine(SwapInteractionMenu(menu, hotspotFor, invInstanceFor)));
    }
    if (turnOn) {
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnEnableInteractionMenus(hotspotFor, invInstanceFor.get());
    }
}

Ostra::Routine PlayerMenus::SwapInteractionMenu(std::weak_ptr<Menu> weak, Ostra::Ref<Hotspot> hotspotFor,
                                                std::shared_ptr<InvInstance> invInstanceFor) {
    const std::shared_ptr<InvInstance> stack =
        InvInstance::IsValid(invInstanceFor) ? invInstanceFor : HoverStack();
    Hotspot* given = hotspotFor.Get();
    Ostra::Ref<Hotspot> hotspot = given != nullptr ? given : ActiveHotspot();
    if (const auto menu = weak.lock()) {
        const bool otherStack = stack && stack != menu->forInvInstance;
        const bool otherHotspot =
            (!stack || stack == menu->forInvInstance) && hotspot && hotspot.Get() != menu->TargetHotspot();
        if (otherStack || otherHotspot) menu->TurnOff();
    }
    while (true) {
        const auto menu = weak.lock();
        if (!menu) co_return;
        if (!menu->IsFading()) break;
        // Physics steps stop while the game is paused, and the fade runs in real time.
        if (Ostra::Time::timeScale() > 0.0f)
            co_await Ostra::WaitForFixedUpdate{};
        else
            co_await Ostra::NextFrame{};
    }
    const auto menu = weak.lock();
    if (!menu) co_return;
    if (PlayerInteraction* interaction = KickStarter::playerInteraction())
        interaction->ResetInteractionIndex();
    const auto settings = KickStarter::settingsManager();
    const bool includeInventory = settings && settings->cycleInventoryCursors;
    if (stack)
        menu->MatchInteractions(stack, includeInventory);
    else if (hotspot)
        menu->MatchInteractions(hotspot.Get(), includeInventory);
    menu->TurnOn();
}

void PlayerMenus::EnableInteractionMenus(Hotspot* hotspot) {
    SetInteractionMenus(true, hotspot, nullptr);
}

void PlayerMenus::EnableInteractionMenus(InvItem* invItem) {
    if (invItem == nullptr) return;
    SetInteractionMenus(true, nullptr, std::make_shared<InvInstance>(invItem->Handle(), 1));
}

void PlayerMenus::EnableInteractionMenus(const std::shared_ptr<InvInstance>& invInstance) {
    SetInteractionMenus(true, nullptr, invInstance);
}

void PlayerMenus::CloseInteractionMenus() {
    SetInteractionMenus(false, nullptr, nullptr);
}

void PlayerMenus::DisableHotspotMenus() {
    for (Menu* menu : GetMenus(true))
        if (menu->appearType == AppearType::OnHotspot) menu->ForceOff();
}

bool PlayerMenus::AreInteractionMenusOn() const {
    return std::any_of(menus.begin(), menus.end(), [](const auto& menu) {
        return menu->appearType == AppearType::OnInteraction && menu->IsEnabled() && !menu->IsFadingOut();
    });
}

bool PlayerMenus::IsCyclingInteractionMenu() const {
    const auto settings = KickStarter::settingsManager();
    return interactionMenuIsOn && settings &&
           settings->SelectInteractionMethod() == SelectInteractions::CyclingMenuAndClickingHotspot;
}

// Subtitle menus

void PlayerMenus::AssignSpeechToMenu(Speech* speech) {
    if (speech == nullptr) return;
    for (const auto& menu : std::vector<std::shared_ptr<Menu>>(menus)) {
        if (menu->appearType != AppearType::WhenSpeechPlays || !menu->GetsDuplicated()) continue;
        if (!speech->MenuCanShow(menu.get()) || !SubtitlesAllowed(*menu)) continue;
        auto copy = std::make_shared<Menu>();
        dupSpeechMenus.push_back(copy);
        copy->DuplicateInGame(*menu);
        copy->SetSpeech(speech);
        if (copy->IsOstraUI()) copy->LoadOstraUI(true);
        copy->Recalculate();
        copy->Initalise();
        copy->TurnOn();
    }
}

void PlayerMenus::RemoveSpeechFromMenu(Speech* speech) {
    // The line is about to be freed: no menu, copy or not, may keep pointing at it, and its labels
    // keep the text it left.
    for (const auto* list : {&menus, &dupSpeechMenus, &customMenus})
        for (const auto& menu : *list) {
            if (menu->speech == speech) menu->speech = nullptr;
            for (const auto& element : menu->elements)
                if (auto* label = dynamic_cast<MenuLabel*>(element.get())) label->ReleaseSpeech(speech);
        }
}

std::vector<Menu*> PlayerMenus::GetMenusAssignedToSpeech(const Speech* speech) const {
    std::vector<Menu*> assigned;
    if (speech == nullptr) return assigned;
    for (const auto& menu : menus)
        if (menu->speech == speech) assigned.push_back(menu.get());
    for (const auto& menu : dupSpeechMenus)
        if (menu->speech == speech) assigned.push_back(menu.get());
    return assigned;
}

void PlayerMenus::ForceOffSubtitles(SpeechMenuLimit speechMenuLimit) {
    for (Menu* menu : GetMenus(true)) {
        if (!menu->IsEnabled() || menu->appearType != AppearType::WhenSpeechPlays) continue;
        const Speech* line = menu->speech;
        const bool off = speechMenuLimit == SpeechMenuLimit::All || line == nullptr ||
                         (speechMenuLimit == SpeechMenuLimit::BlockingOnly && !line->isBackground) ||
                         (speechMenuLimit == SpeechMenuLimit::BackgroundOnly && line->isBackground);
        if (off) menu->ForceOff(true);
    }
}

// Cross-fades

void PlayerMenus::CrossFade(Menu& menuTo) {
    if (menuTo.isLocked()) {
        KelDebug::Log("Cannot crossfade to menu " + menuTo.title + " as it is locked.");
        return;
    }
    if (menuTo.IsEnabled()) return;

    crossFadeFrom.reset();
    for (const auto& menu : std::vector<std::shared_ptr<Menu>>(menus)) {
        if (!menu->IsVisible()) {
            menu->ForceOff();
        } else if (menu->appearType != AppearType::OnHotspot && menu->fadeSpeed > 0.0f &&
                   menu->HasTransition()) {
            if (menu->appearType == AppearType::DuringConversation && InConversation()) {
                KelDebug::LogWarning("Cannot turn off Menu '" + menu->title +
                                     "' as a Conversation is currently active.");
                continue;
            }
            menu->TurnOff();
            crossFadeFrom = menu;
        } else {
            menu->ForceOff();
        }
    }
    if (crossFadeFrom.expired())
        menuTo.TurnOn();
    else
        crossFadeTo = menuTo.weak_from_this();
}

void PlayerMenus::CheckCrossfade(const Menu& menu) {
    const auto from = crossFadeFrom.lock();
    const auto to = crossFadeTo.lock();
    if (from.get() != &menu || !to) return;
    from->ForceOff();
    to->TurnOn();
    crossFadeTo.reset();
}

// Pausing menus

void PlayerMenus::UpdatePauseMenusRecord() {
    areAnyPauseMenusOn = false;
    for (const auto* list : {&menus, &dupSpeechMenus, &customMenus})
        for (const auto& menu : *list)
            if ((menu->IsEnabled() || menu->IsFading()) && menu->IsBlocking()) areAnyPauseMenusOn = true;
}

bool PlayerMenus::ArePauseMenusOn(const Menu* excludingMenu) const {
    if (excludingMenu == nullptr) return areAnyPauseMenusOn;
    for (const auto* list : {&menus, &dupSpeechMenus, &customMenus})
        for (const auto& menu : *list)
            if (menu.get() != excludingMenu && menu->IsEnabled() && menu->IsBlocking()) return true;
    return false;
}

void PlayerMenus::UpdatePauseBackground(bool fadeIn) {
    if (fadeIn)
        pauseAlpha = pauseAlpha < 1.0f ? pauseAlpha + 0.1f : 1.0f;
    else
        pauseAlpha = pauseAlpha > 0.0f ? pauseAlpha - 0.1f : 0.0f;
}

// Which slots take the pointer or the selection

bool PlayerMenus::SlotIsInteractive(Menu& menu, int elementIndex, int slotIndex, GameState gameState) {
    if (!menu.IsVisible() || elementIndex < 0 || elementIndex >= static_cast<int>(menu.elements.size()))
        return false;
    MenuElement* element = menu.elements[static_cast<std::size_t>(elementIndex)].get();
    if (element == nullptr || !element->isClickable || !element->IsVisible()) return false;

    const InputMethod method = CurrentInputMethod();
    const bool keyboardMode =
        method == InputMethod::KeyboardOrController ||
        (method == InputMethod::MouseAndKeyboard && menu.CanCurrentlyKeyboardControl(gameState));
    auto pointerOver = [&] {
        const PlayerInput* input = KickStarter::playerInput();
        return input != nullptr && menu.IsPointerOverSlot(element, slotIndex, input->GetInvertedMouse());
    };
    auto selected = [&] { return menu.selected_element == element && menu.selected_slot == slotIndex; };

    if (!keyboardMode) return pointerOver();
    if (menu.IsOstraUI()) return element->IsSelectedByEventSystem(slotIndex);
    const auto menuManager = KickStarter::menuManager();
    if (!IsInGameplay(gameState)) {
        switch (gameState) {
        case GameState::Paused:
            return menuManager && menuManager->keyboardControlWhenPaused ? selected() : pointerOver();
        case GameState::DialogOptions:
            return menuManager && menuManager->keyboardControlWhenDialogOptions ? selected() : pointerOver();
        case GameState::Cutscene:
            return menu.CanClickInCutscenes() ? selected() : false;
        case GameState::Normal:
            break;
        }
        return false;
    }
    const PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr || !input->canKeyboardControlMenusDuringGameplay) return pointerOver();
    return menu.CanPause() && !menu.pauseWhenEnabled ? selected() : false;
}

// The element update

void PlayerMenus::UpdateElements(Menu& menu, int languageNumber, bool justDisplay) {
    if (!menu.HasTransition() && menu.IsFading()) return;
    if (menu.IsFadingOut() && !menu.updateWhenFadeOut) return;

    const GameState state = CurrentState();
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    const std::shared_ptr<Menu> self = menu.shared_from_this();

    if (CurrentInputMethod() == InputMethod::MouseAndKeyboard && input != nullptr &&
        menu.IsPointInside(input->GetInvertedMouse()) && !menu.ignoreMouseClicks) {
        menuIdentifier = menu.ID();
        mouseOverMenu = self;
        mouseOverElement.reset();
        mouseOverElementSlot = 0;
    }

    for (std::size_t i = 0; i < menu.elements.size(); ++i) {
        const std::shared_ptr<MenuElement> element = menu.elements[i];
        if (!element) continue;
        if ((element->GetNumSlots() == 0 || !element->IsVisible()) && menu.IsOstraUI())
            element->HideAllUISlots();
        auto* textBox = dynamic_cast<MenuInput*>(element.get());

        for (int j = 0; j < element->GetNumSlots(); ++j) {
            const bool interactive = SlotIsInteractive(menu, static_cast<int>(i), j, state);
            const bool active = state != GameState::Cutscene && interactive;
            element->PreDisplay(j, languageNumber, active);

            if (!justDisplay) {
                if (menu.IsVisible() && element->IsVisible() && j == 0 && element->isClickable &&
                    !element->alternativeInputButton.empty() && input != nullptr &&
                    input->InputGetButtonDown(element->alternativeInputButton, false))
                    CheckClick(&menu, element.get(), 0, MouseState::SingleClick);

                if (textBox != nullptr) {
                    const auto selectedBox = selectedInputBox.lock();
                    const bool slot0Interactive = SlotIsInteractive(menu, static_cast<int>(i), 0, state);
                    if (!selectedBox && (slot0Interactive || !textBox->requireSelection)) {
                        if (!menu.IsOstraUI()) SelectInputBox(textBox);
                        selectedInputBoxMenuName = menu.title;
                    } else if (selectedBox.get() == textBox && !slot0Interactive &&
                               textBox->requireSelection) {
                        if (!menu.IsOstraUI()) DeselectInputBox();
                    }
                }

                if (element->IsVisible() && interactive) {
                    if (!menu.ignoreMouseClicks) {
                        mouseOverMenu = self;
                        elementIdentifier = j + menu.ID() * 10000 + element->ID * 100;
                        elementHover = {menu.ID(), element->ID, j};
                        mouseOverElement = element;
                        mouseOverElementSlot = j;
                    }
                    if (state != GameState::Cutscene && inventory != nullptr && settings)
                        UpdateInventoryHover(menu, *element, j, state);
                }
            }

            if (active) {
                std::string label;
                if (EventManager* events = KickStarter::eventManager())
                    label = events->Call_OnRequestMenuElementHotspotLabel(&menu, element.get(), j,
                                                                          languageNumber);
                if (label.empty()) label = element->GetHotspotLabelOverride(j, languageNumber);
                if (!label.empty()) hotspotLabelOverride = label;
            }
        }
    }
}

void PlayerMenus::UpdateInventoryHover(Menu& menu, MenuElement& element, int slot, GameState state) {
    const auto settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    const std::shared_ptr<Menu> self = menu.shared_from_this();

    if (auto* crafting = dynamic_cast<MenuCrafting*>(&element)) {
        if (!IsInGameplay(state) && state != GameState::Paused) return;
        inventory->SetHoverItem(crafting->GetInstance(slot), crafting);
        if (InvInstance::IsValid(inventory->HoverInstance())) {
            activeCrafting = element.shared_from_this();
            activeInventoryBox.reset();
            activeInventoryBoxMenu = self;
        }
        foundMouseOverInventory = true;
        return;
    }

    auto* box = dynamic_cast<MenuInventoryBox*>(&element);
    if (box == nullptr) return;
    const bool conversationsAllow =
        state == GameState::DialogOptions && (settings->allowInventoryInteractionsDuringConversations ||
                                              settings->allowGameplayDuringConversations);
    if (!IsInGameplay(state) && state != GameState::Paused && !conversationsAllow) return;

    if (settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot &&
        settings->InventoryInteractionsRule() == InventoryInteractions::Single && !ItemSelected()) {
        if (PlayerCursor* cursor = KickStarter::playerCursor()) cursor->ResetSelectedCursor();
    }

    if (box->inventoryBoxType == Kel_InventoryBoxType::HotspotBased) {
        if (menu.ignoreMouseClicks) return;
        MatchingInvInteractionData* data = nullptr;
        if (menu.forInvInstance)
            data = menu.forInvInstance->GetMatchingInvInteractionData(false);
        else if (Hotspot* hotspot = menu.TargetHotspot())
            data = hotspot->GetMatchingInvInteractionData(false);
        if (data != nullptr) data->SetSelectItemMode(slot + box->offset);
        return;
    }

    foundMouseOverInventory = true;
    const bool clickingMenuOn = interactionMenuIsOn &&
                                settings->SelectInteractionMethod() == SelectInteractions::ClickingMenu &&
                                settings->CanClickOffInteractionMenu();
    if (isMouseOverInteractionMenu || clickingMenuOn) return;
    const std::shared_ptr<InvInstance> stack = box->GetInstance(slot);
    inventory->SetHoverItem(stack, box);
    if (stack == oldHoverInstance) return;
    if (stack) stack->RestoreInteraction();
    activeInventoryBox = element.shared_from_this();
    activeCrafting.reset();
    activeInventoryBoxMenu = self;
    if (interactionMenuIsOn) SetInteractionMenus(false, nullptr, nullptr);
}

// Menu input

void PlayerMenus::CheckForInput() {
    for (const auto* list : {&customMenus, &dupSpeechMenus, &menus}) {
        const std::vector<std::shared_ptr<Menu>> snapshot = *list;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            if (CheckForInput(**it)) return;
    }
}

bool PlayerMenus::CheckForInput(Menu& menu) {
    if (!menu.IsEnabled() || menu.ignoreMouseClicks) return false;
    return CheckClicks(menu);
}

bool PlayerMenus::CheckClicks(Menu& menu) {
    if (!menu.HasTransition() && menu.IsFading()) return false;
    PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) return false;
    const GameState state = CurrentState();

    bool result = false;
    if (!menu.ignoreMouseClicks && !menu.CanCurrentlyKeyboardControl(state) &&
        menu.IsPointInside(input->GetInvertedMouse())) {
        result = true;
        menuIdentifier = menu.ID();
        mouseOverMenu = menu.weak_from_this();
        mouseOverElement.reset();
        mouseOverElementSlot = 0;
    }

    const auto settings = KickStarter::settingsManager();
    const PlayerInteraction* interaction = KickStarter::playerInteraction();
    for (std::size_t k = menu.elements.size(); k-- > 0;) {
        const std::shared_ptr<MenuElement> element = menu.elements[k];
        if (!element || !element->IsVisible()) continue;
        for (int slot = 0; slot < element->GetNumSlots(); ++slot) {
            if (!SlotIsInteractive(menu, static_cast<int>(k), slot, state)) continue;
            const MouseState ms = input->GetMouseState();
            const DragState drag = input->GetDragState();
            if (!menu.IsOstraUI() && ms != MouseState::Normal &&
                (drag == DragState::None || drag == DragState::Menu)) {
                if (ms == MouseState::SingleClick || ms == MouseState::RightClick ||
                    ms == MouseState::LetGo) {
                    if (dynamic_cast<MenuInput*>(element.get()) == nullptr) DeselectInputBox();
                    CheckClick(&menu, element.get(), slot, ms);
                } else if (ms == MouseState::HeldDown) {
                    CheckContinuousClick(&menu, element.get(), slot, MouseState::HeldDown);
                }
                continue;
            }
            const bool dragDrop = settings && settings->InventoryDragDrop();
            if (menu.IsOstraUI() && !ItemSelected() && HoverStack() && dragDrop &&
                input->GetMouseState(true) == MouseState::HeldDown && drag == DragState::None) {
                const auto* box = dynamic_cast<const MenuInventoryBox*>(element.get());
                if (box != nullptr && box->uiPointerState == UIPointerState::PointerDown) break;
                CheckClick(&menu, element.get(), slot, MouseState::SingleClick);
            } else if (interaction != nullptr && interaction->IsDroppingInventory() &&
                       CanElementBeDroppedOnto(element.get())) {
                if (menu.IsOstraUI()) {
                    if (dragDrop) element->ProcessClick(&menu, slot, MouseState::SingleClick);
                } else {
                    DeselectInputBox();
                    CheckClick(&menu, element.get(), slot, MouseState::SingleClick);
                }
            } else if (menu.IsOstraUI() && input->GetMouseState(true) == MouseState::HeldDown) {
                CheckContinuousClick(&menu, element.get(), slot, MouseState::HeldDown);
            }
        }
    }
    return result;
}

bool PlayerMenus::CanElementBeDroppedOnto(const MenuElement* element) {
    if (const auto* box = dynamic_cast<const MenuInventoryBox*>(element))
        return box->inventoryBoxType == Kel_InventoryBoxType::Default ||
               box->inventoryBoxType == Kel_InventoryBoxType::CustomScript ||
               box->inventoryBoxType == Kel_InventoryBoxType::Container;
    if (const auto* crafting = dynamic_cast<const MenuCrafting*>(element))
        return crafting->craftingType == CraftingElementType::Ingredients;
    return false;
}

void PlayerMenus::CheckClick(Menu* menu, MenuElement* element, int slot, MouseState mouseState) {
    if (menu == nullptr || element == nullptr) return;
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    const bool touchUp = settings && settings->inputMethod == InputMethod::TouchScreen &&
                         settings->touchUpWhenPaused &&
                         !(settings->InventoryDragDrop() && (HoverStack() || ItemSelected()));
    switch (mouseState) {
    case MouseState::Normal:
        return;
    case MouseState::SingleClick:
        if (touchUp) return;
        element->ProcessClick(menu, slot, MouseState::SingleClick);
        break;
    case MouseState::LetGo:
        if (touchUp) {
            element->ProcessClick(menu, slot, MouseState::SingleClick);
        } else if (menu->appearType == AppearType::OnInteraction) {
            const bool asClick = settings && settings->ReleaseClickInteractions() &&
                                 !settings->CanDragCursor() && !ItemSelected();
            element->ProcessClick(menu, slot, asClick ? MouseState::SingleClick : MouseState::LetGo);
        } else {
            return;
        }
        break;
    case MouseState::RightClick:
    case MouseState::DoubleClick:
    case MouseState::HeldDown:
        element->ProcessClick(menu, slot, mouseState);
        break;
    }
    if (input != nullptr) input->ResetMouseClick();
    ResetInventoryBoxes();
}

void PlayerMenus::CheckContinuousClick(Menu* menu, MenuElement* element, int, MouseState mouseState) {
    if (menu == nullptr || element == nullptr || !menu->IsClickable()) return;
    element->ProcessContinuousClick(menu, mouseState);
}

void PlayerMenus::SimulateClick(const std::string& menuName, const std::string& elementName, int slot) {
    if (KickStarter::playerMenus() == nullptr) return;
    CheckClick(GetMenuWithName(menuName), GetElementWithName(menuName, elementName), slot,
               MouseState::SingleClick);
}

void PlayerMenus::SimulateClick(const std::string& menuName, MenuElement* element, int slot) {
    if (KickStarter::playerMenus() == nullptr) return;
    CheckClick(GetMenuWithName(menuName), element, slot, MouseState::SingleClick);
}

void PlayerMenus::CheckForDirectNav() {
    const GameState state = CurrentState();
    for (const auto* list : {&customMenus, &dupSpeechMenus, &menus}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            CheckForDirectNav(**it, state);
            if (foundCanKeyboardControl) return;
        }
    }
}

void PlayerMenus::CheckForDirectNav(Menu& menu, GameState gameState) {
    if (foundCanKeyboardControl) return;
    if (menu.IsEnabled() && !IsCyclingInteractionMenu()) {
        if (PlayerInput* input = KickStarter::playerInput()) input->InputControlMenu(menu);
    }
    if (menu.IsOn() && menu.CanCurrentlyKeyboardControl(gameState)) foundCanKeyboardControl = true;
}

void PlayerMenus::OnMouseOverMenu(Menu* menu, MenuElement* element, int slot) {
    if (menu == nullptr || element == nullptr) return;
    if (menu->CanCurrentlyKeyboardControl(CurrentState()) || menu->ignoreMouseClicks) return;
    if (interactionMenuIsOn && menu->appearType != AppearType::OnInteraction) return;
    const DragState drag = CurrentDragState();
    if (drag == DragState::None || (drag == DragState::Inventory && CanElementBeDroppedOnto(element)))
        PlayDefaultSound(element->GetHoverSound(slot));
}

// Text input

void PlayerMenus::SelectInputBox(MenuInput* input) {
    if (input == nullptr) return;
    selectedInputBox = input->weak_from_this();
    keyboard = Ostra::TouchScreenKeyboard::Open(input->label,
                                                input->inputType == Kel_InputType::NumbericOnly
                                                    ? Ostra::TouchScreenKeyboardType::NumberPad
                                                    : Ostra::TouchScreenKeyboardType::ASCIICapable,
                                                false, false, false, false, "", input->characterLimit);
}

void PlayerMenus::DeselectInputBox() {
    if (const auto input = std::dynamic_pointer_cast<MenuInput>(selectedInputBox.lock())) {
        input->Deselect();
        selectedInputBox.reset();
        if (keyboard) {
            keyboard->SetActive(false);
            keyboard = nullptr;
        }
    }
}

void PlayerMenus::DeselectInputBox(const MenuElement* menuElement) {
    if (menuElement != nullptr && selectedInputBox.lock().get() == menuElement) DeselectInputBox();
}

void PlayerMenus::OnTurnOffMenu(const Menu& menu) {
    const auto input = selectedInputBox.lock();
    if (!input) return;
    if (std::any_of(menu.elements.begin(), menu.elements.end(),
                    [&](const auto& element) { return element == input; }))
        DeselectInputBox();
}

// Engine UI selection

void PlayerMenus::FindFirstSelectedElement(const Menu* menuToIgnore) {
    if (!eventSystem || menus.empty()) return;
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        const Menu& menu = **it;
        if (&menu == menuToIgnore || !menu.IsEnabled()) continue;
        if (Ostra::SceneObject* object = menu.GetObjectToSelect()) {
            SelectUIElement(object);
            return;
        }
    }
}

void PlayerMenus::SelectUIElement(Ostra::SceneObject* objectToSelect) {
    StartRoutine(SelectAfterAFrame(objectToSelect));
}

Ostra::Routine PlayerMenus::SelectAfterAFrame(Ostra::Ref<Ostra::SceneObject> objectToSelect) {
    if (Ostra::UI::EventSystem* events = eventSystem.Get()) events->SetSelectedSceneObject(nullptr);
    co_await Ostra::NextFrame{};
    if (Ostra::UI::EventSystem* events = eventSystem.Get())
        events->SetSelectedSceneObject(objectToSelect.Get());
}

bool PlayerMenus::IsEventSystemSelectingObject(const Ostra::SceneObject* sceneObject) const {
    const Ostra::UI::EventSystem* events = eventSystem.Get();
    return events != nullptr && sceneObject != nullptr && events->currentSelectedSceneObject() == sceneObject;
}

bool PlayerMenus::IsEventSystemSelectingObject() const {
    const Ostra::UI::EventSystem* events = eventSystem.Get();
    return events != nullptr && events->currentSelectedSceneObject() != nullptr;
}

bool PlayerMenus::DeselectEventSystemMenu(const Menu& menu) {
    Ostra::UI::EventSystem* events = eventSystem.Get();
    Ostra::SceneObject* selected = events != nullptr ? events->currentSelectedSceneObject() : nullptr;
    const Ostra::UI::Canvas* ui = menu.RuntimeCanvas();
    if (selected == nullptr || !menu.IsOstraUI() || ui == nullptr) return false;
    if (!selected->transform().IsChildOf(ui->transform())) return false;
    events->SetSelectedSceneObject(nullptr);
    return true;
}

// Drawing

void PlayerMenus::DrawMenus() {
    elementOverCursorID = -1;
    if (KickStarter::playerInteraction() == nullptr || KickStarter::playerInput() == nullptr ||
        KickStarter::menuSystem() == nullptr || KickStarter::stateHandler() == nullptr ||
        !KickStarter::settingsManager())
        return;
    if (const auto menuManager = KickStarter::menuManager()) Ostra::GUI::SetDepth(menuManager->globalDepth);

    if (pauseTexture && pauseAlpha > 0.0f) {
        Ostra::Color colour = Ostra::GUI::color();
        const Ostra::Color old = colour;
        colour.a = pauseAlpha;
        Ostra::GUI::SetColor(colour);
        Ostra::GUI::DrawTexture(Ostra::Rect(0.0f, 0.0f, MenuScreen::Width(), MenuScreen::Height()),
                                pauseTexture);
        Ostra::GUI::SetColor(old);
    }

    const Ostra::Event& current = Ostra::Event::current();
    if (const auto input = std::dynamic_pointer_cast<MenuInput>(selectedInputBox.lock());
        input && current.type == Ostra::EventType::KeyDown) {
        input->CheckForInput(std::string(Ostra::KeyCodeName(current.keyCode)),
                             current.character != 0 ? std::string(1, current.character) : std::string(),
                             current.shift, selectedInputBoxMenuName);
    }

    const int language = Options::GetLanguage();
    for (const auto* list : {&menus, &dupSpeechMenus, &customMenus}) {
        const std::vector<std::shared_ptr<Menu>> snapshot = *list;
        for (const auto& menu : snapshot)
            DrawMenu(*menu, language);
    }
}

void PlayerMenus::DrawLoadingMenus() {
    const int language = Options::GetLanguage();
    for (const auto& menu : std::vector<std::shared_ptr<Menu>>(menus))
        if (menu->appearType == AppearType::WhileLoading) DrawMenu(*menu, language);
}

void PlayerMenus::DrawSlot(Menu& menu, MenuElement& element, int slot, bool highlighted, bool isActive) {
    if (menu.IsOstraUI()) return;
    element.Display(highlighted ? highlightedStyle : normalStyle, slot, menu.GetZoom(), isActive);
}

void PlayerMenus::DrawMenu(Menu& menu, int) {
    const Ostra::Color remembered = Ostra::GUI::color();
    auto setAlpha = [&remembered](float alpha) {
        Ostra::Color colour = remembered;
        colour.a = alpha;
        Ostra::GUI::SetColor(colour);
    };
    if (!menu.IsEnabled()) {
        if (!menu.IsOstraUI()) setAlpha(1.0f);
        return;
    }
    if (!menu.HasTransition() && menu.IsFading()) return;
    const SaveSystem* saves = KickStarter::saveSystem();
    if (menu.hideDuringSaveScreenshots && saves != nullptr && saves->isTakingSaveScreenshot) return;

    if (!menu.IsOstraUI()) {
        const bool fades =
            menu.transitionType == MenuTransition::Fade || menu.transitionType == MenuTransition::FadeAndPan;
        setAlpha(fades ? 1.0f - menu.GetFadeProgress() : 1.0f);
        menu.StartDisplay();
    }

    const GameState state = CurrentState();
    const auto settings = KickStarter::settingsManager();
    const PlayerInput* input = KickStarter::playerInput();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    const bool cycling =
        menu.IsEnabled() && state != GameState::Cutscene && settings &&
        settings->SelectInteractionMethod() == SelectInteractions::CyclingMenuAndClickingHotspot &&
        menu.appearType == AppearType::OnInteraction;

    const bool clickable = menu.IsClickable();
    for (std::size_t i = 0; i < menu.elements.size(); ++i) {
        MenuElement* element = menu.elements[i].get();
        if (element == nullptr || !element->IsVisible()) continue;
        if (!menu.IsOstraUI()) SetStyles(*element);
        const auto* icon = dynamic_cast<const MenuInteraction*>(element);
        const auto* box = dynamic_cast<const MenuInventoryBox*>(element);
        for (int j = 0; j < element->GetNumSlots(); ++j) {
            if (cycling) {
                if (menu.IsOstraUI()) continue;
                bool highlighted = false;
                if (icon != nullptr) {
                    highlighted =
                        interaction != nullptr && icon->iconID == interaction->GetActiveUseButtonIconID();
                } else if (box != nullptr && box->inventoryBoxType == Kel_InventoryBoxType::HotspotBased) {
                    const std::shared_ptr<InvInstance> stack = box->GetInstance(j);
                    int activeID = -1;
                    if (Hotspot* hotspot = menu.TargetHotspot()) activeID = hotspot->GetActiveInvButtonID();
                    if (activeID < 0 &&
                        settings->InventoryInteractionsRule() == InventoryInteractions::Multiple &&
                        InvInstance::IsValid(menu.forInvInstance))
                        activeID = menu.forInvInstance->GetActiveInvButtonID();
                    highlighted = stack && activeID >= 0 && stack->ItemID() == activeID;
                }
                DrawSlot(menu, *element, j, highlighted, highlighted);
                continue;
            }
            if (clickable && input != nullptr && input->IsCursorReadable() &&
                SlotIsInteractive(menu, static_cast<int>(i), j, state)) {
                const DragState drag = input->GetDragState();
                if ((!interactionMenuIsOn || menu.appearType == AppearType::OnInteraction) &&
                    (drag == DragState::None ||
                     (drag == DragState::Inventory && CanElementBeDroppedOnto(element)))) {
                    DrawSlot(menu, *element, j, true, true);
                    if (element->changeCursor) elementOverCursorID = element->cursorID;
                } else {
                    DrawSlot(menu, *element, j, false, false);
                }
                continue;
            }
            DrawSlot(menu, *element, j, icon != nullptr && icon->IsDefaultIcon(), false);
        }
    }

    if (!menu.IsOstraUI()) menu.EndDisplay();
    setAlpha(1.0f);
}

void PlayerMenus::SetStyles(const MenuElement& element) {
    normalStyle.normal.textColor = element.fontColor;
    normalStyle.font = element.font;
    normalStyle.fontSize = element.GetFontSize();
    normalStyle.alignment = Ostra::TextAnchor::MiddleCenter;
    highlightedStyle.font = element.font;
    highlightedStyle.fontSize = element.GetFontSize();
    highlightedStyle.normal.textColor = element.fontHighlightColor;
    highlightedStyle.normal.background = element.highlightTexture;
    highlightedStyle.alignment = Ostra::TextAnchor::MiddleCenter;
}

// Look-ups

std::vector<Menu*> PlayerMenus::GetMenus(bool includeDuplicatesAndCustom) {
    std::vector<Menu*> result;
    const PlayerMenus* runtime = KickStarter::playerMenus();
    if (runtime == nullptr) return result;
    const auto menuManager = KickStarter::menuManager();
    if (runtime->menus.empty() && menuManager && !menuManager->menus.empty()) {
        KelDebug::LogError(
            "A script is calling 'PlayerMenus.GetMenus ()' before the Menus have been initialised - if "
            "this is a custom script, consider adjusting it's Script Execution Order.");
        return result;
    }
    for (const auto& menu : runtime->menus)
        result.push_back(menu.get());
    if (!includeDuplicatesAndCustom) return result;
    for (const auto& menu : runtime->dupSpeechMenus)
        result.push_back(menu.get());
    for (const auto& menu : runtime->customMenus)
        result.push_back(menu.get());
    return result;
}

Menu* PlayerMenus::GetMenuWithName(const std::string& menuName) {
    const std::string name = KelGame::ConvertTokens(menuName);
    const PlayerMenus* runtime = KickStarter::playerMenus();
    const auto menuManager = KickStarter::menuManager();
    if (runtime != nullptr && runtime->menus.empty() && menuManager && !menuManager->menus.empty()) {
        KelDebug::LogError(
            "A custom script is calling 'PlayerMenus.GetMenuWithName ()' before the Menus have been "
            "initialised - consider adjusting your script's Script Execution Order.");
        return nullptr;
    }
    if (runtime != nullptr)
        for (const auto& menu : runtime->menus)
            if (menu->title == name) return menu.get();
    KelDebug::LogWarning("Couldn't find menu with the name '" + name + "'");
    return nullptr;
}

MenuElement* PlayerMenus::GetElementWithName(const std::string& menuName,
                                             const std::string& menuElementName) {
    const std::string name = KelGame::ConvertTokens(menuName);
    const std::string elementName = KelGame::ConvertTokens(menuElementName);
    const PlayerMenus* runtime = KickStarter::playerMenus();
    const auto menuManager = KickStarter::menuManager();
    if (runtime != nullptr && runtime->menus.empty() && menuManager && !menuManager->menus.empty()) {
        KelDebug::LogError(
            "A custom script is calling 'PlayerMenus.GetElementWithName ()' before the Menus have been "
            "initialised - consider adjusting your script's Script Execution Order.");
        return nullptr;
    }
    if (runtime != nullptr)
        for (const auto& menu : runtime->menus)
            if (menu->title == name)
                if (MenuElement* element = menu->GetElementWithName(elementName)) return element;
    KelDebug::LogWarning("Couldn't find menu element '" + elementName + "' in a menu named '" + name + "'");
    return nullptr;
}

Menu* PlayerMenus::GetMenuWithCanvas(const Ostra::UI::Canvas* canvas) const {
    if (canvas == nullptr) return nullptr;
    for (const auto* list : {&dupSpeechMenus, &menus, &customMenus})
        for (const auto& menu : *list)
            if (menu->RuntimeCanvas() == canvas) return menu.get();
    return nullptr;
}

Menu* PlayerMenus::GetMenuWithElement(const MenuElement* element) const {
    if (element == nullptr) return nullptr;
    for (const auto* list : {&menus, &dupSpeechMenus, &customMenus})
        for (const auto& menu : *list)
            for (const auto& own : menu->elements)
                if (own.get() == element) return menu.get();
    return nullptr;
}

// Registered menus

void PlayerMenus::RegisterCustomMenu(const std::shared_ptr<Menu>& menu, bool deleteWhenTurnOff) {
    if (!menu) return;
    if (std::find(customMenus.begin(), customMenus.end(), menu) != customMenus.end()) {
        KelDebug::LogWarning("Already registed custom menu '" + menu->title + "'");
        return;
    }
    const int index = static_cast<int>(customMenus.size());
    customMenus.push_back(menu);
    menu->deleteUIWhenTurnOff = deleteWhenTurnOff;
    // The first menu registered with ID 0 (or a menu with a negative ID) would come out at 0 or
    // above, where the manager's menus are.
    const int negative = -(index * 100 + menu->id);
    menu->id = negative < 0 ? negative : firstSeparateCustomID - index;
    KelDebug::Log("Registered custom menu '" + menu->title + "'");
}

void PlayerMenus::UnregisterCustomMenu(const Menu& menu) {
    const auto it = std::find_if(customMenus.begin(), customMenus.end(),
                                 [&menu](const auto& registered) { return registered.get() == &menu; });
    if (it == customMenus.end()) {
        KelDebug::LogWarning("Custom menu '" + menu.title + "' is not registered.");
        return;
    }
    const std::string title = menu.title;
    // The menu may be unregistering itself as it turns off; it is released at the next update.
    releasedCustomMenus.push_back(*it);
    customMenus.erase(it);
    KelDebug::Log("Unregistered custom menu '" + title + "'");
}

void PlayerMenus::DestroyCustomMenus() {
    while (!customMenus.empty()) {
        const std::shared_ptr<Menu> menu = customMenus.front();
        if (Ostra::UI::Canvas* ui = menu->RuntimeCanvas()) Ostra::Destroy(&ui->sceneObject());
        customMenus.erase(customMenus.begin());
    }
}

// Operations over all menus

void PlayerMenus::ForceOffAllMenus(bool onlyPausing) {
    for (Menu* menu : GetMenus(true))
        if (menu->IsEnabled() && (!onlyPausing || menu->IsBlocking())) menu->ForceOff(true);
}

void PlayerMenus::ResetInventoryBoxes() {
    PlayerMenus* runtime = KickStarter::playerMenus();
    if (runtime == nullptr) return;
    for (const auto* list : {&runtime->menus, &runtime->customMenus})
        for (const auto& menu : std::vector<std::shared_ptr<Menu>>(*list))
            if (HoldsInventoryBox(*menu)) menu->Recalculate();
}

// The menus are laid out inside the main camera's playable area, so that comes first.
void PlayerMenus::RecalculateAll() {
    if (MainCamera* camera = KickStarter::mainCamera()) camera->RecalculateRects();
    for (Menu* menu : GetMenus(true))
        menu->Recalculate();
}

void PlayerMenus::RefreshDialogueOptions() {
    for (Menu* menu : GetMenus(true))
        menu->RefreshDialogueOptions();
}

void PlayerMenus::CreateRecipe() {
    for (Menu* menu : GetMenus(true))
        for (const auto& element : menu->elements)
            if (auto* crafting = dynamic_cast<MenuCrafting*>(element.get())) crafting->SetOutput();
}

void PlayerMenus::PreScreenshotBackup() {
    for (const auto* list : {&menus, &dupSpeechMenus, &customMenus})
        for (const auto& menu : *list)
            menu->PreScreenshotBackup();
}

void PlayerMenus::PostScreenshotBackup() {
    for (const auto* list : {&menus, &dupSpeechMenus, &customMenus})
        for (const auto& menu : *list)
            menu->PostScreenshotBackup();
}

// The save lock

bool PlayerMenus::IsSavingLocked(const Action* actionToIgnore, bool showDebug) {
    const GameState state = CurrentState();
    const auto settings = KickStarter::settingsManager();
    const PlayerInput* input = KickStarter::playerInput();
    const std::string conversationActive = "Cannot save at this time - a Conversation is active.";
    auto locked = [showDebug](const std::string& message) {
        if (showDebug) KelDebug::LogWarning(message);
        return true;
    };

    if (state == GameState::DialogOptions) {
        if (!settings || !settings->allowGameplayDuringConversations) return locked(conversationActive);
        if (const Conversation* conversation = input != nullptr ? input->activeConversation.Get() : nullptr) {
            if (conversation->HasActionListOverride()) return locked(conversationActive);
            if (conversation->isTimed)
                return locked("Cannot save at this time - a timed Conversation is active.");
        }
    } else if (state == GameState::Paused && input != nullptr && input->IsInConversation(false)) {
        return locked(conversationActive);
    }

    if (const ActionListManager* lists = KickStarter::actionListManager();
        lists != nullptr && lists->IsGameplayBlocked(actionToIgnore, showDebug))
        return true;

    if (const PlayerMenus* runtime = KickStarter::playerMenus(); runtime != nullptr && runtime->lockSave) {
        KelDebug::LogWarning("Cannot save at this time - saving has been manually locked.");
        return true;
    }
    return false;
}

// The menus' saved state

MainData& PlayerMenus::SaveMainData(MainData& mainData) const {
    std::string locks;
    std::string visibility;
    std::string elementVisibility;
    std::string journals;
    for (const auto& menu : menus) {
        const std::string id = std::to_string(menu->ID());
        locks += id + ":" + BoolText(menu->isLocked()) + "|";
        if (menu->IsManualControlled()) visibility += id + ":" + BoolText(menu->IsEnabled()) + "|";
        if (!menu->elements.empty()) {
            std::string record = id + ":";
            for (const auto& element : menu->elements)
                if (element) record += element->GetVisibilitySaveData();
            DropLast(record, '+');
            elementVisibility += record + "|";
        }
        for (const auto& element : menu->elements) {
            const auto* journal = dynamic_cast<const MenuJournal*>(element.get());
            if (journal == nullptr) continue;
            std::string pages;
            for (const JournalPage& page : journal->pages)
                pages += std::to_string(page.lineID) + "~";
            DropLast(pages, '~');
            journals += id + ":" + std::to_string(journal->ID) + ":" + pages + ":" +
                        std::to_string(journal->showPage) + "|";
        }
    }
    DropLast(locks, '|');
    DropLast(visibility, '|');
    DropLast(elementVisibility, '|');
    DropLast(journals, '|');
    mainData.menuLockData = locks;
    mainData.menuVisibilityData = visibility;
    mainData.menuElementVisibilityData = elementVisibility;
    mainData.menuJournalData = journals;
    return mainData;
}

void PlayerMenus::LoadMainData(const MainData& mainData) {
    auto firstWithID = [this](int id) -> Menu* {
        for (const auto& menu : menus)
            if (menu->ID() == id) return menu.get();
        return nullptr;
    };

    for (const auto& menu : menus)
        for (const auto& element : menu->elements)
            if (auto* box = dynamic_cast<MenuInventoryBox*>(element.get())) box->ResetOffset();

    if (!mainData.menuLockData.value_or("").empty()) {
        for (const std::string& record : Split(mainData.menuLockData.value_or(""), '|')) {
            const std::vector<std::string> fields = Split(record, ':');
            if (fields.size() < 2) continue;
            if (Menu* menu = firstWithID(ParseInt(fields[0], 0))) menu->SetIsLocked(ParseBool(fields[1]));
        }
    }

    if (!mainData.menuVisibilityData.value_or("").empty()) {
        for (const std::string& record : Split(mainData.menuVisibilityData.value_or(""), '|')) {
            const std::vector<std::string> fields = Split(record, ':');
            if (fields.size() < 2) continue;
            Menu* menu = firstWithID(ParseInt(fields[0], 0));
            if (menu == nullptr || !menu->IsManualControlled()) continue;
            if (menu->ShouldTurnOffWhenLoading()) {
                if (menu->IsOn() && menu->actionListOnTurnOff)
                    KelDebug::LogWarning(
                        "The '" + menu->title + "' menu's 'ActionList On Turn Off' (" +
                        menu->actionListOnTurnOff->name() +
                        ") was not run because the menu was turned off as a result of loading.  The "
                        "SavesList element's 'ActionList after loading' can be used to run the same "
                        "Actions instead.");
                menu->ForceOff(true);
            } else if (ParseBool(fields[1])) {
                menu->TurnOn(false);
            } else {
                menu->TurnOff(false);
            }
        }
    }

    if (!mainData.menuElementVisibilityData.value_or("").empty()) {
        for (const std::string& record : Split(mainData.menuElementVisibilityData.value_or(""), '|')) {
            const std::vector<std::string> fields = Split(record, ':');
            if (fields.size() < 2) continue;
            Menu* menu = firstWithID(ParseInt(fields[0], 0));
            if (menu == nullptr) continue;
            for (const std::string& entry : Split(fields[1], '+')) {
                const std::vector<std::string> parts = Split(entry, '=');
                if (parts.size() < 2) continue;
                const int elementID = ParseInt(parts[0], 0);
                const bool visible = ParseBool(parts[1]);
                for (const auto& element : menu->elements) {
                    if (element && element->ID == elementID) {
                        if (element->IsVisible() != visible) element->SetIsVisible(visible);
                        break;
                    }
                }
            }
            menu->ResetVisibleElements();
            menu->Recalculate();
        }
    }

    if (mainData.menuJournalData.value_or("").empty()) return;
    const auto speechManager = KickStarter::speechManager();
    for (const std::string& record : Split(mainData.menuJournalData.value_or(""), '|')) {
        const std::vector<std::string> fields = Split(record, ':');
        if (fields.size() < 3) continue;
        const int menuID = ParseInt(fields[0], 0);
        const int journalID = ParseInt(fields[1], 0);
        for (const auto& menu : menus) {
            if (menu->ID() != menuID) continue;
            MenuJournal* journal = nullptr;
            for (const auto& element : menu->elements) {
                auto* candidate = dynamic_cast<MenuJournal*>(element.get());
                if (candidate != nullptr && candidate->ID == journalID) {
                    journal = candidate;
                    break;
                }
            }
            if (journal == nullptr) continue;
            // A journal saved without pages comes back without pages.
            if (fields[2].empty()) {
                journal->pages.clear();
                journal->showPage = 0;
                continue;
            }
            bool taken = false;
            for (const std::string& entry : Split(fields[2], '~')) {
                const std::size_t star = entry.find('*');
                if (star == std::string::npos) {
                    const int lineID = ParseInt(entry, -1);
                    if (lineID < 0) continue;
                    if (!taken) {
                        journal->pages.clear();
                        journal->showPage = 1;
                        taken = true;
                    }
                    const SpeechLine* line = speechManager ? speechManager->GetLine(lineID) : nullptr;
                    if (line != nullptr && line->textType == Kel_TextType::JournalEntry)
                        journal->pages.emplace_back(lineID, line->text);
                    continue;
                }
                const std::string rest = entry.substr(star + 1);
                const std::size_t nextStar = rest.find('*');
                if (!taken) {
                    journal->pages.clear();
                    journal->showPage = 1;
                    taken = true;
                }
                journal->pages.emplace_back(ParseInt(entry.substr(0, star), -1),
                                            nextStar == std::string::npos ? rest : rest.substr(0, nextStar));
            }
            if (taken && fields.size() >= 4) {
                int page = ParseInt(fields[3], 1);
                const int count = static_cast<int>(journal->pages.size());
                if (page > count) page = count;
                if (page < 1) page = 1;
                journal->showPage = page;
            }
        }
    }
}

} // namespace Kel
