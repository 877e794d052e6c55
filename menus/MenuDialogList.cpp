/*
 * Shows the options of a conversation as slots and runs the option whose slot is clicked.
 * OnMenuTurnOn chooses the conversation and stores it in linkedConversation, and RecalculateSize
 * then copies its option names, icons and chosen marks into lists with one entry per slot. Drawing
 * reads only those lists, so a change in the conversation shows after the next RecalculateSize. A
 * click goes back to the conversation itself. In a List mapping, offset plus slot gives the
 * option, while the fixed mappings show at most one option picked by optionToShow.
 */
#include "menus/MenuDialogList.h"

#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/GUI.h"
#include "platform/Texture.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"

#include <algorithm>

namespace Kel {

namespace {

// Without a state handler the state counts as Normal, which makes ProcessClick refuse clicks.
GameState CurrentState() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->gameState() : GameState::Normal;
}

Conversation* InputConversation() {
    const PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->activeConversation.Get() : nullptr;
}

} // namespace

void MenuDialogList::Declare() {
    uiSlots.clear();
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    displayType = ConversationDisplayType::TextOnly;
    testIcon = nullptr;
    anchor = Ostra::TextAnchor::MiddleLeft;
    fixedOption = false;
    optionToShow = 1;
    maxSlots = 10;
    markAlreadyChosen = false;
    alreadyChosenFontColour = Ostra::Color::white();
    alreadyChosenFontHighlightedColour = Ostra::Color::white();
    showIndexNumbers = false;
    uiHideStyle = UIHideStyle::DisableObject;
    linkUIGraphic = LinkUIGraphic::ImageComponent;
    resetOffsetWhenRestart = true;
    elementSlotMapping = ElementSlotMapping::List;
    isClickable = true;
    numSlots = 0;
    SetSize(Ostra::Vector2(20.0f, 5.0f));
    MenuElement::Declare();
}

std::shared_ptr<MenuElement> MenuDialogList::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuDialogList>();
    copy->Declare();
    copy->CopyDialogList(*this, ignoreOstraUI);
    return copy;
}

// Copies how the list looks and maps its slots, but not which conversation it shows. The copy gets
// that in its own OnMenuTurnOn.
void MenuDialogList::CopyDialogList(const MenuDialogList& list, bool ignoreOstraUI) {
    CopyUISlots(list, ignoreOstraUI);
    textEffects = list.textEffects;
    outlineSize = list.outlineSize;
    displayType = list.displayType;
    testIcon = list.testIcon;
    anchor = list.anchor;
    fixedOption = list.fixedOption;
    optionToShow = list.optionToShow;
    maxSlots = list.maxSlots;
    markAlreadyChosen = list.markAlreadyChosen;
    alreadyChosenFontColour = list.alreadyChosenFontColour;
    alreadyChosenFontHighlightedColour = list.alreadyChosenFontHighlightedColour;
    showIndexNumbers = list.showIndexNumbers;
    uiHideStyle = list.uiHideStyle;
    linkUIGraphic = list.linkUIGraphic;
    resetOffsetWhenRestart = list.resetOffsetWhenRestart;
    elementSlotMapping = list.elementSlotMapping;
    Copy(list);
    // The fixedOption flag is turned into the FixedSlotIndex mapping, which the rest of the code
    // works from. Clearing it in the copy matters: a later copy of that copy would otherwise force
    // the mapping back, even if it had been changed in between.
    if (fixedOption) {
        elementSlotMapping = ElementSlotMapping::FixedSlotIndex;
        fixedOption = false;
    }
}

// An override wins over the conversation the player input has active, which is used again as soon
// as the override is empty.
Conversation* MenuDialogList::ShownConversation() const {
    if (Conversation* conversation = overrideConversation.Get()) return conversation;
    return InputConversation();
}

// The slots do not follow at once, because linkedConversation is only brought up to date in
// OnMenuTurnOn.
void MenuDialogList::SetOverrideConversation(Conversation* conversation) {
    overrideConversation = conversation;
}

std::string MenuDialogList::AddIndexNumber(const std::string& label, int i) const {
    return showIndexNumbers ? std::to_string(i) + ". " + label : label;
}

ButtonDialog* MenuDialogList::GetDialogueOption(int slot) const {
    Conversation* conversation = linkedConversation.Get();
    if (conversation == nullptr || conversation->options.empty()) return nullptr;
    // The conversation turns the position among the shown options into an index into its full
    // list: with offset 3, slot 1 asks for position 4. A negative answer falls back to the first
    // option, which exists because an empty list has already returned null.
    const int index = conversation->ConvertSlotToOption(offset + slot);
    return conversation->options[index >= 0 ? static_cast<std::size_t>(index) : 0].get();
}

// Turning on, size and scrolling

