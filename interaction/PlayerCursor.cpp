/*
 * Decides whether a cursor is shown, which mode and icon it has, and paints it, either as the
 * system's hardware cursor or as a texture in the GUI. UpdateCursor settles visibility, then
 * handles cycling input, and in hardware mode draws at once; in software mode DrawCursor does its
 * work during a repaint event. Drawing narrows from the held item and interaction method down to
 * one of the DrawIcon overloads. The shared selectedCursor is a position in the manager's icon
 * list or a special value such as walkMode or itemOnCursor, and it changes through
 * SetSelectedCursor, which may also drop the held item.
 */
#include "interaction/PlayerCursor.h"

#include "characters/PlayerMovement.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/OstraVersionHandler.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "platform/Canvas.h"
#include "platform/GUI.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <optional>

namespace Kel {

namespace {

// Falls back to Normal without a state handler, while InGameplay falls back to false, so code that
// tests both then sees a Normal state that is not gameplay.
GameState CurrentState() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    return stateHandler != nullptr ? stateHandler->gameState() : GameState::Normal;
}

bool InGameplay() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    return stateHandler != nullptr && stateHandler->IsInGameplay();
}

// Null covers both a missing inventory and an invalid instance, so callers need a single test. The
// pointer is borrowed: fetch it again after anything that may change the selection rather than
// keeping it.
InvInstance* Selected() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr || !InvInstance::IsValid(inventory->SelectedInstance())) return nullptr;
    return inventory->SelectedInstance().get();
}

InvInstance* Hovered() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr || !InvInstance::IsValid(inventory->HoverInstance())) return nullptr;
    return inventory->HoverInstance().get();
}

Hotspot* ActiveHotspot() {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    return interaction != nullptr ? interaction->GetActiveHotspot() : nullptr;
}

Ostra::Vector2 CursorPosition() {
    PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->GetMousePosition() : Ostra::Vector2::zero();
}

CursorIconBase* IconFromID(int id) {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return nullptr;
    // The manager's icons keep their animation state between frames.
    return const_cast<CursorIcon*>(cursorManager->GetCursorIconFromID(id));
}

bool ChangesCursor(InventoryHandling handling) {
    return handling == InventoryHandling::ChangeCursor ||
           handling == InventoryHandling::ChangeCursorAndHotspotLabel;
}

} // namespace

void PlayerCursor::Start() {
    const auto cursorManager = KickStarter::cursorManager();
    // The warning is limited to setups that can display the main cursor; with the display set to
    // Never, or the main cursor turned off, no texture is needed.
    if (cursorManager && cursorManager->cursorDisplay != CursorDisplay::Never &&
        cursorManager->allowMainCursor && !cursorManager->pointerIcon.texture)
        KelDebug::LogWarning("Main cursor has no texture - please assign one in the Cursor Manager.");
    // Going through the setter tells listeners about the mode, unless walkMode is already
    // selected.
    if (KickStarter::settingsManager()) SetSelectedCursor(walkMode);
}

void PlayerCursor::OnApplicationQuit() {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return;
    // The icons belong to the cursor manager, not to this object, so the four named ones and the
    // whole list are each cleared explicitly.
    for (CursorIconBase* icon : {&cursorManager->waitIcon, &cursorManager->pointerIcon,
                                 &cursorManager->walkIcon, &cursorManager->mouseOverIcon})
        icon->ClearCache();
    for (CursorIcon& icon : cursorManager->cursorIcons)
        icon.ClearCache();
}

// Each frame

void PlayerCursor::UpdateCursor() {
    const auto cursorManager = KickStarter::cursorManager();
    // Hardware mode skips this because it sets the visibility itself further down.
    if (!cursorManager || cursorManager->cursorRendering == CursorRendering::Software) UpdateSystemCursor();
    // This has to precede drawing, since DrawCursor and DrawMainCursor both read showCursor.
    showCursor = ComputeShowCursor();
    // UpdateCycling uses the manager without a null test of its own, so this guard must stay.
    if (cursorManager) UpdateCycling();
    if (cursorManager && cursorManager->cursorRendering == CursorRendering::Hardware) {
        Ostra::Cursor::SetVisible(showCursor);
        DrawCursor();
    }
}

void PlayerCursor::UpdateSystemCursor() const {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) {
        Ostra::Cursor::SetVisible(true);
        return;
    }
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    // The system pointer gives way when the framework shows something in its place: the main
    // pointer texture here, or a held item that changes the cursor below.
    const bool mainPointerInUse = cursorManager->allowMainCursor && cursorManager->pointerIcon.texture;
    const bool itemChangesCursor = Selected() != nullptr && ChangesCursor(cursorManager->inventoryHandling);
    // canShowHardwareCursor was left by an earlier DrawCursor pass, so a locked cursor hidden
    // there stays hidden here. Missing settings hide the pointer, whereas a missing PlayerInput
    // merely skips the drag test.
    const bool visible = canShowHardwareCursor && (input == nullptr || !input->IsDragObjectHeld()) &&
                         !mainPointerInUse && !itemChangesCursor && settings &&
                         settings->inputMethod == InputMethod::MouseAndKeyboard &&
                         CurrentState() != GameState::Cutscene;
    Ostra::Cursor::SetVisible(visible);
}

