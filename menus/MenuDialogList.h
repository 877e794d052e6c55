#pragma once

#include "core/KelEnums.h"
#include "gamedata/CursorIcon.h"
#include "menus/MenuSlotElement.h"
#include "platform/Color.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class ButtonDialog;
class Conversation;

// Whether a conversation list shows every option or one fixed option.
enum class ElementSlotMapping { List = 0, FixedSlotIndex = 1, FixedOptionID = 2 };

// A many-slot element that shows the options of the conversation being offered, scrolled by
// its offset, or one fixed option, and runs the option clicked.
class MenuDialogList : public MenuSlotElement {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    // Only while the conversation's options are offered.
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    void HideAllUISlots() override;
    std::string GetHotspotLabelOverride(int slot, int language) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    int MaxSlotsForOffset() const override;
    void Shift(Kel_ShiftInventory shiftType, int amount) override;
    bool CanBeShifted(Kel_ShiftInventory shiftType) override;
    void RecalculateSize(MenuSource source) override;
    void AutoSize() override;
    void OnMenuTurnOn(Menu* menu) override;

    void CopyDialogList(const MenuDialogList& list, bool ignoreOstraUI);
    // The label numbered when asked: i + ". " + label.
    std::string AddIndexNumber(const std::string& label, int i) const;
    // The conversation's option shown in a slot; the first option when the slot shows none.
    ButtonDialog* GetDialogueOption(int slot) const;
    void SetOverrideConversation(Conversation* conversation);

    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    ConversationDisplayType displayType = ConversationDisplayType::TextOnly;
    // Drawn where an option has no icon.
    std::shared_ptr<Ostra::Texture> testIcon;
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleLeft;
    // The single fixed option of older lists; moved into elementSlotMapping when copied.
    bool fixedOption = false;
    // FixedSlotIndex: the option's position, from 1; FixedOptionID: the option's ID.
    int optionToShow = 1;
    int maxSlots = 10;
    bool markAlreadyChosen = false;
    Ostra::Color alreadyChosenFontColour = Ostra::Color::white();
    Ostra::Color alreadyChosenFontHighlightedColour = Ostra::Color::white();
    bool showIndexNumbers = false;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;
    // Scroll back to the first option whenever the menu turns on.
    bool resetOffsetWhenRestart = true;
    ElementSlotMapping elementSlotMapping = ElementSlotMapping::List;
    Ostra::Ref<Conversation> linkedConversation;
    int numOptions = 0;
    std::vector<std::string> labels;
    std::vector<CursorIconBase> icons;
    std::vector<bool> chosens;

private:
    // The conversation set by a script, or else the one the input has open.
    Conversation* ShownConversation() const;
    bool IsFixed() const { return elementSlotMapping != ElementSlotMapping::List; }
    // Chosen options' UI slots take the chosen colours, the others those they were linked with.
    void ColourChosenSlots();

    Ostra::Ref<Conversation> overrideConversation;
};

} // namespace Kel
