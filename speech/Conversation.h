#pragma once

#include "gamedata/CursorIcon.h"
#include "platform/Component.h"

#include <string>
#include <vector>

namespace Kel {

// One option of a conversation.
class ButtonDialog {
public:
    ButtonDialog() = default;
    ButtonDialog(int id, std::string optionLabel, bool startsOn)
        : label(std::move(optionLabel)), isOn(startsOn), ID(id) {}

    // Enabled, and not waiting for an item the player does not carry.
    bool CanShow() const;

    std::string label;
    int lineID = -1;
    CursorIconBase cursorIcon;
    bool isOn = true;
    bool isLocked = false;
    int ID = 0;
    bool hasBeenChosen = false;
    // The option switches itself off once chosen.
    bool autoTurnOff = false;
    bool linkToInventory = false;
    int linkedInventoryID = 0;
};

// A conversation and its options.
class Conversation : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Conversation"; }

    // Offers the conversation's options.
    void Interact();
    // An opening action drives the conversation.
    bool HasActionListOverride() const;

    // The share of a timed conversation's time still left: 1 when it opens, 0 when the time is up.
    float GetTimeRemaining() const;

    // Slots count the options that can be shown (every option with force); -1 for no option.
    int ConvertSlotToOption(int slot, bool force = false) const;
    // The options that can be shown.
    int GetCount() const;
    // The option shown in a slot; a slot without one gives the first option.
    ButtonDialog* GetOption(int slot);
    // The label in the current language, its tokens replaced and "\n" made a line break.
    std::string GetOptionName(int slot);
    CursorIconBase* GetOptionIcon(int slot);
    bool OptionHasBeenChosen(int slot);
    ButtonDialog* GetOptionWithID(int id);
    std::string GetOptionNameWithID(int id);
    CursorIconBase* GetOptionIconWithID(int id);
    bool OptionWithIDHasBeenChosen(int id);
    // The option exists and can be shown.
    bool OptionWithIDIsActive(int id);
    // Chooses the option shown in a slot.
    void RunOption(int slot, bool force = false);
    // Chooses the option with that ID while it is enabled, or always with force.
    void RunOptionWithID(int id, bool force = false);

    std::vector<ButtonDialog> options;
    // A default option runs when the time is up.
    bool isTimed = false;
    // Seconds allowed for a timed conversation.
    float timer = 5.0f;
    // The scaled time at which the timed conversation opened.
    float startTime = 0.0f;

private:
    static std::string OptionName(const ButtonDialog& option);
    void RunOption(ButtonDialog& option);
};

} // namespace Kel