bool PlayerCursor::ComputeShowCursor() const {
    const auto settings = KickStarter::settingsManager();
    // Without settings or a state handler there is nothing to judge by, so the previous answer is
    // kept.
    if (!settings || KickStarter::stateHandler() == nullptr) return showCursor;
    if (forceOffCursor) return false;
    const auto cursorManager = KickStarter::cursorManager();
    const GameState state = CurrentState();
    // In a cutscene the wait icon is the one cursor wanted, so its texture alone decides.
    if (state == GameState::Cutscene) return cursorManager && cursorManager->waitIcon.texture;
    const auto menuManager = KickStarter::menuManager();
    // Touch input takes this branch in the paused and dialogue states too, so the keyboard control
    // flags further down do not affect it.
    if (state == GameState::Normal || settings->inputMethod == InputMethod::TouchScreen) {
        if (!cursorManager) return true;
        if (state == GameState::Paused && (cursorManager->cursorDisplay == CursorDisplay::Always ||
                                           cursorManager->cursorDisplay == CursorDisplay::OnlyWhenPaused))
            return true;
        PlayerInput* input = KickStarter::playerInput();
        if (input != nullptr && input->GetDragState() == DragState::Moveable &&
            cursorManager->hideCursorWhenDraggingMoveables)
            return false;
        return InGameplay() || state == GameState::DialogOptions;
    }
    if (state == GameState::Paused) return !(menuManager && menuManager->keyboardControlWhenPaused);
    if (state == GameState::DialogOptions)
        return !(menuManager && menuManager->keyboardControlWhenDialogOptions);
    return false;
}

// Gameplay permits cycling outright. A pause needs the manager's flag and, on top of that, either
// context-sensitive interaction or multiple inventory interactions.
bool PlayerCursor::CanCurrentlyCycleCursor() const {
    if (InGameplay()) return true;
    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    if (CurrentState() != GameState::Paused || !settings || !cursorManager ||
        !cursorManager->allowCursorCyclingWhenPaused)
        return false;
    return settings->interactionMethod == Kel_InteractionMethod::ContextSensitive ||
           settings->InventoryInteractionsRule() == InventoryInteractions::Multiple;
}

void PlayerCursor::UpdateCycling() {
    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    PlayerInput* input = KickStarter::playerInput();
    if (!settings || input == nullptr || !CanCurrentlyCycleCursor()) return;
    const bool rightClick = input->GetMouseState() == MouseState::RightClick;
    // The same input means something different under each method: it steps through a hotspot's
    // interactions, steps through the icon list, or flips between use and look.
    switch (settings->interactionMethod) {
    case Kel_InteractionMethod::ChooseHotspotThenInteraction: {
        PlayerInteraction* interaction = KickStarter::playerInteraction();
        if (interaction == nullptr ||
            settings->SelectInteractionMethod() != SelectInteractions::CyclingCursorAndClickingHotspot)
            return;
        if (rightClick || input->InputGetButtonDown("CycleCursors"))
            interaction->SetNextInteraction();
        else if (input->InputGetButtonDown("CycleCursorsBack"))
            interaction->SetPreviousInteraction();
        return;
    }
    case Kel_InteractionMethod::ChooseInteractionThenHotspot:
        // A right click cycles only if cycleCursors is on, while the CycleCursors button works
        // regardless of that flag.
        if ((rightClick && cursorManager->cycleCursors) || input->InputGetButtonDown("CycleCursors"))
            CycleCursors();
        else if (input->InputGetButtonDown("CycleCursorsBack"))
            CycleCursorsBack();
        return;
    case Kel_InteractionMethod::ContextSensitive: {
        if (!rightClick || cursorManager->lookUseCursorAction != LookUseCursorAction::RightClickCyclesModes)
            return;
        // A flip needs two modes to flip between: a hotspot must offer both use and look, a
        // hovered item must have a look action list and no item may be held. An active hotspot
        // settles the matter, so the hovered item is not considered even if the hotspot fails the
        // test.
        bool flips = false;
        if (const Hotspot* hotspot = ActiveHotspot())
            flips = hotspot->HasContextUse() && hotspot->HasContextLook();
        else if (const InvInstance* hovered = Hovered(); hovered != nullptr && Selected() == nullptr)
            flips = hovered->GetInvItem() != nullptr && hovered->GetInvItem()->lookActionList != nullptr;
        if (!flips) return;
        // The click is used up here, so the right click that flips the mode does not also count as
        // another action. ShowContextIcons reads the flipped flag when both icons are available.
        input->ResetMouseClick();
        contextCycleExamine = !contextCycleExamine;
        return;
    }
    default:
        return;
    }
}

