/*
 * Turns pointer, keyboard, touch and button input into hovers, clicks and text box selection.
 * SlotIsInteractive is the shared test: the element update uses it to record what is hovered, and
 * CheckClicks uses it to choose the slots that react. Clicks mostly pass through CheckClick, which
 * applies the touch and release rules, calls the element's ProcessClick and then resets the mouse
 * click. A SlotTest snapshot is shared between slots and made again after a click may have changed
 * things. Engine UI selection runs separately, through eventSystem.
 */
#include "menus/PlayerMenus.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/MatchingInvInteractionData.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuInput.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenusQueries.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <optional>

namespace Kel {

using namespace PlayerMenusQueries;

namespace {

void PlayDefaultSound(const std::shared_ptr<Ostra::AudioClip>& clip) {
    if (!clip) return;
    if (SceneSettings* scene = KickStarter::sceneSettings()) scene->PlayDefaultSound(clip, false, false);
}

} // namespace

// Which slots take the pointer or the selection

bool PlayerMenus::SlotIsInteractive(Menu& menu, int elementIndex, int slotIndex, GameState gameState) {
    // Makes a fresh snapshot for a single question; loops over many slots build one SlotTest and
    // reuse it.
    return SlotIsInteractive(menu, MakeSlotTest(menu, gameState), elementIndex, slotIndex);
}

PlayerMenus::SlotTest PlayerMenus::MakeSlotTest(const Menu& menu, GameState gameState) const {
    SlotTest test;
    test.gameState = gameState;
    const InputMethod method = CurrentInputMethod();
    // Keyboard mode is a given for KeyboardOrController, depends on the menu and the state for
    // MouseAndKeyboard, and is false for any other method.
    test.keyboardMode =
        method == InputMethod::KeyboardOrController ||
        (method == InputMethod::MouseAndKeyboard && menu.CanCurrentlyKeyboardControl(gameState));
    test.input = KickStarter::playerInput();
    // With no PlayerInput the pointer keeps its default value, so code that uses the snapshot must
    // test input first.
    if (test.input != nullptr) test.pointer = test.input->GetInvertedMouse();
    return test;
}

// Bad indices and hidden or unclickable elements fail first. Outside keyboard mode the pointer
// decides. In keyboard mode an engine UI menu asks the event system, while others compare the
// menu's selected element and slot, or fall back on the pointer where keyboard control is off for
// the state. For example, Paused with keyboardControlWhenPaused false asks whether the pointer is
// over the slot.
bool PlayerMenus::SlotIsInteractive(Menu& menu, const SlotTest& test, int elementIndex, int slotIndex) const {
    if (!menu.IsVisible() || elementIndex < 0 || elementIndex >= static_cast<int>(menu.elements.size()))
        return false;
    MenuElement* element = menu.elements[static_cast<std::size_t>(elementIndex)].get();
    if (element == nullptr || !element->isClickable || !element->IsVisible()) return false;

    auto pointerOver = [&] {
        return test.input != nullptr && menu.IsPointerOverSlot(element, slotIndex, test.pointer);
    };
    auto selected = [&] { return menu.selected_element == element && menu.selected_slot == slotIndex; };

    if (!test.keyboardMode) return pointerOver();
    if (menu.IsOstraUI()) return element->IsSelectedByEventSystem(slotIndex);
    const GameState gameState = test.gameState;
    const auto menuManager = KickStarter::menuManager();
    if (!IsInGameplay(gameState)) {
        switch (gameState) {
        case GameState::Paused:
            return menuManager && menuManager->keyboardControlWhenPaused ? selected() : pointerOver();
        case GameState::DialogOptions:
            return menuManager && menuManager->keyboardControlWhenDialogOptions ? selected() : pointerOver();
        case GameState::Cutscene:
            // In keyboard mode a cutscene has no pointer fallback: unless the menu can be clicked
            // in cutscenes, none of its slots reacts.
            return menu.CanClickInCutscenes() ? selected() : false;
        case GameState::Normal:
            break;
        }
        return false;
    }
    if (test.input == nullptr || !test.input->canKeyboardControlMenusDuringGameplay) return pointerOver();
    // With keyboard control allowed in gameplay, the selection counts for a menu that can pause
    // but isn't set to pause when enabled. Slots of other menus don't react.
    return menu.CanPause() && !menu.pauseWhenEnabled ? selected() : false;
}

// The element update

void PlayerMenus::UpdateElements(Menu& menu, int languageNumber, bool justDisplay) {
    // A menu that is fading without a transition is left alone, as is one fading out without
    // updateWhenFadeOut. With justDisplay set, slots are still prepared and labels gathered, but
    // clicks, text boxes and hovers are skipped.
    if (!menu.HasTransition() && menu.IsFading()) return;
    if (menu.IsFadingOut() && !menu.updateWhenFadeOut) return;

    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // The menu must be owned by a shared_ptr, or shared_from_this throws. The copy also keeps the
    // menu alive if a click during the loop lets go of it.
    const std::shared_ptr<Menu> self = menu.shared_from_this();
    // Read at the first slot: a menu with none asks for no game state and no pointer.
    std::optional<GameState> state;
    std::optional<SlotTest> test;

    // The menu is recorded before its slots are tested, and without an element, so a pointer over
    // its empty space still counts as over the menu. An interactive slot fills in the element
    // later.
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
            if (!state) state = CurrentState();
            if (!test) test = MakeSlotTest(menu, *state);
            const bool interactive = SlotIsInteractive(menu, *test, static_cast<int>(i), j);
            // In a cutscene a slot can be interactive and still be recorded as hovered below, but
            // it is displayed as inactive and supplies no label.
            const bool active = *state != GameState::Cutscene && interactive;
            element->PreDisplay(j, languageNumber, active);

            if (!justDisplay) {
                // Tied to slot 0 so that one press gives one click for the element, not one for
                // each slot. The slot needn't be interactive for this.
                if (menu.IsVisible() && element->IsVisible() && j == 0 && element->isClickable &&
                    !element->alternativeInputButton.empty() && input != nullptr &&
                    input->InputGetButtonDown(element->alternativeInputButton, false)) {
                    CheckClick(&menu, element.get(), 0, MouseState::SingleClick);
                    // The click may have changed what the slots read.
                    test = MakeSlotTest(menu, *state);
                }

                if (textBox != nullptr) {
                    const auto selectedBox = selectedInputBox.lock();
                    const bool slot0Interactive = SlotIsInteractive(menu, *test, static_cast<int>(i), 0);
                    // A box is selected when no other is and either its first slot is interactive
                    // or it needs no selection. One that requires selection is released once that
                    // slot stops being interactive. The menu title kept here goes along with the
                    // key presses that DrawMenus sends to the box.
                    if (!selectedBox && (slot0Interactive || !textBox->requireSelection)) {
                        if (!menu.IsOstraUI()) SelectInputBox(textBox);
                        if (selectedInputBoxMenuName != menu.title) selectedInputBoxMenuName = menu.title;
                    } else if (selectedBox.get() == textBox && !slot0Interactive &&
                               textBox->requireSelection) {
                        if (!menu.IsOstraUI()) DeselectInputBox();
                    }
                }

                if (element->IsVisible() && interactive) {
                    if (!menu.ignoreMouseClicks) {
                        mouseOverMenu = self;
                        // Packs three numbers into one: menu 2, element 3, slot 4 gives 4 + 20000
                        // + 300 = 20304. The parts stay distinct while slots and element IDs are
                        // below 100; elementHover keeps them separate.
                        elementIdentifier = j + menu.ID() * 10000 + element->ID * 100;
                        elementHover = {menu.ID(), element->ID, j};
                        mouseOverElement = element;
                        mouseOverElementSlot = j;
                    }
                    if (*state != GameState::Cutscene && inventory != nullptr && settings)
                        UpdateInventoryHover(menu, *element, j, *state);
                }
            }

            if (active) {
                std::string label;
                // Event handlers are asked first, then the element. A later active slot with a
                // label overwrites an earlier one, and GetHotspotLabel prefers the result to the
                // scene's own label.
                if (EventManager* events = KickStarter::eventManager())
                    label = events->Call_OnRequestMenuElementHotspotLabel(&menu, element.get(), j,
                                                                          languageNumber);
                if (label.empty()) label = element->GetHotspotLabelOverride(j, languageNumber);
                if (!label.empty()) hotspotLabelOverride = std::move(label);
            }
        }
    }
}