void MenuDialogList::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    Conversation* shown = ShownConversation();
    // Compared before linkedConversation is overwritten, or a change could not be noticed.
    const bool changed = shown != linkedConversation.Get();
    linkedConversation = shown;
    // Another conversation starts at the top in any case. The same one keeps its scroll position
    // only when resetOffsetWhenRestart is off.
    if (changed || resetOffsetWhenRestart) offset = 0;
    if (elementSlotMapping == ElementSlotMapping::List && shown != nullptr) LimitOffset();
}

// The fixed mappings show a single option and have nothing to scroll, so they give 0.
int MenuDialogList::MaxSlotsForOffset() const {
    if (elementSlotMapping != ElementSlotMapping::List) return 0;
    const Conversation* conversation = ShownConversation();
    return conversation != nullptr ? conversation->GetCount() : 0;
}

// Rebuilds labels, icons and chosens from the linked conversation and sets numSlots to match.
// Without a conversation the lists stay empty and there are no slots.
void MenuDialogList::RecalculateSize(MenuSource source) {
    labels.clear();
    icons.clear();
    chosens.clear();
    Conversation* conversation = linkedConversation.Get();
    if (conversation == nullptr) {
        numSlots = 0;
    } else {
        numOptions = conversation->GetCount();
        // Adds one entry to each of the three lists, so that the same index means the same slot in
        // all of them. An option without an icon gets an empty one for that reason, as skipping it
        // would move later icons to the wrong slot.
        auto show = [&](const std::string& name, int number, const CursorIconBase* icon, bool chosen) {
            labels.push_back(AddIndexNumber(name, number));
            icons.push_back(icon != nullptr ? *icon : CursorIconBase());
            chosens.push_back(chosen);
        };
        switch (elementSlotMapping) {
        case ElementSlotMapping::FixedSlotIndex:
            // Here optionToShow counts from 1. With five options, 3 shows the option at index 2
            // under the number 3. With two options it shows nothing.
            numSlots = numOptions < optionToShow || optionToShow < 1 ? 0 : 1;
            if (numSlots == 1)
                show(conversation->GetOptionName(optionToShow - 1), optionToShow,
                     conversation->GetOptionIcon(optionToShow - 1),
                     conversation->OptionHasBeenChosen(optionToShow - 1));
            break;
        case ElementSlotMapping::FixedOptionID:
            // Here optionToShow is an option's ID and not its position, so the ID is also the
            // number put in front when showIndexNumbers is on.
            numSlots = conversation->OptionWithIDIsActive(optionToShow) ? 1 : 0;
            if (numSlots == 1)
                show(conversation->GetOptionNameWithID(optionToShow), optionToShow,
                     conversation->GetOptionIconWithID(optionToShow),
                     conversation->OptionWithIDHasBeenChosen(optionToShow));
            break;
        case ElementSlotMapping::List:
            // With 14 options and room for 10 there are 10 slots. At offset 4 they show options 4
            // to 13, numbered 5 to 14.
            numSlots = std::min(numOptions, maxSlots);
            // Options that went away leave the offset inside the list before the slots are filled.
            LimitOffset();
            for (int i = 0; i < numSlots; ++i)
                show(conversation->GetOptionName(offset + i), offset + i + 1,
                     conversation->GetOptionIcon(offset + i), conversation->OptionHasBeenChosen(offset + i));
            // Engine UI slots get their colours here, while Display chooses the colour itself each
            // time it draws.
            if (source != MenuSource::Kel && markAlreadyChosen) ColourChosenSlots();
            break;
        }
    }
    ClearSpriteCache();
    if (!IsVisible()) HideAllUISlots();
    MenuElement::RecalculateSize(source);
}

// Slots are reused as the list scrolls, so one that showed a chosen option may now show a fresh
// one. Its own colour therefore has to be restored, not just left alone.
void MenuDialogList::ColourChosenSlots() {
    for (std::size_t i = 0; i < uiSlots.size() && i < chosens.size(); ++i) {
        if (chosens[i])
            uiSlots[i].SetColours(alreadyChosenFontColour, alreadyChosenFontHighlightedColour);
        else
            uiSlots[i].RestoreColour();
    }
}

void MenuDialogList::Shift(Kel_ShiftInventory shiftType, int amount) {
    // Fewer slots than maxSlots means that all options already fit, so there is nothing to scroll
    // to.
    if (!IsVisible() || numSlots < maxSlots) return;
    MenuElement::Shift(shiftType, maxSlots, numOptions, amount);
}

// With 14 options and 10 slots, the list can move on from offset 3, since 13 is below 14, but not
// from offset 4. A shift type other than ShiftNext is treated as a move back.
bool MenuDialogList::CanBeShifted(Kel_ShiftInventory shiftType) {
    if (numSlots == 0) return false;
    if (shiftType == Kel_ShiftInventory::ShiftNext) return offset + maxSlots < numOptions;
    return offset > 0;
}

void MenuDialogList::AutoSize() {
    if (displayType == ConversationDisplayType::IconOnly) {
        MenuElement::AutoSize(Ostra::GUIContent(testIcon));
        return;
    }
    MenuElement::AutoSize(Ostra::GUIContent("Dialogue option 0"));
}