// Cycling

void PlayerCursor::CycleCursors() {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return;
    // A hotspot with a single interaction leaves nothing to choose, so the mode stays put.
    if (const Hotspot* hotspot = ActiveHotspot(); hotspot != nullptr && hotspot->IsSingleInteraction())
        return;
    // An item is the last stop of the cycle. Moving to walkMode also makes the setter release the
    // item if the settings let items be selected.
    if (selectedCursor == itemOnCursor) {
        SetSelectedCursor(walkMode);
        return;
    }
    const auto& icons = cursorManager->cursorIcons;
    const int count = static_cast<int>(icons.size());
    // Icons marked dontCycle are stepped over. With four icons, position 1 selected and 2 marked,
    // next goes from 2 to 3 and 3 is chosen. Starting from 3 it becomes 4, equal to the count, and
    // the code below takes over.
    int next = selectedCursor + 1;
    while (next < count && icons[static_cast<size_t>(next)].dontCycle)
        ++next;
    if (next < count) {
        SetSelectedCursor(next);
        return;
    }
    const auto settings = KickStarter::settingsManager();
    // Past the last icon the most recent item gets its turn before walkMode, provided the cycle
    // started from a real icon.
    if (selectedCursor >= 0 && settings && settings->cycleInventoryCursors) {
        if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) inventory->ReselectLastItem();
        // Success is judged by whether an item is now held. selectedCursor is not touched here;
        // DrawCursor moves it to itemOnCursor when it next draws with the item held.
        if (Selected() != nullptr) {
            if (PlayerInput* input = KickStarter::playerInput()) input->ResetMouseClick();
            return;
        }
    }
    SetSelectedCursor(walkMode);
}

void PlayerCursor::CycleCursorsBack() {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return;
    if (const Hotspot* hotspot = ActiveHotspot(); hotspot != nullptr && hotspot->IsSingleInteraction())
        return;
    const auto settings = KickStarter::settingsManager();
    // Going backwards, the item comes right before walkMode, mirroring its place after the last
    // icon in CycleCursors.
    if (selectedCursor == walkMode && settings && settings->cycleInventoryCursors) {
        if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) inventory->ReselectLastItem();
        if (Selected() != nullptr) {
            SetSelectedCursor(itemOnCursor);
            if (PlayerInput* input = KickStarter::playerInput()) input->ResetMouseClick();
            return;
        }
    }
    const auto& icons = cursorManager->cursorIcons;
    // A negative selection starts from the end of the list. With four icons it tries 3, then 2 if
    // 3 is marked dontCycle. From position 0 the result is -1, which fails the loop test and ends
    // in walkMode, as does an empty list.
    int previous = selectedCursor < 0 ? static_cast<int>(icons.size()) - 1 : selectedCursor - 1;
    while (previous >= 0 && icons[static_cast<size_t>(previous)].dontCycle)
        --previous;
    SetSelectedCursor(previous >= 0 ? previous : walkMode);
}

// Drawing

void PlayerCursor::DrawCursor() {
    // Animations and the pulse advance once a frame, in the pass that paints.
    if (const auto cursorManager = KickStarter::cursorManager();
        cursorManager && cursorManager->cursorRendering == CursorRendering::Software &&
        Ostra::Event::current().type != Ostra::EventType::Repaint)
        return;
    if (!showCursor) {
        // The hardware cursor is cleared on the first hidden pass, and the flag blocks repeats of
        // the call and its event. Forgetting both active icons makes the next visible icon count
        // as changed, so it is reset and handed over again.
        if (!isDrawingHiddenCursor) {
            activeIcon = nullptr;
            activeLookIcon = nullptr;
            SetHardwareCursor(nullptr, Ostra::Vector2::zero());
            isDrawingHiddenCursor = true;
        }
        return;
    }
    isDrawingHiddenCursor = false;
    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    if (!settings || !cursorManager) return;
    // A locked cursor is not drawn, and clearing the flag makes UpdateSystemCursor hide the system
    // pointer as well.
    if (OstraVersionHandler::CursorLock() && settings->hideLockedCursor) {
        canShowHardwareCursor = false;
        return;
    }
    Ostra::GUI::SetDepth(-1);
    canShowHardwareCursor = true;

    // A held item outranks the script's choice in manualCursorID. There, 0 and above are icon IDs,
    // walkMode gives the main cursor, and other negative numbers draw nothing.
    if (settings->interactionMethod == Kel_InteractionMethod::CustomScript) {
        if (Selected() != nullptr) {
            SetSelectedCursor(itemOnCursor);
            DrawItemCursor();
        } else if (manualCursorID >= 0) {
            ShowCycleCursor(manualCursorID);
        } else if (manualCursorID == walkMode) {
            DrawMainCursor();
        }
    } else if (Selected() == nullptr) {
        DrawWithoutItem();
    } else {
        // Clicks use the item only while the cursor holds it.
        SetSelectedCursor(itemOnCursor);
        DrawItemCursor();
    }

    if (cursorManager->cursorRendering == CursorRendering::Software && Selected() != nullptr)
        if (RuntimeInventory* inventory = KickStarter::runtimeInventory())
            inventory->DrawSelectedInventoryCount();
}

