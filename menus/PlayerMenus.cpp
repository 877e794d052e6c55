/*
 * Owns the running menus and drives them. RebuildMenus copies the manager's menus into the first
 * of three lists; the others hold speech copies and menus registered by scripts. UpdateAllMenus is
 * the main step of a frame: it clears the hover findings, updates each list, publishes what was
 * found and moves the manager's menus once more. Walks go through WalkMenus over a shared
 * snapshot, so menus may join or leave the lists meanwhile. Cross-fades, the pause record,
 * look-ups and the save lock build on the same lists.
 */
#include "menus/PlayerMenus.h"

#include "actionlists/ActionListManager.h"
#include "cameras/MainCamera.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInput.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuGraphic.h"
#include "menus/MenuInput.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenusQueries.h"
#include "persistence/Options.h"
#include "platform/Canvas.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "speech/Conversation.h"

#include <algorithm>

namespace Kel {

using namespace PlayerMenusQueries;

namespace {

// Crafting elements count too, as ResetInventoryBoxes uses this to pick the menus to lay out
// again.
bool HoldsInventoryBox(const Menu& menu) {
    return std::any_of(menu.elements.begin(), menu.elements.end(), [](const auto& element) {
        return dynamic_cast<const MenuInventoryBox*>(element.get()) != nullptr ||
               dynamic_cast<const MenuCrafting*>(element.get()) != nullptr;
    });
}

// Registered menus whose own ID would not come out negative take IDs from here down, below every
// ID of the manager's menus and of the other registered menus.
constexpr int firstSeparateCustomID = -100000;

// Compares the pointers, not the contents, so a menu whose settings changed still counts as the
// same.
bool SameMenus(const std::vector<std::shared_ptr<Menu>>& a, const std::vector<std::shared_ptr<Menu>>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const auto& x, const auto& y) { return x.get() == y.get(); });
}

} // namespace

PlayerMenus::PlayerMenus() = default;

