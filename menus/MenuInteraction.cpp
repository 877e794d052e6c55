/*
 * Shows interaction icons in a menu and reports the chosen one to PlayerInteraction. It works in
 * two modes set by fixedIcon: one icon with its own button, shown or hidden by the Match methods,
 * or a scrolling list of icons in slots. RecalculateSize fills the icon copy or iconIDs together
 * with labels, and drawing, sizing and clicks then read those, so it has to run before them and
 * again after a change of language or target. GetIconIDAtSlot is where both modes meet, turning a
 * slot into an icon ID.
 */
#include "menus/MenuInteraction.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "interaction/Button.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/GUI.h"
#include "platform/Texture.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

namespace {

// With no state handler the state is Normal, so ProcessClick is not blocked as it is in a
// cutscene.
GameState CurrentState() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->gameState() : GameState::Normal;
}

// Gives -1 when there is no cursor. An unset iconID is -1 too, so a comparison of the two needs a
// check that iconID is not negative.
int SelectedCursorID() {
    const PlayerCursor* cursor = KickStarter::playerCursor();
    return cursor != nullptr ? cursor->GetSelectedCursorID() : -1;
}

} // namespace

void MenuInteraction::Declare() {
    uiButton = nullptr;
    uiSlots.clear();
    uiPointerState = UIPointerState::PointerClick;
    fixedIcon = true;
    maxSlots = 5;
    displayType = Kel_DisplayType::IconOnly;
    anchor = Ostra::TextAnchor::MiddleCenter;
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    iconID = -1;
    uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    overrideTexture = false;
    activeTexture = nullptr;
    linkUIGraphic = LinkUIGraphic::ImageComponent;
    isClickable = true;
    numSlots = 1;
    SetSize(Ostra::Vector2(5.0f, 5.0f));
    MenuElement::Declare();
}

std::shared_ptr<MenuElement> MenuInteraction::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuInteraction>();
    copy->Declare();
    copy->CopyInteraction(*this, ignoreOstraUI);
    return copy;
}

void MenuInteraction::CopyInteraction(const MenuInteraction& other, bool ignoreOstraUI) {
    uiButton = ignoreOstraUI ? nullptr : other.uiButton;
    CopyUISlots(other, ignoreOstraUI);
    // These point into the source's button. They stay empty until LoadOstraUI finds the copy's
    // own, so the copy can't write to the other element's text or image.
    uiText = nullptr;
    uiImage = nullptr;
    uiPointerState = other.uiPointerState;
    fixedIcon = other.fixedIcon;
    maxSlots = other.maxSlots;
    displayType = other.displayType;
    anchor = other.anchor;
    textEffects = other.textEffects;
    outlineSize = other.outlineSize;
    iconID = other.iconID;
    uiSelectableHideStyle = other.uiSelectableHideStyle;
    overrideTexture = other.overrideTexture;
    activeTexture = other.activeTexture;
    linkUIGraphic = other.linkUIGraphic;
    Copy(other);
    // Done after Copy, so that nothing Copy sets can bring the button back for an element that
    // lists several icons.
    if (!fixedIcon) alternativeInputButton.clear();
}

// Which icons

void MenuInteraction::MatchInteractions(const InvInstance& invInstance) {
    // A list of icons shows what is on offer through its slots, so its visibility is left alone
    // here and in the other Match methods.
    if (!fixedIcon) return;
    const auto& interactions = invInstance.Interactions();
    SetIsVisible(
        std::any_of(interactions.begin(), interactions.end(),
                    [this](const InvInteraction& interaction) { return interaction.icon.id == iconID; }));
}

void MenuInteraction::MatchInteractions(const std::vector<std::shared_ptr<Button>>& buttons) {
    if (!fixedIcon) return;
    SetIsVisible(std::any_of(buttons.begin(), buttons.end(), [this](const auto& button) {
        return button && button->iconID == iconID && !button->isDisabled;
    }));
}

// Since it only turns visibility on, calls for several buttons add up: one match is enough, and a
// later mismatch does not undo it.
void MenuInteraction::MatchUseInteraction(const Button& button) {
    if (fixedIcon && button.iconID == iconID && !button.isDisabled) SetIsVisible(true);
}

void MenuInteraction::MatchInteraction(int interactionID) {
    if (fixedIcon && interactionID == iconID) SetIsVisible(true);
}