// Picks the cursor while no item is held. Settings and manager are used unchecked because
// DrawCursor has already returned if either is missing.
void PlayerCursor::DrawWithoutItem() {
    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    Hotspot* hotspot = ActiveHotspot();
    const InvInstance* hovered = Hovered();
    switch (settings->interactionMethod) {
    case Kel_InteractionMethod::ContextSensitive:
        // A hovered item outranks an active hotspot, and both are tried before the cutscene case.
        if (cursorManager->allowInteractionCursorForInventory && hovered != nullptr &&
            hovered->GetInvItem() != nullptr) {
            ShowContextIcons(*hovered->GetInvItem());
        } else if (hotspot != nullptr && InGameplay() &&
                   (hotspot->HasContextUse() || hotspot->HasContextLook())) {
            if (hotspot->GetFirstUseButton() && cursorManager->allowInteractionCursor)
                ShowContextIcons();
            else
                DrawMainCursor();
        } else if (CurrentState() == GameState::Cutscene) {
            DrawIcon(Ostra::Vector2::zero(), &cursorManager->waitIcon, false, true);
        } else {
            DrawMainCursor();
        }
        return;
    case Kel_InteractionMethod::ChooseHotspotThenInteraction: {
        // The wait icon has to be drawn from here, since DrawMainCursor refuses to draw during a
        // cutscene.
        if (CurrentState() == GameState::Cutscene) {
            DrawIcon(Ostra::Vector2::zero(), &cursorManager->waitIcon, false, true);
            return;
        }
        const SelectInteractions selection = settings->SelectInteractionMethod();
        if (selection == SelectInteractions::CyclingCursorAndClickingHotspot) {
            // Without a hotspot there is no interaction to show, so the main cursor stands in.
            if (hotspot != nullptr) {
                PlayerInteraction* interaction = KickStarter::playerInteraction();
                ShowCycleCursor(interaction != nullptr ? interaction->GetActiveUseButtonIconID() : walkMode);
            } else {
                DrawMainCursor();
            }
            return;
        }
        PlayerMenus* menus = KickStarter::playerMenus();
        // An open interaction menu suppresses the hotspot's icon, except in the mode where the
        // menu is cycled and the hotspot itself is clicked.
        const bool menuAllows = menus == nullptr || !menus->IsInteractionMenuOn() ||
                                selection == SelectInteractions::CyclingMenuAndClickingHotspot;
        if (hotspot != nullptr && menuAllows) {
            if (hotspot->IsSingleInteraction())
                ShowContextIcons();
            else if (cursorManager->mouseOverIcon.texture)
                DrawIcon(Ostra::Vector2::zero(), &cursorManager->mouseOverIcon, false, true);
            else
                DrawMainCursor();
        } else {
            DrawMainCursor();
        }
        return;
    }
    case Kel_InteractionMethod::ChooseInteractionThenHotspot:
        if (CurrentState() == GameState::Cutscene) {
            DrawIcon(Ostra::Vector2::zero(), &cursorManager->waitIcon, false, true);
        } else if (hotspot != nullptr && hotspot->IsSingleInteraction() &&
                   cursorManager->allowInteractionCursor) {
            ShowContextIcons();
        } else if (selectedCursor >= 0 && cursorManager->allowInteractionCursor &&
                   selectedCursor < static_cast<int>(cursorManager->cursorIcons.size())) {
            // Away from hotspots the chosen icon is still drawn; onlyAnimateOverHotspots merely
            // stops its animation there.
            const bool canAnimate = !cursorManager->onlyAnimateOverHotspots || hotspot != nullptr;
            DrawIcon(Ostra::Vector2::zero(), &cursorManager->cursorIcons[static_cast<size_t>(selectedCursor)],
                     false, canAnimate);
        } else {
            DrawMainCursor();
        }
        return;
    default:
        if (CurrentState() == GameState::Cutscene)
            DrawIcon(Ostra::Vector2::zero(), &cursorManager->waitIcon, false, true);
        else
            DrawMainCursor();
        return;
    }
}

