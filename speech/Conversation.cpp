#include "speech/Conversation.h"

#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInput.h"
#include "persistence/Options.h"
#include "platform/Time.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

bool ButtonDialog::CanShow() const {
    if (!isOn) return false;
    if (!linkToInventory) return true;
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && inventory->IsCarryingItem(linkedInventoryID);
}

void Conversation::Interact() {}

bool Conversation::HasActionListOverride() const {
    return false;
}

float Conversation::GetTimeRemaining() const {
    // No time allowed means none is left.
    if (timer <= 0.0f) return 0.0f;
    return (startTime + timer - Ostra::Time::time()) / timer;
}

int Conversation::ConvertSlotToOption(int slot, bool force) const {
    int counted = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!force && !options[i].CanShow()) continue;
        if (counted == slot) return static_cast<int>(i);
        ++counted;
    }
    return -1;
}

int Conversation::GetCount() const {
    int count = 0;
    for (const ButtonDialog& option : options)
        if (option.CanShow()) ++count;
    return count;
}

ButtonDialog* Conversation::GetOption(int slot) {
    if (options.empty()) return nullptr;
    const int index = ConvertSlotToOption(slot);
    return &options[index >= 0 ? static_cast<std::size_t>(index) : 0];
}

std::string Conversation::OptionName(const ButtonDialog& option) {
    const std::string text = KelGame::ConvertTokens(RuntimeLanguages::Translate(
        option.label, option.lineID, Options::GetLanguage(), Kel_TextType::DialogueOption));
    // A written "\n" is a line break.
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            name += '\n';
            ++i;
        } else {
            name += text[i];
        }
    }
    return name;
}

std::string Conversation::GetOptionName(int slot) {
    const ButtonDialog* option = GetOption(slot);
    return option != nullptr ? OptionName(*option) : "";
}

CursorIconBase* Conversation::GetOptionIcon(int slot) {
    ButtonDialog* option = GetOption(slot);
    return option != nullptr ? &option->cursorIcon : nullptr;
}

bool Conversation::OptionHasBeenChosen(int slot) {
    const ButtonDialog* option = GetOption(slot);
    return option != nullptr && option->hasBeenChosen;
}

ButtonDialog* Conversation::GetOptionWithID(int id) {
    for (ButtonDialog& option : options)
        if (option.ID == id) return &option;
    return nullptr;
}

std::string Conversation::GetOptionNameWithID(int id) {
    const ButtonDialog* option = GetOptionWithID(id);
    return option != nullptr ? OptionName(*option) : "";
}

CursorIconBase* Conversation::GetOptionIconWithID(int id) {
    ButtonDialog* option = GetOptionWithID(id);
    return option != nullptr ? &option->cursorIcon : nullptr;
}

bool Conversation::OptionWithIDHasBeenChosen(int id) {
    const ButtonDialog* option = GetOptionWithID(id);
    return option != nullptr && option->hasBeenChosen;
}

bool Conversation::OptionWithIDIsActive(int id) {
    const ButtonDialog* option = GetOptionWithID(id);
    return option != nullptr && option->CanShow();
}

void Conversation::RunOption(int slot, bool force) {
    const int index = ConvertSlotToOption(slot, force);
    if (index >= 0) RunOption(options[static_cast<std::size_t>(index)]);
}

void Conversation::RunOptionWithID(int id, bool force) {
    ButtonDialog* option = GetOptionWithID(id);
    if (option != nullptr && (option->isOn || force)) RunOption(*option);
}

void Conversation::RunOption(ButtonDialog& option) {
    if (PlayerInput* input = KickStarter::playerInput();
        input != nullptr && input->activeConversation.Get() == this)
        input->activeConversation = nullptr;
    if (option.autoTurnOff) option.isOn = false;
    option.hasBeenChosen = true;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnClickConversation(this, option.ID);
}

} // namespace Kel