// A fixed icon ignores the slot. In a list the scroll offset is added first: with an offset of 3,
// slot 2 stands for entry 5 of iconIDs.
int MenuInteraction::GetIconIDAtSlot(int slot) const {
    if (fixedIcon) return iconID;
    const int index = offset + slot;
    if (index < 0 || index >= static_cast<int>(iconIDs.size())) return -1;
    return iconIDs[static_cast<std::size_t>(index)];
}

// The pointer leads into the cursor manager's own list. It is shared with whoever else uses that
// icon and must not be kept across a change of the list.
CursorIcon* MenuInteraction::GetIconAtSlot(int slot) const {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return nullptr;
    const int id = GetIconIDAtSlot(slot);
    for (CursorIcon& candidate : cursorManager->cursorIcons)
        if (candidate.id == id) return &candidate;
    return nullptr;
}

// A fixed icon is drawn from the element's private copy, listed ones from the cursor manager's
// shared icons.
CursorIcon* MenuInteraction::DrawnIcon(int slot) const {
    return fixedIcon ? icon.get() : GetIconAtSlot(slot);
}

// Size and scrolling

void MenuInteraction::RecalculateSize(MenuSource source) {
    if (const auto cursorManager = KickStarter::cursorManager()) {
        const int language = Options::GetLanguage();
        if (fixedIcon) {
            const CursorIcon* found = cursorManager->GetCursorIconFromID(iconID);
            // The copy is taken anew each time, so a change to the cursor manager's icon shows
            // after the next recalculation.
            icon = found != nullptr ? std::make_shared<CursorIcon>(*found) : nullptr;
            labels.clear();
            if (icon) {
                labels.push_back(icon->GetLabel(language));
                icon->Reset();
            }
        } else {
            iconIDs.clear();
            const auto settings = KickStarter::settingsManager();
            const Menu* menu = ParentMenu();
            // Without auto-hiding, the list holds each icon of the cursor manager. With it, the
            // menu's hotspot comes first and its item is considered only when there is no hotspot;
            // a menu with neither gets an empty list and no slots.
            if (!settings || !settings->autoHideInteractionIcons) {
                iconIDs = cursorManager->GetIDArray();
            } else if (Hotspot* hotspot = menu != nullptr ? menu->TargetHotspot() : nullptr) {
                for (const auto& button : hotspot->useButtons)
                    if (button && !button->isDisabled) iconIDs.push_back(button->iconID);
            } else if (menu != nullptr && InvInstance::IsValid(menu->TargetInvInstance())) {
                for (const InvInteraction& interaction : menu->TargetInvInstance()->Interactions())
                    iconIDs.push_back(interaction.icon.id);
            }
            labels.clear();
            // An unknown ID still gets an empty label, so labels keeps one entry for each entry of
            // iconIDs.
            for (int id : iconIDs) {
                const CursorIcon* listed = cursorManager->GetCursorIconFromID(id);
                labels.push_back(listed != nullptr ? listed->GetLabel(language) : "");
            }
            // With 8 icons and maxSlots 5 there are 5 slots; with 3 icons there are 3. The offset
            // is limited afterwards, because a shorter list may have left it too far along.
            numSlots = std::min(static_cast<int>(iconIDs.size()), maxSlots);
            LimitOffset();
        }
    }
    MenuElement::RecalculateSize(source);
}

int MenuInteraction::MaxSlotsForOffset() const {
    return fixedIcon ? 0 : static_cast<int>(iconIDs.size());
}

// Fewer slots than maxSlots means that the whole list already fits, so there is nothing to scroll.
void MenuInteraction::Shift(Kel_ShiftInventory shiftType, int amount) {
    if (!IsVisible() || numSlots != maxSlots) return;
    MenuElement::Shift(shiftType, maxSlots, static_cast<int>(iconIDs.size()), amount);
}

// With 8 icons and maxSlots 5, an offset of 2 can still move on because 7 is below 8; an offset of
// 3 shows the last icon and can't.
bool MenuInteraction::CanBeShifted(Kel_ShiftInventory shiftType) {
    if (fixedIcon || numSlots == 0) return false;
    if (shiftType == Kel_ShiftInventory::ShiftPrevious) return offset != 0;
    return offset + maxSlots < static_cast<int>(iconIDs.size());
}

// The first icon decides the size. Without a texture, or when text is shown, the label is measured
// instead.
void MenuInteraction::AutoSize() {
    const CursorIcon* first = DrawnIcon(0);
    if (displayType == Kel_DisplayType::IconOnly && first != nullptr && first->texture) {
        MenuElement::AutoSize(Ostra::GUIContent(first->texture));
        return;
    }
    MenuElement::AutoSize(Ostra::GUIContent(GetLabel(0, Options::GetLanguage())));
}