// Engine UI

void MenuDialogList::LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) {
    LinkUISlots(menu, canvas, linkUIGraphic, addEventListeners);
}

// The language is ignored because the names were already gathered by RecalculateSize. A slot
// outside the list gives an empty text.
std::string MenuDialogList::GetLabel(int slot, int) {
    return slot >= 0 && slot < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(slot)] : "";
}

void MenuDialogList::HideAllUISlots() {
    LimitUISlotVisibility(0, uiHideStyle);
}

// Only an icon-only list offers its option's name here, since the other display types already put
// text in the slot.
std::string MenuDialogList::GetHotspotLabelOverride(int slot, int language) {
    if (displayType != ConversationDisplayType::IconOnly) return "";
    if (!CanSlotOverrideHotspotLabel(slot)) return "";
    return GetLabel(slot, language);
}

// Each frame

void MenuDialogList::PreDisplay(int slot, int, bool isActive) {
    // A fixed mapping has its one option at entry 0 of the lists, whatever slot is passed in.
    const int index = IsFixed() ? 0 : slot;
    if (uiSlots.empty()) return;
    // Done before the index check, so that spare slots are hidden even when the slot asked for has
    // no UI object.
    LimitUISlotVisibility(numSlots, uiHideStyle);
    if (index < 0 || index >= static_cast<int>(uiSlots.size())) return;
    UISlot& uiSlot = uiSlots[static_cast<std::size_t>(index)];
    const auto at = static_cast<std::size_t>(index);
    // The two conditions are separate so that a display type that is neither TextOnly nor IconOnly
    // sets both the image and the text.
    if (displayType != ConversationDisplayType::TextOnly && at < icons.size())
        uiSlot.SetImageAsSprite(icons[at].GetAnimatedSprite(isActive));
    if (displayType != ConversationDisplayType::IconOnly) uiSlot.SetText(GetLabel(index, 0));
}

void MenuDialogList::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    const int index = IsFixed() ? 0 : slot;
    const auto at = static_cast<std::size_t>(index);
    // Set after the base class has prepared the style, so that the chosen colours have the last
    // word. Options not yet chosen get the usual colours.
    if (markAlreadyChosen) {
        const bool chosen = at < chosens.size() && chosens[at];
        style.normal.textColor =
            chosen ? (isActive ? alreadyChosenFontHighlightedColour : alreadyChosenFontColour)
                   : (isActive ? fontHighlightColor : fontColor);
    }
    PrepareTextStyle(style, zoom);
    style.alignment = anchor;
    // The position follows the real slot, while the content comes from index, which is 0 for a
    // fixed mapping.
    const Ostra::Rect rect = ZoomRect(GetSlotRectRelative(slot), zoom);
    if (displayType == ConversationDisplayType::TextOnly) {
        DrawText(rect, GetLabel(index, 0), style, textEffects, outlineSize);
        return;
    }
    // An option without a texture of its own falls back to testIcon, if one is set.
    if (at < icons.size() && icons[at].texture)
        icons[at].DrawAsInteraction(rect, isActive);
    else if (testIcon)
        Ostra::GUI::DrawTexture(rect, testIcon);
    Ostra::GUI::Label(rect, Ostra::GUIContent(""), style);
}

// Clicks

bool MenuDialogList::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (CurrentState() != GameState::DialogOptions) return false;
    // Engine UI menus may pass on other mouse states, but a menu drawn by Display reacts to a
    // single click alone.
    if ((menu == nullptr || !menu->IsOstraUI()) && mouseState != MouseState::SingleClick) return false;
    Conversation* conversation = linkedConversation.Get();
    // The link can go stale while the menu is open: there is no conversation, another one has been
    // set as override, or the linked one is not the override and the input has none active. The
    // click is then reported and counted as handled, but no option runs.
    if (conversation == nullptr || (conversation != overrideConversation.Get() &&
                                    (overrideConversation || InputConversation() == nullptr))) {
        ReportClick(menu, slot, mouseState, true);
        return true;
    }
    // A slot that shows no option runs none; the conversation would fall back to its first.
    if (slot < 0 || slot >= numSlots) return false;
    switch (elementSlotMapping) {
    case ElementSlotMapping::FixedOptionID:
        conversation->RunOptionWithID(optionToShow);
        break;
    case ElementSlotMapping::FixedSlotIndex:
        // optionToShow counts from 1 and RunOption from 0, so 1 runs the first option.
        conversation->RunOption(optionToShow - 1);
        break;
    case ElementSlotMapping::List:
        // Options may have gone since the slots were filled. With offset 4, slot 9 means option
        // 13. If only 13 options are left, the last is 12 and the click is refused.
        if (offset + slot >= conversation->GetCount()) return false;
        conversation->RunOption(offset + slot);
        break;
    }
    ReportClick(menu, slot, mouseState, true);
    return true;
}

} // namespace Kel