void PlayerCursor::DrawItemCursor() {
    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    // Under other kinds of inventory handling a held item leaves the cursor's look alone.
    if (!ChangesCursor(cursorManager->inventoryHandling)) {
        DrawMainCursor();
        return;
    }
    PlayerInput* input = KickStarter::playerInput();
    // With drag and drop, the item is shown just while an inventory drag is under way. Without
    // PlayerInput no drag can be detected, so the main cursor is used.
    if (settings->InventoryDragDrop() &&
        (input == nullptr || input->GetDragState() != DragState::Inventory)) {
        DrawMainCursor();
        return;
    }
    if (UseActiveInventoryCursor())
        DrawActiveInventoryCursor();
    else
        DrawInventoryCursor();
}

bool PlayerCursor::UseActiveInventoryCursor() const {
    const auto settings = KickStarter::settingsManager();
    const InvInstance* selected = Selected();
    PlayerMenus* menus = KickStarter::playerMenus();
    // The active look needs an effect, an item that can be animated and a non-empty hotspot label.
    // Past this test activeWhenUnhandled is enough by itself; otherwise the hotspot or the hovered
    // item must have an inventory interaction.
    if (settings->inventoryActiveEffect == InventoryActiveEffect::None || selected == nullptr ||
        !selected->CanBeAnimated() || menus == nullptr || menus->GetHotspotLabel().empty())
        return false;
    if (settings->activeWhenUnhandled) return true;
    if (PlayerInteraction* interaction = KickStarter::playerInteraction();
        interaction != nullptr && interaction->DoesHotspotHaveInventoryInteraction())
        return true;
    const InvInstance* hovered = Hovered();
    return hovered != nullptr && hovered->GetInvItem() != nullptr &&
           hovered->GetInvItem()->DoesHaveInventoryInteraction(selected->GetInvItem());
}

// The fallback cursor, tried in order: the icon wanted by the menu element under the pointer, the
// walk icon, then the pointer icon. The first two return once chosen, so no more than one is
// drawn.
void PlayerCursor::DrawMainCursor() {
    const auto cursorManager = KickStarter::cursorManager();
    const GameState state = CurrentState();
    if (!showCursor || !cursorManager || cursorManager->cursorDisplay == CursorDisplay::Never ||
        !cursorManager->allowMainCursor ||
        (cursorManager->cursorDisplay == CursorDisplay::OnlyWhenPaused && state != GameState::Paused) ||
        state == GameState::Cutscene)
        return;
    PlayerMenus* menus = KickStarter::playerMenus();
    if (menus != nullptr && menus->GetElementOverCursorID() >= 0) {
        DrawIcon(Ostra::Vector2::zero(), IconFromID(menus->GetElementOverCursorID()), false, true);
        return;
    }
    if (cursorManager->allowWalkCursor &&
        (menus == nullptr || (!menus->IsMouseOverMenu() && !menus->IsInteractionMenuOn())) && InGameplay()) {
        const PlayerMovement* movement = KickStarter::playerMovement();
        // A ClickPoint result of exactly zero is read as no walkable point under the cursor. A
        // missing PlayerMovement also rules out the walk icon, but only while
        // onlyWalkWhenOverNavMesh is on.
        if (!cursorManager->onlyWalkWhenOverNavMesh ||
            (movement != nullptr && movement->ClickPoint(CursorPosition(), true) != Ostra::Vector3::zero())) {
            DrawIcon(Ostra::Vector2::zero(), &cursorManager->walkIcon, false, true);
            return;
        }
    }
    if (cursorManager->pointerIcon.texture)
        DrawIcon(Ostra::Vector2::zero(), &cursorManager->pointerIcon, false, true);
}

void PlayerCursor::ShowCycleCursor(int useCursorID) {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return;
    // A held item wins over the requested icon, whatever ID was passed in.
    if (Selected() != nullptr) {
        SetSelectedCursor(itemOnCursor);
        DrawInventoryCursor();
        return;
    }
    if (useCursorID >= 0) {
        CursorIconBase* icon = IconFromID(useCursorID);
        // An unknown ID leaves the selection and the drawing as they were; going on would select a
        // position for an icon that was not found.
        if (icon == nullptr) return;
        // The selection is a position in the icon list, not the icon's ID.
        SetSelectedCursor(cursorManager->GetIntFromID(useCursorID));
        DrawIcon(Ostra::Vector2::zero(), icon, false, true);
    } else if (useCursorID == walkMode) {
        // walkMode changes the selection without drawing, and other negative values do neither.
        SetSelectedCursor(walkMode);
    }
}

// Context icons

bool PlayerCursor::CanDisplayIconsSideBySide() const {
    // Two icons at once need software drawing, because the hardware cursor holds a single texture
    // and ignores the offset that separates them.
    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    return cursorManager && settings &&
           cursorManager->lookUseCursorAction == LookUseCursorAction::DisplayBothSideBySide &&
           cursorManager->cursorRendering == CursorRendering::Software &&
           settings->interactionMethod == Kel_InteractionMethod::ContextSensitive;
}