// The offset survives the menu being closed, so it is brought back within the list on opening.
void MenuInteraction::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    if (!fixedIcon) LimitOffset();
}

// Engine UI

void MenuInteraction::LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) {
    // A list links a button for each slot; uiButton, uiText and uiImage serve a fixed icon alone.
    if (!fixedIcon) {
        LinkUISlots(menu, canvas, linkUIGraphic, addEventListeners);
        return;
    }
    uiButton = LinkUIElement<Ostra::UI::Button>(canvas);
    Ostra::UI::Button* button = uiButton.Get();
    if (button == nullptr) return;
    uiText = button->sceneObject().GetComponentInChildren<Ostra::UI::Text>();
    uiImage = button->sceneObject().GetComponentInChildren<Ostra::UI::Image>();
    if (addEventListeners) CreateUIEvent(button, menu, uiPointerState, 0);
}

Ostra::SceneObject* MenuInteraction::GetObjectToSelect(int) {
    Ostra::UI::Button* button = uiButton.Get();
    return button != nullptr ? &button->sceneObject() : nullptr;
}

Ostra::UI::RectTransform* MenuInteraction::GetRectTransform(int slot) {
    if (!fixedIcon) return MenuSlotElement::GetRectTransform(slot);
    Ostra::UI::Button* button = uiButton.Get();
    return button != nullptr ? button->sceneObject().GetComponent<Ostra::UI::RectTransform>() : nullptr;
}

// The language argument has no effect: labels were translated in RecalculateSize, so a new
// language shows after the next recalculation.
std::string MenuInteraction::GetLabel(int slot, int) {
    const int index = fixedIcon ? 0 : slot;
    return index >= 0 && index < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(index)]
                                                                 : "";
}

bool MenuInteraction::IsSelectedByEventSystem(int) {
    const PlayerMenus* menus = KickStarter::playerMenus();
    Ostra::UI::Button* button = uiButton.Get();
    return menus != nullptr && button != nullptr &&
           menus->IsEventSystemSelectingObject(&button->sceneObject());
}

// An ID of 0 does not count as a match, so elements without a linked ID are not taken for one
// another.
bool MenuInteraction::ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) {
    if (!fixedIcon) return MenuSlotElement::ReferencesObjectOrID(sceneObject, id);
    const Ostra::UI::Button* button = uiButton.Get();
    if (button != nullptr && &button->sceneObject() == sceneObject) return true;
    return id != 0 && id == linkedUiID;
}

void MenuInteraction::SetUIInteractableState(bool state) {
    if (Ostra::UI::Button* button = fixedIcon ? uiButton.Get() : nullptr) button->SetInteractable(state);
}

// Names the slot's interaction for the hotspot label, provided the cursor manager adds such
// prefixes. When the hotspot is chosen first, a clicking menu must have a target; when the
// interaction is chosen first, no cursor icon may be selected yet. A fixed button that is not
// interactable gives no name.
std::string MenuInteraction::GetHotspotLabelOverride(int slot, int language) {
    if (const Ostra::UI::Button* button = fixedIcon ? uiButton.Get() : nullptr;
        button != nullptr && !button->interactable())
        return "";
    const auto cursorManager = KickStarter::cursorManager();
    const auto settings = KickStarter::settingsManager();
    if (!cursorManager || !settings || !cursorManager->addHotspotPrefix) return "";
    const Menu* menu = ParentMenu();
    bool names = false;
    if (settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction) {
        names = settings->SelectInteractionMethod() == SelectInteractions::ClickingMenu && menu != nullptr &&
                (InvInstance::IsValid(menu->TargetInvInstance()) || menu->TargetHotspot() != nullptr);
    } else if (settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot) {
        names = settings->ShowHoverInteractionInHotspotLabel() && SelectedCursorID() == -1;
    }
    if (!names) return "";
    const CursorIcon* slotIcon = cursorManager->GetCursorIconFromID(GetIconIDAtSlot(slot));
    return slotIcon != nullptr ? slotIcon->GetLabel(language) : "";
}

// Each frame