// Each listener is registered with this object as its owner, which is how OnDisable finds and
// removes it.
void PlayerMenus::OnEnable() {
    EventManager::OnInitialiseScene.Add(
        [this] {
            CreateEventSystem();
            ForEachMenu(MenuOrder::WithoutCopies, [](Menu& menu) { menu.AfterSceneChange(); });
            // Taken after the menus have dealt with the scene change, since that may alter which
            // of them are on.
            UpdatePauseMenusRecord();
            CycleMouseOverUIs();
        },
        this);
    EventManager::OnAddSubScene.Add(
        [](SubScene*) {
            for (Menu* menu : GetMenus(true)) {
                // Only menus with a canvas in the scene can gain one from an added sub-scene, so
                // the others keep their link.
                if (menu->menuSource != MenuSource::OstraUiInScene) continue;
                menu->LoadOstraUI(true);
                menu->Initalise();
            }
        },
        this);
    EventManager::OnEnterGameState.Add(
        [](GameState state) {
            // Menus stop taking input for the length of a cutscene; the exit listener below gives
            // it back.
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
    // The listeners capture this object, so they must not outlive it.
    EventManager::OnInitialiseScene.RemoveOwner(this);
    EventManager::OnAddSubScene.RemoveOwner(this);
    EventManager::OnEnterGameState.RemoveOwner(this);
    EventManager::OnExitGameState.RemoveOwner(this);
    EventManager::OnMouseOverMenu.RemoveOwner(this);
}

void PlayerMenus::OnApplicationQuit() {
    ForEachMenu(MenuOrder::ManagerMenus, [](Menu& menu) {
        for (const auto& element : menu.elements)
            if (auto* graphic = dynamic_cast<MenuGraphic*>(element.get())) graphic->graphic.ClearCache();
    });
}

// Building the menus

void PlayerMenus::RebuildMenus(std::shared_ptr<MenuManager> menuManager) {
    if (!menuManager) menuManager = KickStarter::menuManager();

    for (const auto& menu : menus) {
        Ostra::UI::Canvas* ui = menu->RuntimeCanvas();
        // Canvases made from a template are destroyed along with the old menus, while those placed
        // in a scene stay and can be linked again.
        if (menu->menuSource == MenuSource::OstraUiTemplate && ui != nullptr && !menu->GetsDuplicated())
            Ostra::Destroy(&ui->sceneObject());
    }

    menus.clear();
    // The snapshot shares ownership of the menus, so it has to go as well for the old ones to be
    // released.
    snapshot.reset();
    if (menuManager) {
        // Runs before the copying, so the copies are made from the upgraded menus.
        menuManager->Upgrade();
        pauseTexture = menuManager->pauseTexture;
        for (const auto& authored : menuManager->menus) {
            if (!authored) continue;
            auto menu = std::make_shared<Menu>();
            // The running menu is a copy, so changes made in play leave the manager's own menu as
            // it was.
            menu->Copy(*authored, false, false);
            // Scene canvases are linked now. Template ones are made now for mouse-over menus,
            // because the pointer can be tested only against a canvas that exists. Menus that get
            // duplicated have no engine UI loaded here.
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

    // Comes after the list is filled, because it looks for a menu that uses engine UI.
    CreateEventSystem();
    for (const auto& menu : menus)
        menu->Recalculate();
    // Raised once the list is complete, so that listeners can look up menus by name.
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnGenerateMenus();
    CycleMouseOverUIs();
}

// Settles for the first of these that applies: an event system already there, an instance of the
// manager's template, or a plain one if some menu uses engine UI. An existing one ends the call,
// so calling this again does not add a second.
void PlayerMenus::CreateEventSystem() {
    if (Ostra::UI::EventSystem* local = Ostra::FindObjectOfType<Ostra::UI::EventSystem>()) {
        // Warns just while none is recorded; later calls find the recorded one and stay quiet.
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
    // Without engine UI there is nothing for an event system to serve.
    if (std::none_of(all.begin(), all.end(), [](const Menu* menu) { return menu->IsOstraUI(); })) return;
    Ostra::SceneObject* object = Ostra::SceneObject::Create("EventSystem");
    eventSystem = object->AddComponent<Ostra::UI::EventSystem>();
    object->AddComponent<Ostra::UI::StandaloneInputModule>();
}

void PlayerMenus::CycleMouseOverUIs() {
    std::vector<std::weak_ptr<Menu>> mouseOverMenus;
    // Held weakly because the routine goes on past this call, and a rebuild may release the menus
    // in the meantime.
    for (const auto& menu : menus)
        if (menu->IsOstraUI() && menu->appearType == AppearType::MouseOver) mouseOverMenus.push_back(menu);
    if (!mouseOverMenus.empty()) StartRoutine(CycleMouseOverUIsRoutine(std::move(mouseOverMenus)));
}

Ostra::Routine PlayerMenus::CycleMouseOverUIsRoutine(std::vector<std::weak_ptr<Menu>> mouseOverMenus) {
    // Their canvases are laid out once before the pointer is tested against them.
    for (const auto& weak : mouseOverMenus)
        if (const auto menu = weak.lock()) menu->EnableUI();
    // The wait leaves the canvases on until the frame has ended, which gives the engine time to
    // lay them out.
    co_await Ostra::WaitForEndOfFrame{};
    for (const auto& weak : mouseOverMenus)
        if (const auto menu = weak.lock()) menu->DisableUI();
}

void PlayerMenus::ClearParents() {
    for (const auto& menu : menus)
        if (menu->IsOstraUI() && menu->RuntimeCanvas() != nullptr) menu->ClearParent();
}

void PlayerMenus::ShowEnabledOnStartMenus() {
    ForEachMenu(MenuOrder::ManagerMenus, [](Menu& menu) { menu.EnableOnStart(); });
}

// Walks over all menus

std::shared_ptr<const PlayerMenus::MenuSnapshot> PlayerMenus::Snapshot() const {
    // The snapshot is reused until a list differs from it, so walks in a frame without changes
    // need no new copies.
    if (!snapshot || !SameMenus(snapshot->menus, menus) ||
        !SameMenus(snapshot->dupSpeechMenus, dupSpeechMenus) ||
        !SameMenus(snapshot->customMenus, customMenus))
        snapshot = std::make_shared<const MenuSnapshot>(MenuSnapshot{menus, dupSpeechMenus, customMenus});
    return snapshot;
}

// Calls f on each menu in the given order and stops at the first one for which it returns true.
// That menu is the result, or null if f accepted none.
Menu* PlayerMenus::WalkMenus(MenuOrder order, const std::function<bool(Menu&)>& f) const {
    // Held for the whole walk: a menu that f removes from the lists stays alive until it ends.
    const std::shared_ptr<const MenuSnapshot> lists = Snapshot();
    auto forward = [&f](const std::vector<std::shared_ptr<Menu>>& list) -> Menu* {
        for (const auto& menu : list)
            if (f(*menu)) return menu.get();
        return nullptr;
    };
    auto backward = [&f](const std::vector<std::shared_ptr<Menu>>& list) -> Menu* {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (f(**it)) return it->get();
        return nullptr;
    };
    Menu* found = nullptr;
    // Each chain goes on to the next list only if the one before gave no menu. TopFirst is the
    // exact reverse of Listed, both in the order of the lists and within them.
    switch (order) {
    case MenuOrder::Listed:
        (found = forward(lists->menus)) || (found = forward(lists->dupSpeechMenus)) ||
            (found = forward(lists->customMenus));
        break;
    case MenuOrder::TopFirst:
        (found = backward(lists->customMenus)) || (found = backward(lists->dupSpeechMenus)) ||
            (found = backward(lists->menus));
        break;
    case MenuOrder::CopiesFirst:
        (found = forward(lists->dupSpeechMenus)) || (found = forward(lists->menus)) ||
            (found = forward(lists->customMenus));
        break;
    case MenuOrder::ManagerMenus:
        found = forward(lists->menus);
        break;
    case MenuOrder::WithoutCopies:
        (found = forward(lists->menus)) || (found = forward(lists->customMenus));
        break;
    }
    return found;
}

// The frame

void PlayerMenus::UpdateLoadingMenus() {
    const int language = Options::GetLanguage();
    ForEachMenu(MenuOrder::ManagerMenus, [&](Menu& menu) {
        // The other menus stand still here; a menu that is off still gets its transition and
        // appear rule handled, but not its elements.
        if (menu.appearType == AppearType::WhileLoading) UpdateMenu(menu, language, false, menu.IsEnabled());
    });
}

void PlayerMenus::UpdateAllMenus() {
    // Menus unregistered since the last update are let go here, before the menus run again.
    releasedCustomMenus.clear();
    if (keyboard) {
        // Text typed on the on-screen keyboard goes into the selected input box, and only when it
        // differs.
        if (const auto input = std::dynamic_pointer_cast<MenuInput>(selectedInputBox.lock());
            input && input->label != keyboard->text())
            input->label = keyboard->text();
    }

    interactionMenuIsOn = AreInteractionMenusOn();
    int language = Options::GetLanguage();

    // Uses the pointer result of the previous update, as this one has not been gathered yet. Over
    // an interaction menu the hovered item is kept; elsewhere it is remembered in oldHoverInstance
    // and cleared, so that the menus can set it anew.
    if (!(interactionMenuIsOn && isMouseOverInteractionMenu)) {
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        if (inventory != nullptr && InvInstance::IsValid(inventory->HoverInstance())) {
            oldHoverInstance = inventory->HoverInstance();
            inventory->ClearHoverItem();
        } else {
            oldHoverInstance = nullptr;
        }
    }

    // The findings of this update start from nothing and are gathered apart from the published
    // flags, so code that runs during the walk still reads the complete result of the last update.
    foundMouseOverMenu = false;
    foundMouseOverInteractionMenu = false;
    foundMouseOverInventory = false;
    foundCanKeyboardControl = false;
    elementIdentifier = -1;
    elementHover = {-1, -1, -1};
    hotspotLabelOverride.clear();

    ForEachMenu(MenuOrder::ManagerMenus, [&](Menu& menu) {
        UpdateMenu(menu, language, false, menu.IsEnabled());
        // A menu that has gone fully off can no longer be the one under the pointer. One that is
        // still fading keeps its ID.
        if (!menu.IsEnabled() && menu.IsOff() && menuIdentifier == menu.ID()) menuIdentifier = -1;
    });

    for (std::size_t i = 0; i < dupSpeechMenus.size();) {
        // The local pointer keeps the copy alive after it is erased from the list below.
        const std::shared_ptr<Menu> menu = dupSpeechMenus[i];
        // Copies have their elements updated whether or not they are enabled, unlike the other
        // lists.
        UpdateMenu(*menu, language, false, true);
        // Copies that went off during a pause are kept until the pause ends.
        if (menu->IsOff() && CurrentState() != GameState::Paused) {
            if (Ostra::UI::Canvas* ui = menu->RuntimeCanvas(); ui != nullptr && menu->IsOstraUI())
                Ostra::Destroy(&ui->sceneObject());
            dupSpeechMenus.erase(dupSpeechMenus.begin() + static_cast<std::ptrdiff_t>(i));
            // Dropped so that the snapshot does not hold on to the erased copy. The index stays
            // put, because the next copy has moved into its place.
            snapshot.reset();
            continue;
        }
        ++i;
    }

    // A script may unregister a menu while the list is being updated.
    for (std::size_t i = 0; i < customMenus.size(); ++i) {
        // Owns the menu for this turn, in case it unregisters itself during its own update.
        const std::shared_ptr<Menu> menu = customMenus[i];
        UpdateMenu(*menu, language, false, menu->IsEnabled());
        if (!menu->IsEnabled() && menu->IsOff() && menuIdentifier == menu->ID()) menuIdentifier = -1;
    }

    CheckForDirectNav();

    // Moves a tenth per update, so the background takes about ten updates to fade fully in or out,
    // and the other branch values stop it at 1 and 0.
    if (ArePauseMenusOn(nullptr))
        pauseAlpha = pauseAlpha < 1.0f ? pauseAlpha + 0.1f : 1.0f;
    else
        pauseAlpha = pauseAlpha > 0.0f ? pauseAlpha - 0.1f : 0.0f;

    // Published together once the three lists have been walked.
    isMouseOverInventory = foundMouseOverInventory;
    isMouseOverMenu = foundMouseOverMenu;
    isMouseOverInteractionMenu = foundMouseOverInteractionMenu;
    canKeyboardControl = foundCanKeyboardControl;

    // Raised on a change of element or menu, not on each frame the pointer rests on the same one.
    if (const auto overMenu = mouseOverMenu.lock();
        overMenu && (elementHover != lastElementHover || menuIdentifier != lastMenuIdentifier)) {
        // An engine UI menu under keyboard control is left out, since its selection is not decided
        // by the pointer.
        if (!(overMenu->IsOstraUI() && overMenu->CanCurrentlyKeyboardControl(CurrentState()))) {
            if (EventManager* events = KickStarter::eventManager())
                events->Call_OnMouseOverMenuElement(overMenu.get(), mouseOverElement.lock().get(),
                                                    mouseOverElementSlot);
        }
    }
    lastElementHover = elementHover;
    lastMenuIdentifier = menuIdentifier;

    language = Options::GetLanguage();
    // A second pass that only moves the manager's menus, so that their positions take in what the
    // updates above have changed.
    ForEachMenu(MenuOrder::ManagerMenus,
                [&](Menu& menu) { UpdateMenu(menu, language, true, menu.IsEnabled()); });
}

// Places the menu, then advances its transition, then applies its appear rule, and handles its
// elements last, so these meet the menu in its state for this frame. With justPosition it stops
// after the first step.
void PlayerMenus::UpdateMenu(Menu& menu, int languageNumber, bool justPosition, bool updateElements) {
    PlayerInput* input = KickStarter::playerInput();
    // Without a player input the pointer counts as being at the origin.
    const Ostra::Vector2 p = input != nullptr ? input->GetInvertedMouse() : Ostra::Vector2();
    UpdateMenuPosition(menu, p, false);
    if (justPosition) return;
    menu.HandleTransition();
    UpdateAppearRule(menu, p, updateElements);
    if (updateElements) UpdateElements(menu, languageNumber, false);
}

// Cross-fades

void PlayerMenus::CrossFade(Menu& menuTo) {
    if (menuTo.isLocked()) {
        KelDebug::Log("Cannot crossfade to menu " + menuTo.title + " as it is locked.");
        return;
    }
    if (menuTo.IsEnabled()) return;

    // Forgets an earlier cross-fade, whose menu would otherwise hold back the new one.
    crossFadeFrom.reset();
    ForEachMenu(MenuOrder::ManagerMenus, [this](Menu& menu) {
        if (!menu.IsVisible()) {
            menu.ForceOff();
        } else if (menu.appearType != AppearType::OnHotspot && menu.fadeSpeed > 0.0f &&
                   menu.HasTransition()) {
            // This return leaves only this menu's turn in the walk: the menu stays on and the new
            // one does not wait for it.
            if (menu.appearType == AppearType::DuringConversation && InConversation()) {
                KelDebug::LogWarning("Cannot turn off Menu '" + menu.title +
                                     "' as a Conversation is currently active.");
                return;
            }
            menu.TurnOff();
            // If several menus fade, the last in the list is the one that is waited for.
            crossFadeFrom = menu.weak_from_this();
        } else {
            menu.ForceOff();
        }
    });
    if (crossFadeFrom.expired())
        menuTo.TurnOn();
    else
        crossFadeTo = menuTo.weak_from_this();
}

void PlayerMenus::CheckCrossfade(const Menu& menu) {
    const auto from = crossFadeFrom.lock();
    const auto to = crossFadeTo.lock();
    // A call for a menu other than the one fading out, or with nothing waiting, changes nothing.
    if (from.get() != &menu || !to) return;
    from->ForceOff();
    to->TurnOn();
    // Cleared so that a second call for the same menu does not turn the new one on again.
    crossFadeTo.reset();
}

// Pausing menus

void PlayerMenus::UpdatePauseMenusRecord() {
    // A blocking menu still counts while it fades, so the record stays set until the fade is over.
    areAnyPauseMenusOn = ForEachMenu(MenuOrder::Listed, [](Menu& menu) {
                             return (menu.IsEnabled() || menu.IsFading()) && menu.IsBlocking();
                         }) != nullptr;
}

bool PlayerMenus::ArePauseMenusOn(const Menu* excludingMenu) const {
    // With nothing to exclude, the stored record answers, so it is as fresh as the last
    // UpdatePauseMenusRecord call. With an exclusion the menus are walked, and only enabled ones
    // count.
    if (excludingMenu == nullptr) return areAnyPauseMenusOn;
    return ForEachMenu(MenuOrder::Listed, [excludingMenu](Menu& menu) {
               return &menu != excludingMenu && menu.IsEnabled() && menu.IsBlocking();
           }) != nullptr;
}

void PlayerMenus::UpdatePauseBackground(bool fadeIn) {
    if (fadeIn)
        pauseAlpha = pauseAlpha < 1.0f ? pauseAlpha + 0.1f : 1.0f;
    else
        pauseAlpha = pauseAlpha > 0.0f ? pauseAlpha - 0.1f : 0.0f;
}

// Look-ups

std::vector<Menu*> PlayerMenus::GetMenus(bool includeDuplicatesAndCustom) {
    // The list is the caller's own, so menus may be registered or removed while it is looped over,
    // but its pointers do not keep the menus alive.
    std::vector<Menu*> result;
    const PlayerMenus* runtime = KickStarter::playerMenus();
    if (runtime == nullptr) return result;
    const auto menuManager = KickStarter::menuManager();
    // No running menus while the manager has some means that RebuildMenus has not filled the list
    // yet, so an error is logged instead of passing this off as a game without menus.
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
    // Tokens are replaced before comparing, so a name may hold them. The match is exact, and the
    // first of the manager's menus with that title wins.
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
    // Menus that share the title are tried in turn until one holds the element.
    if (runtime != nullptr)
        for (const auto& menu : runtime->menus)
            if (menu->title == name)
                if (MenuElement* element = menu->GetElementWithName(elementName)) return element;
    KelDebug::LogWarning("Couldn't find menu element '" + elementName + "' in a menu named '" + name + "'");
    return nullptr;
}

Menu* PlayerMenus::GetMenuWithCanvas(const Ostra::UI::Canvas* canvas) const {
    if (canvas == nullptr) return nullptr;
    // Speech copies are asked first, so a copy wins over a listed menu with the same canvas.
    return ForEachMenu(MenuOrder::CopiesFirst,
                       [canvas](Menu& menu) { return menu.RuntimeCanvas() == canvas; });
}

Menu* PlayerMenus::GetMenuWithElement(const MenuElement* element) const {
    if (element == nullptr) return nullptr;
    // Compares addresses, so a copy of the element in another menu does not match.
    return ForEachMenu(MenuOrder::Listed, [element](Menu& menu) {
        return std::any_of(menu.elements.begin(), menu.elements.end(),
                           [element](const auto& own) { return own.get() == element; });
    });
}

// Registered menus

void PlayerMenus::RegisterCustomMenu(const std::shared_ptr<Menu>& menu, bool deleteWhenTurnOff) {
    if (!menu) return;
    // A second registration changes neither the ID nor deleteUIWhenTurnOff.
    if (std::find(customMenus.begin(), customMenus.end(), menu) != customMenus.end()) {
        KelDebug::LogWarning("Already registed custom menu '" + menu->title + "'");
        return;
    }
    // Taken before the menu is added, so the first one registered has index 0.
    const int index = static_cast<int>(customMenus.size());
    customMenus.push_back(menu);
    menu->deleteUIWhenTurnOff = deleteWhenTurnOff;
    // The first menu registered with ID 0 (or a menu with a negative ID) would come out at 0 or
    // above, where the manager's menus are.
    const int negative = -(index * 100 + menu->id);
    // The second menu registered, with ID 5, gets -(1 * 100 + 5) = -105. The first, with ID 0,
    // would get 0 and takes -100000 instead.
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
    // Copied for the message at the end, after the menu has left the list.
    const std::string title = menu.title;
    // The menu may be unregistering itself as it turns off; it is released at the next update.
    releasedCustomMenus.push_back(*it);
    customMenus.erase(it);
    // Lets go of the snapshot's share in the menu; a walk in progress holds its own.
    snapshot.reset();
    KelDebug::Log("Unregistered custom menu '" + title + "'");
}

void PlayerMenus::DestroyCustomMenus() {
    // Takes the front menu until none is left instead of looping over the list, so the list may
    // change meanwhile. Unlike UnregisterCustomMenu, this also destroys the canvas objects.
    while (!customMenus.empty()) {
        const std::shared_ptr<Menu> menu = customMenus.front();
        if (Ostra::UI::Canvas* ui = menu->RuntimeCanvas()) Ostra::Destroy(&ui->sceneObject());
        customMenus.erase(customMenus.begin());
        snapshot.reset();
    }
}

// Operations over all menus

void PlayerMenus::ForceOffAllMenus(bool onlyPausing) {
    // With onlyPausing, menus that do not block are left on.
    for (Menu* menu : GetMenus(true))
        if (menu->IsEnabled() && (!onlyPausing || menu->IsBlocking())) menu->ForceOff(true);
}

void PlayerMenus::ResetInventoryBoxes() {
    PlayerMenus* runtime = KickStarter::playerMenus();
    if (runtime == nullptr) return;
    // Speech copies are passed over, and menus without an inventory or crafting element keep their
    // layout.
    runtime->ForEachMenu(MenuOrder::WithoutCopies, [](Menu& menu) {
        if (HoldsInventoryBox(menu)) menu.Recalculate();
    });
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
    ForEachMenu(MenuOrder::Listed, [](Menu& menu) { menu.PreScreenshotBackup(); });
}

void PlayerMenus::PostScreenshotBackup() {
    ForEachMenu(MenuOrder::Listed, [](Menu& menu) { menu.PostScreenshotBackup(); });
}

// The save lock

bool PlayerMenus::IsSavingLocked(const Action* actionToIgnore, bool showDebug) {
    // The checks run from the conversation to blocked gameplay to the manual lock, and the first
    // that applies gives the answer.
    const GameState state = CurrentState();
    const auto settings = KickStarter::settingsManager();
    const PlayerInput* input = KickStarter::playerInput();
    const std::string conversationActive = "Cannot save at this time - a Conversation is active.";
    // Returns true so that a branch can log its reason and lock in one statement.
    auto locked = [showDebug](const std::string& message) {
        if (showDebug) KelDebug::LogWarning(message);
        return true;
    };

    if (state == GameState::DialogOptions) {
        // Missing settings count as gameplay not being allowed, which locks saving.
        if (!settings || !settings->allowGameplayDuringConversations) return locked(conversationActive);
        if (const Conversation* conversation = input != nullptr ? input->activeConversation.Get() : nullptr) {
            // Even with gameplay allowed, a conversation with an action list override or a time
            // limit still locks. Without an active conversation the checks further down decide.
            if (conversation->HasActionListOverride()) return locked(conversationActive);
            if (conversation->isTimed)
                return locked("Cannot save at this time - a timed Conversation is active.");
        }
    } else if (state == GameState::Paused && input != nullptr && input->IsInConversation(false)) {
        // While paused the state no longer tells of the conversation underneath, so the input is
        // asked for it.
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

} // namespace Kel