void PlayerCursor::ShowContextIcons() {
    Hotspot* hotspot = ActiveHotspot();
    const auto cursorManager = KickStarter::cursorManager();
    if (hotspot == nullptr || !cursorManager) return;
    // Without a use button the icon is passed as null, which DrawIcon accepts by drawing nothing.
    const auto use = hotspot->GetFirstUseButton();
    ShowContextIcons(use ? IconFromID(use->iconID) : nullptr, IconFromID(cursorManager->lookCursor_ID),
                     hotspot->HasContextUse(), hotspot->HasContextLook());
}

void PlayerCursor::ShowContextIcons(const InvItem& item) {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return;
    // An item is taken to have a use in every case, so its look action list alone decides whether
    // the two icons compete.
    ShowContextIcons(IconFromID(item.useIconID), IconFromID(cursorManager->lookCursor_ID), true,
                     item.lookActionList != nullptr);
}

void PlayerCursor::ShowContextIcons(CursorIconBase* useIcon, CursorIconBase* lookIcon, bool hasUse,
                                    bool hasLook) {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager || cursorManager->cursorIcons.empty()) return;
    if (hasUse && hasLook) {
        if (CanDisplayIconsSideBySide()) {
            // An icon's size is a fraction of the screen width, and each icon moves by half its
            // own width. On a 1920 pixel screen with both sizes 0.05, that is 0.05 * 1920 / 2 = 48
            // pixels, so the use icon sits 48 to the left, the look icon 48 to the right, and they
            // meet at the pointer.
            const float width = static_cast<float>(KelScreen::width());
            const float useShift = useIcon != nullptr ? useIcon->size * width / 2.0f : 0.0f;
            const float lookShift = lookIcon != nullptr ? lookIcon->size * width / 2.0f : 0.0f;
            DrawIcon(Ostra::Vector2(-useShift, 0.0f), useIcon, false, true);
            DrawIcon(Ostra::Vector2(lookShift, 0.0f), lookIcon, true, true);
        } else if (cursorManager->lookUseCursorAction == LookUseCursorAction::RightClickCyclesModes &&
                   contextCycleExamine) {
            DrawIcon(Ostra::Vector2::zero(), lookIcon, true, true);
        } else {
            DrawIcon(Ostra::Vector2::zero(), useIcon, false, true);
        }
    } else if (hasUse) {
        DrawIcon(Ostra::Vector2::zero(), useIcon, false, true);
    } else if (hasLook) {
        DrawIcon(Ostra::Vector2::zero(), lookIcon, true, true);
    }
}

// The item cursor

void PlayerCursor::DrawInventoryCursor() {
    InvInstance* selected = Selected();
    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    if (selected == nullptr || !settings || !cursorManager) return;
    if (CursorIcon* icon = selected->GetCursorIcon(); icon != nullptr && icon->texture) {
        // With an active effect configured the icon stands still here, which leaves animation to
        // mark the active state in DrawActiveInventoryCursor.
        DrawIcon(Ostra::Vector2::zero(), icon, false,
                 settings->inventoryActiveEffect == InventoryActiveEffect::None);
    } else if (const InvItem* item = selected->GetInvItem(); item != nullptr && item->tex) {
        DrawIcon(KelGame::GUIBox(CursorPosition(), cursorManager->inventoryCursorSize), item->tex);
    }
    // Zero makes the next pulse start afresh from 0 instead of resuming where the last one
    // stopped.
    pulseDirection = 0;
}