void MenuInteraction::PreDisplay(int slot, int, bool isActive) {
    // Worked out anew on each call, as the menu's target may have changed since the last one.
    isDefaultIcon = false;
    if (!fixedIcon) {
        if (uiSlots.empty()) return;
        LimitUISlotVisibility(numSlots, uiSelectableHideStyle);
        if (slot < 0 || slot >= static_cast<int>(uiSlots.size())) return;
        UISlot& uiSlot = uiSlots[static_cast<std::size_t>(slot)];
        CursorIcon* slotIcon = GetIconAtSlot(slot);
        if (slotIcon == nullptr) return;
        if (displayType != Kel_DisplayType::TextOnly)
            uiSlot.SetImageAsSprite(slotIcon->GetAnimatedSprite(isActive));
        if (displayType != Kel_DisplayType::IconOnly) uiSlot.SetText(GetLabel(slot, 0));
        return;
    }

    const auto settings = KickStarter::settingsManager();
    const StateHandler* handler = KickStarter::stateHandler();
    const Menu* menu = ParentMenu();
    if (settings && handler != nullptr && handler->IsInGameplay() && menu != nullptr &&
        settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot) {
        // The default icon is the first use icon of the hotspot, or the first standard icon of the
        // item when the menu has no hotspot. A hotspot with another first icon therefore rules the
        // item out.
        const Hotspot* hotspot = menu->TargetHotspot();
        const std::shared_ptr<InvInstance>& stack = menu->TargetInvInstance();
        if (settings->allowDefaultinteractions && hotspot != nullptr &&
            hotspot->GetFirstUseIcon() == iconID) {
            isDefaultIcon = true;
        } else if (settings->allowDefaultInventoryInteractions &&
                   settings->InventoryInteractionsRule() == InventoryInteractions::Multiple &&
                   settings->CanSelectItems(false) && hotspot == nullptr && InvInstance::IsValid(stack) &&
                   stack->GetFirstStandardIcon() == iconID) {
            isDefaultIcon = true;
        }
    }

    Ostra::UI::Button* button = uiButton.Get();
    if (button == nullptr) return;
    UpdateUISelectable(button, uiSelectableHideStyle);
    if (displayType != Kel_DisplayType::IconOnly) {
        // In an icon-only element a still icon keeps its sprite, so just an animated one is
        // updated. A default icon animates as though the pointer were over it.
        if (Ostra::UI::Text* text = uiText.Get()) text->text = GetLabel(0, 0);
    } else if (icon && icon->isAnimated) {
        if (Ostra::UI::Image* image = uiImage.Get())
            image->sprite = icon->GetAnimatedSprite(isActive || isDefaultIcon);
    }
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    const PlayerMenus* menus = KickStarter::playerMenus();
    Ostra::UI::EventSystem* eventSystem = menus != nullptr ? menus->EventSystem() : nullptr;
    // When interactions are cycled, the event system's selection follows the active icon, so the
    // highlighted button is the one a click on the hotspot will use.
    if (settings &&
        settings->SelectInteractionMethod() == SelectInteractions::CyclingMenuAndClickingHotspot &&
        interaction != nullptr && eventSystem != nullptr && interaction->GetActiveUseButtonIconID() == iconID)
        eventSystem->SetSelectedSceneObject(&button->sceneObject());
}

void MenuInteraction::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    PrepareTextStyle(style, zoom);
    style.alignment = anchor;
    const Ostra::Rect rect = ZoomRect(fixedIcon ? relativeRect : GetSlotRectRelative(slot), zoom);
    if (displayType == Kel_DisplayType::IconOnly)
        Ostra::GUI::Label(rect, Ostra::GUIContent(""), style);
    else
        DrawText(rect, GetLabel(slot, 0), style, textEffects, outlineSize);

    // With overrideTexture the icon itself is not drawn: either activeTexture marks the cursor's
    // current icon or nothing is added. The test for a negative iconID keeps an unset icon from
    // matching a cursor with no icon, as both are -1.
    if (fixedIcon && overrideTexture) {
        if (iconID >= 0 && SelectedCursorID() == iconID && activeTexture)
            Ostra::GUI::DrawTexture(rect, activeTexture);
        return;
    }
    if (displayType == Kel_DisplayType::TextOnly) return;
    if (CursorIcon* drawn = DrawnIcon(slot)) drawn->DrawAsInteraction(rect, isActive);
}

// Clicks

bool MenuInteraction::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (CurrentState() == GameState::Cutscene) return false;
    // A menu drawn by the framework reports other mouse states as well, and one press must choose
    // an icon once. Engine UI menus have passed their own event by now, so any state is let
    // through.
    if (menu != nullptr && !menu->IsOstraUI() && mouseState != MouseState::SingleClick) return false;
    // A slot beyond the list passes -1 on as its icon ID. The runtime hears of the choice before
    // the base class handles the click.
    if (PlayerInteraction* interaction = KickStarter::playerInteraction())
        interaction->ClickInteractionIcon(menu, GetIconIDAtSlot(slot));
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

} // namespace Kel