// The caller has checked that the inventory and the settings exist, so they are used here without
// a test. A crafting element and an inventory box clear each other's active reference when they
// take over, so the two aren't both left set.
void PlayerMenus::UpdateInventoryHover(Menu& menu, MenuElement& element, int slot, GameState state) {
    const auto settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    const std::shared_ptr<Menu> self = menu.shared_from_this();

    if (auto* crafting = dynamic_cast<MenuCrafting*>(&element)) {
        if (!IsInGameplay(state) && state != GameState::Paused) return;
        inventory->SetHoverItem(crafting->GetInstance(slot), crafting);
        // An invalid instance is still passed on as the hover item, but it doesn't make this
        // crafting element the active one.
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
        // The box's offset turns the visible slot into an index into the matches: slot 2 with
        // offset 6 selects 8. The menu's own item is preferred to the target hotspot as the source
        // of those matches.
        if (data != nullptr) data->SetSelectItemMode(slot + box->offset);
        return;
    }

    // Set before the returns below, so the pointer counts as over the inventory even while an
    // interaction menu keeps the hover item from changing.
    foundMouseOverInventory = true;
    const bool clickingMenuOn = interactionMenuIsOn &&
                                settings->SelectInteractionMethod() == SelectInteractions::ClickingMenu &&
                                settings->CanClickOffInteractionMenu();
    if (isMouseOverInteractionMenu || clickingMenuOn) return;
    const std::shared_ptr<InvInstance> stack = box->GetInstance(slot);
    inventory->SetHoverItem(stack, box);
    // An unchanged stack stops here, so restoring its interaction and closing the interaction
    // menus happen on a change of stack, not in every update.
    if (stack == oldHoverInstance) return;
    if (stack) stack->RestoreInteraction();
    activeInventoryBox = element.shared_from_this();
    activeCrafting.reset();
    activeInventoryBoxMenu = self;
    if (interactionMenuIsOn) SetInteractionMenus(false, nullptr, nullptr);
}