void PlayerCursor::DrawActiveInventoryCursor() {
    InvInstance* selected = Selected();
    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    if (selected == nullptr || !settings || !cursorManager) return;
    // An item with a textured cursor icon shows its active state by animating, so activeTex and
    // the pulse apply to items without one.
    if (CursorIcon* icon = selected->GetCursorIcon(); icon != nullptr && icon->texture) {
        DrawIcon(Ostra::Vector2::zero(), icon, false, true);
        return;
    }
    const InvItem* item = selected->GetInvItem();
    // With no active texture the ordinary item cursor stands in, which also resets the pulse.
    if (item == nullptr || !item->activeTex) {
        DrawInventoryCursor();
        return;
    }
    const Ostra::Rect square = KelGame::GUIBox(CursorPosition(), cursorManager->inventoryCursorSize);
    // Pulsing blends two textures, so any other effect, or an item without its plain texture, gets
    // the active texture alone.
    if (settings->inventoryActiveEffect != InventoryActiveEffect::Pulse || !item->tex) {
        DrawIcon(square, item->activeTex);
        return;
    }
    // The pulse runs between 0 and 1 and turns one pass after crossing a limit. With speed 2 and
    // 0.125 second frames the step is 0.25: it goes 0, 0.25 and so on to 1, then 1.25; the next
    // pass sets it back to 1 and reverses, and the one after gives 0.75.
    if (pulseDirection == 0) {
        pulse = 0.0f;
        pulseDirection = 1;
    } else if (pulse > 1.0f) {
        pulse = 1.0f;
        pulseDirection = -1;
    } else if (pulse < 0.0f) {
        pulse = 0.0f;
        pulseDirection = 1;
    } else {
        pulse +=
            static_cast<float>(pulseDirection) * settings->inventoryPulseSpeed * Ostra::Time::deltaTime();
    }
    // The active texture is drawn first with the pulse as its alpha, then the plain texture over
    // it at full alpha, so the order matters. The saved colour is put back at the end, or later
    // GUI drawing would inherit this tint.
    const Ostra::Color tint = Ostra::GUI::color();
    Ostra::GUI::SetColor(Ostra::Color(tint.r, tint.g, tint.b, pulse));
    DrawIcon(square, item->activeTex);
    Ostra::GUI::SetColor(Ostra::Color(tint.r, tint.g, tint.b, 1.0f));
    DrawIcon(square, item->tex);
    Ostra::GUI::SetColor(tint);
}

// One graphic

void PlayerCursor::DrawIcon(Ostra::Vector2 offset, CursorIconBase* icon, bool isLook, bool canAnimate) {
    // Null is allowed, so callers can pass the result of an icon lookup straight in.
    if (icon == nullptr) return;
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return;
    // Use and look icons are remembered separately. With one shared slot, drawing them side by
    // side would make each look changed on every pass, and Reset would restart their animations
    // each time.
    CursorIconBase*& last = isLook ? activeLookIcon : activeIcon;
    const bool changed = icon != last;
    if (changed) {
        icon->Reset();
        last = icon;
    }
    if (cursorManager->cursorRendering == CursorRendering::Hardware) {
        if (icon->isAnimated && icon->numFrames > 0) {
            const auto frame = icon->GetAnimatedTexture(canAnimate);
            // The frame goes to the system cursor when the icon's name differs from the last one
            // set, so passes with an unchanged name cause no further call or event.
            if (icon->GetName() != lastCursorName) {
                lastCursorName = icon->GetName();
                currentCursorTexture2D = frame;
                SetHardwareCursor(frame, Ostra::Vector2::zero());
            }
        } else if (changed || Ostra::Cursor::texture() != icon->texture) {
            currentCursorTexture2D = icon->texture;
            // Clearing the name lets an animated icon be set again later, even under the name it
            // had before this still one.
            lastCursorName.clear();
            SetHardwareCursor(icon->texture, Ostra::Vector2::zero());
        }
        return;
    }
    // The offset takes effect here alone, since the hardware branch has already returned.
    currentCursorTexture2D = icon->Draw(CursorPosition() + offset, canAnimate);
}

// Draws a bare texture, as used for items without a cursor icon. In hardware mode the rectangle is
// ignored, so neither its position nor its size applies.
void PlayerCursor::DrawIcon(const Ostra::Rect& rect, const std::shared_ptr<Ostra::Texture2D>& texture) {
    if (!texture) return;
    const auto cursorManager = KickStarter::cursorManager();
    if (cursorManager && cursorManager->cursorRendering == CursorRendering::Hardware) {
        // No icon is on the cursor any more. Forgetting the icons and the name ensures that the
        // next one counts as changed and replaces this texture, even if it was the one shown
        // before.
        activeIcon = nullptr;
        activeLookIcon = nullptr;
        lastCursorName.clear();
        if (Ostra::Cursor::texture() != texture) SetHardwareCursor(texture, Ostra::Vector2::zero());
        currentCursorTexture2D = texture;
        return;
    }
    currentCursorTexture2D = texture;
    Ostra::GUI::DrawTexture(rect, texture);
}

void PlayerCursor::SetHardwareCursor(const std::shared_ptr<Ostra::Texture2D>& texture,
                                     Ostra::Vector2 clickOffset) {
    Ostra::Cursor::SetCursor(texture, clickOffset, Ostra::CursorMode::Auto);
    // Listeners are told after the cursor has changed, and they get a null texture when it is
    // being cleared.
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnSetHardwareCursor(texture.get(), clickOffset);
}

// The effect is short-lived: the next UpdateCursor call sets the system cursor's visibility again
// from its own rules.
void PlayerCursor::SetCursorVisibility(bool state) {
    Ostra::Cursor::SetVisible(state);
}

// Selecting