// Menu input

void PlayerMenus::CheckForInput() {
    // Menus are asked from the top down, and the answer passed back to ForEachMenu says whether
    // the pointer is inside the menu just asked.
    ForEachMenu(MenuOrder::TopFirst, [this](Menu& menu) { return CheckForInput(menu); });
}

bool PlayerMenus::CheckForInput(Menu& menu) {
    if (!menu.IsEnabled() || menu.ignoreMouseClicks) return false;
    return CheckClicks(menu);
}

// The result says that the pointer is inside the menu, not that something was clicked. A menu
// under keyboard control gives false even when a slot was clicked.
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
    // Made at the first slot. A slot that takes the pointer may click, and a click can change
    // what the next slot reads.
    std::optional<SlotTest> test;
    bool tookPointer = false;
    // Elements run from last to first, slots from first to last. Testing k before lowering it
    // keeps the unsigned index from wrapping: three elements give 2, 1, 0, and an empty list gives
    // no pass.
    for (std::size_t k = menu.elements.size(); k-- > 0;) {
        const std::shared_ptr<MenuElement> element = menu.elements[k];
        if (!element || !element->IsVisible()) continue;
        for (int slot = 0; slot < element->GetNumSlots(); ++slot) {
            if (!test || tookPointer) test = MakeSlotTest(menu, state);
            tookPointer = SlotIsInteractive(menu, *test, static_cast<int>(k), slot);
            if (!tookPointer) continue;
            const MouseState ms = input->GetMouseState();
            const DragState drag = input->GetDragState();
            // Handles presses and releases for menus that aren't engine UI. The branches below
            // deal with drags, drops and, for engine UI, a held button.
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
            // Starts a drag in an engine UI menu: holding the button over a stack with nothing
            // selected becomes a single click on the slot. A box whose pointer state is already
            // PointerDown ends the slot loop instead.
            if (menu.IsOstraUI() && !ItemSelected() && HoverStack() && dragDrop &&
                input->GetMouseState(true) == MouseState::HeldDown && drag == DragState::None) {
                const auto* box = dynamic_cast<const MenuInventoryBox*>(element.get());
                if (box != nullptr && box->uiPointerState == UIPointerState::PointerDown) break;
                CheckClick(&menu, element.get(), slot, MouseState::SingleClick);
            } else if (interaction != nullptr && interaction->IsDroppingInventory() &&
                       CanElementBeDroppedOnto(element.get())) {
                if (menu.IsOstraUI()) {
                    // Calls ProcessClick directly, so the touch rule and the resets in CheckClick
                    // don't apply to this drop.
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

// A null element fails both casts and gives false. Of the crafting elements, those holding
// ingredients accept a drop.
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
    // With this set, the action moves from press to release: SingleClick is dropped and LetGo is
    // processed as a SingleClick. With drag and drop on and an item hovered or selected it is off,
    // so that the press can start the drag.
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
            // Releasing over an interaction menu counts as a click when the settings allow it, the
            // cursor can't be dragged and no item is selected; otherwise the element gets LetGo.
            // For other menus a release returns early and skips the resets below.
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
    // Comes after ProcessClick so that the element sees the click first, and the same click isn't
    // then handled again.
    if (input != nullptr) input->ResetMouseClick();
    ResetInventoryBoxes();
}

// Resets nothing, unlike CheckClick, so a button that stays down keeps reaching the element on
// later updates.
void PlayerMenus::CheckContinuousClick(Menu* menu, MenuElement* element, int, MouseState mouseState) {
    if (menu == nullptr || element == nullptr || !menu->IsClickable()) return;
    element->ProcessContinuousClick(menu, mouseState);
}

// Goes to CheckClick without asking whether the slot is visible or interactive. A null menu or
// element is dropped there, and the touch rule there still applies.
void PlayerMenus::SimulateClick(const std::string& menuName, const std::string& elementName, int slot) {
    if (KickStarter::playerMenus() == nullptr) return;
    CheckClick(GetMenuWithName(menuName), GetElementWithName(menuName, elementName), slot,
               MouseState::SingleClick);
}

void PlayerMenus::SimulateClick(const std::string& menuName, MenuElement* element, int slot) {
    if (KickStarter::playerMenus() == nullptr) return;
    CheckClick(GetMenuWithName(menuName), element, slot, MouseState::SingleClick);
}

// The first menu from the top that is on and can take keyboard control sets
// foundCanKeyboardControl, and menus after it are skipped. The flag isn't cleared here, so it must
// be false before a new pass or nothing is navigated.
void PlayerMenus::CheckForDirectNav() {
    const GameState state = CurrentState();
    ForEachMenu(MenuOrder::TopFirst, [this, state](Menu& menu) {
        CheckForDirectNav(menu, state);
        return foundCanKeyboardControl;
    });
}

void PlayerMenus::CheckForDirectNav(Menu& menu, GameState gameState) {
    if (foundCanKeyboardControl) return;
    // Input is offered before the claim below is tested, so an enabled menu can receive it without
    // taking keyboard control.
    if (menu.IsEnabled() && !IsCyclingInteractionMenu()) {
        if (PlayerInput* input = KickStarter::playerInput()) input->InputControlMenu(menu);
    }
    if (menu.IsOn() && menu.CanCurrentlyKeyboardControl(gameState)) foundCanKeyboardControl = true;
}

// Uses the same interaction menu and drag conditions as the highlight in DrawMenu, so sound and
// highlight agree. A menu under keyboard control or one that ignores clicks stays silent.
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
    // A weak reference, so being selected doesn't keep the box alive. A box selected earlier isn't
    // told to deselect here; UpdateElements calls this when none is selected.
    selectedInputBox = input->weak_from_this();
    keyboard = Ostra::TouchScreenKeyboard::Open(input->label,
                                                input->inputType == Kel_InputType::NumbericOnly
                                                    ? Ostra::TouchScreenKeyboardType::NumberPad
                                                    : Ostra::TouchScreenKeyboardType::ASCIICapable,
                                                false, false, false, false, "", input->characterLimit);
}

void PlayerMenus::DeselectInputBox() {
    // With no live box this does nothing, so callers needn't check first. The box is told before
    // the reference to it is dropped.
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
    // DrawMenus sends keys to the selected box without looking at the box's own menu, so a box
    // that belongs to the closing menu has to be released here.
    if (std::any_of(menu.elements.begin(), menu.elements.end(),
                    [&](const auto& element) { return element == input; }))
        DeselectInputBox();
}

// Engine UI selection

void PlayerMenus::FindFirstSelectedElement(const Menu* menuToIgnore) {
    if (!eventSystem || menus.empty()) return;
    // Searches from the end of the list, so a later menu wins over an earlier one. Enabled menus
    // with nothing to select are passed over.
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

// The selection is cleared first and set a frame later. The parameter is taken by value so that
// the coroutine keeps its own copy across the wait, and the event system is fetched again
// afterwards because it may have gone by then.
Ostra::Routine PlayerMenus::SelectAfterAFrame(Ostra::Ref<Ostra::SceneObject> objectToSelect) {
    if (Ostra::UI::EventSystem* events = eventSystem.Get()) events->SetSelectedSceneObject(nullptr);
    co_await Ostra::NextFrame{};
    if (Ostra::UI::EventSystem* events = eventSystem.Get())
        events->SetSelectedSceneObject(objectToSelect.Get());
}

bool PlayerMenus::IsEventSystemSelectingObject(const Ostra::SceneObject* sceneObject) const {
    const Ostra::UI::EventSystem* events = eventSystem.Get();
    // Without the null test, a null object would match an event system that has nothing selected.
    return events != nullptr && sceneObject != nullptr && events->currentSelectedSceneObject() == sceneObject;
}

bool PlayerMenus::IsEventSystemSelectingObject() const {
    const Ostra::UI::EventSystem* events = eventSystem.Get();
    return events != nullptr && events->currentSelectedSceneObject() != nullptr;
}

// Clears the selection if it lies inside this menu's canvas and reports whether it did, so a
// selection in another menu is left alone. A selected object implies an event system, which is why
// events is used below without a test.
bool PlayerMenus::DeselectEventSystemMenu(const Menu& menu) {
    Ostra::UI::EventSystem* events = eventSystem.Get();
    Ostra::SceneObject* selected = events != nullptr ? events->currentSelectedSceneObject() : nullptr;
    const Ostra::UI::Canvas* ui = menu.RuntimeCanvas();
    if (selected == nullptr || !menu.IsOstraUI() || ui == nullptr) return false;
    if (!selected->transform().IsChildOf(ui->transform())) return false;
    events->SetSelectedSceneObject(nullptr);
    return true;
}

} // namespace Kel