int PlayerCursor::GetSelectedCursorID() const {
    const auto cursorManager = KickStarter::cursorManager();
    // The selection is a list position, so it is translated into an ID: with IDs 5, 8 and 12,
    // position 1 gives 8. The result is -1 for the negative modes and for a position past the end
    // of the list.
    if (!cursorManager || selectedCursor < 0 ||
        selectedCursor >= static_cast<int>(cursorManager->cursorIcons.size()))
        return -1;
    return cursorManager->cursorIcons[static_cast<size_t>(selectedCursor)].id;
}

void PlayerCursor::SetSelectedCursor(int value) {
    // An unchanged value stops here, so DrawCursor can select the same mode on every pass without
    // repeating the event or the inventory call.
    if (value == selectedCursor) return;
    selectedCursor = value;
    const auto settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Modes from walkMode upwards do not hold an item, so a valid selected one is released,
    // provided items can be selected at all. selectedCursor is already updated by then, and
    // listeners are told last, after the release.
    if (value >= walkMode && settings && settings->CanSelectItems(false) && inventory != nullptr &&
        InvInstance::IsValid(inventory->SelectedInstance()))
        inventory->SetNull();
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnChangeCursorMode(selectedCursor);
}

void PlayerCursor::SetCursor(const CursorIcon& icon) {
    // The item is dropped first; if it stayed held, the next visible draw would switch the
    // selection back to itemOnCursor.
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) inventory->SetNull();
    const auto cursorManager = KickStarter::cursorManager();
    if (cursorManager) SetSelectedCursor(cursorManager->GetIntFromID(icon.id));
}

void PlayerCursor::SetCursorFromID(int id) {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return;
    // An unknown ID changes nothing, so the held item stays too.
    if (const CursorIcon* icon = cursorManager->GetCursorIconFromID(id)) SetCursor(*icon);
}

void PlayerCursor::SetSelectedCursorID(int id) {
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->interactionMethod == Kel_InteractionMethod::CustomScript) {
        // Stored as given, without a check that the ID exists; DrawCursor interprets it when it
        // next draws. Other interaction methods get the warning because their drawing does not
        // read this value.
        manualCursorID = id;
        return;
    }
    KelDebug::LogWarning(
        "The cursor ID can only be set manually if the 'Interaction method' is set to 'Custom Script'");
}

// A menu's rectangle in pixels from the top left; none when it cannot be told.
static std::optional<Ostra::Rect> MenuBounds(const Menu& menu) {
    if (!menu.IsOstraUI()) return menu.GetRect();
    const Ostra::UI::Canvas* ui = menu.RuntimeCanvas();
    if (ui == nullptr) return std::nullopt;
    // The arithmetic below treats the transform's position as screen pixels, so it is restricted
    // to overlay canvases; for others the caller gets no bounds.
    if (ui->renderMode() != Ostra::UI::RenderMode::ScreenSpaceOverlay) {
        KelDebug::LogWarning("Cannot limit the cursor's position within the boundary of Menu " +
                             ui->sceneObject().name() +
                             " as it is not set to the 'Screen Space Overlay' render mode!");
        return std::nullopt;
    }
    Ostra::UI::RectTransform* boundary = menu.rectTransform.Get();
    if (boundary == nullptr) return std::nullopt;
    const Ostra::Vector3 scale = boundary->transform().lossyScale();
    const Ostra::Rect local = boundary->rect();
    // The rectangle's size is in local units and the scale turns it into pixels: a local width of
    // 400 at scale 1.5 gives 600.
    const float width = local.width * scale.x;
    const float height = local.height * scale.y;
    const Ostra::Vector3 position = boundary->transform().position();
    const Ostra::Vector2 pivot = boundary->pivot();
    // The position marks the pivot and counts y from the bottom, while the result needs the top
    // edge counted from the top. On a 1080 pixel high screen, a position of 200, pivot 0.5 and
    // height 100 put the top edge at 250 from the bottom: 1080 - 200 - 50 = 830.
    return Ostra::Rect(position.x - pivot.x * width,
                       static_cast<float>(KelScreen::height()) - position.y - (1.0f - pivot.y) * height,
                       width, height);
}

Ostra::Vector2 PlayerCursor::LimitToMenu(Ostra::Vector2 point) const {
    const std::shared_ptr<Menu> menu = LimitCursorToMenu();
    // The point comes back unchanged when no menu limits the cursor or when that menu's bounds
    // cannot be worked out.
    if (!menu) return point;
    const std::optional<Ostra::Rect> m = MenuBounds(*menu);
    if (!m) return point;
    const float screenHeight = static_cast<float>(KelScreen::height());
    point.x = std::clamp(point.x, m->x, m->x + m->width);
    // The point counts y from the bottom and the bounds count it from the top, so the edges are
    // flipped first. With screen height 1080, a top of 830 and height 100, y is kept between 150
    // and 250.
    point.y = std::clamp(point.y, screenHeight - m->y - m->height, screenHeight - m->y);
    return point;
}

} // namespace Kel
