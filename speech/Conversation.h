#pragma once

#include "actionlists/ActiveList.h"
#include "gamedata/CursorIcon.h"
#include "gamedata/ITranslatable.h"
#include "interaction/Hotspot.h"
#include "platform/Component.h"
#include "platform/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostra {
class Texture2D;
}

namespace Kel {

class ActionConversation;
class ActionList;
class ActionListAsset;
class Conversation;
class DialogueOption;

// What follows a chosen option once its list has run.
enum class ConversationAction { ReturnToConversation = 0, Stop = 1, RunOtherConversation = 2 };

// One option of a conversation.
class ButtonDialog {
public:
    // A new option whose ID is the lowest of 1 or more that none of the given IDs has.
    explicit ButtonDialog(const std::vector<int>& idArray);
    // An option that runs a scene list, ending the conversation after it when asked.
    ButtonDialog(int optionID, std::string optionLabel, bool startEnabled, DialogueOption* option,
                 bool endsConversation);
    ButtonDialog(int optionID, std::string optionLabel, bool startEnabled,
                 std::shared_ptr<ActionListAsset> asset, bool endsConversation);
    // An option that ends the conversation.
    ButtonDialog(int optionID, std::string optionLabel, bool startsOn);

    // Moves the older single icon into the cursor icon; true when it did.
    bool Upgrade();
    // Enabled, and either not linked to an item or the item is carried.
    bool CanShow() const;

    std::string label;
    int lineID = -1;
    std::shared_ptr<Ostra::Texture2D> icon;
    CursorIconBase cursorIcon;
    bool isOn = true;
    bool isLocked = false;
    ConversationAction conversationAction = ConversationAction::ReturnToConversation;
    Ostra::Ref<Conversation> newConversation;
    int ID = 0;
    bool hasBeenChosen = false;
    bool autoTurnOff = false;
    bool linkToInventory = false;
    int linkedInventoryID = 0;
    Ostra::Ref<DialogueOption> dialogueOption;
    std::shared_ptr<ActionListAsset> assetFile;
    Ostra::Ref<Ostra::SceneObject> customScriptObject;
    std::string customScriptFunction;
};

// A set of dialogue options offered to the player. While it is open the game is in DialogOptions;
// a chosen option runs its list, after which the conversation reopens, ends or hands over to
// another. It can be timed, running a default option when the time is up, and it can be driven by
// the action that opened it instead of by the options' own lists.
class Conversation : public Ostra::ScriptBehaviour, public ITranslatable {
public:
    std::string_view TypeName() const override { return "Kel.Conversation"; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    bool OnMessage(std::string_view name, const std::any& arg) override;

    // Opens the conversation with no opening action.
    void Interact();
    void TurnOn() { Interact(); }
    // Opens it from a conversation action of a list.
    void Interact(ActionList* actionList, ActionConversation* actionConversation);
    // Closes the conversation when it is the open one.
    void TurnOff();

    // The option shown in the slot, counting every option when forced.
    void RunOption(int slot, bool force = false);
    void RunOptionWithID(int ID, bool force = false);
    // Runs the default option, or closes the conversation when there is none.
    void RunDefault();
    // Runs the option after the runtime's conversation delay, while the conversation is pending.
    Ostra::Routine RunOptionCo(int optionIndex);
    // The index in the options of the option in the slot; -1 for none.
    int ConvertSlotToOption(int slot, bool force = false) const;

    bool IsActive(bool includeResponses) const;
    // The fraction of a timed conversation's time still left; 0 for a timer of 0.
    float GetTimeRemaining() const;
    bool HasActionListOverride() const;

    // Slots count only the showable options; an empty slot falls back to the first option.
    ButtonDialog* GetOption(int slot) const;
    std::string GetOptionName(int slot) const;
    const CursorIconBase* GetOptionIcon(int slot) const;
    bool OptionHasBeenChosen(int slot) const;
    ButtonDialog* GetOptionWithID(int id) const;
    std::string GetOptionNameWithID(int ID) const;
    const CursorIconBase* GetOptionIconWithID(int ID) const;
    bool OptionWithIDHasBeenChosen(int ID) const;
    bool OptionWithIDIsActive(int ID) const;

    int GetCount() const;
    int GetNumEnabledOptions() const;
    std::vector<int> GetIDArray() const;

    void TurnOptionOn(int id);
    void TurnOptionOff(int id);
    void SetOptionState(int id, bool flag, bool isLocked);
    void TurnAllOptionsOn(bool includingLocked);
    void RenameOption(int id, const std::string& newLabel, int newLineID);

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::DialogueOption; }

    InteractionSource interactionSource = InteractionSource::InScene;
    std::vector<std::shared_ptr<ButtonDialog>> options;
    std::shared_ptr<ButtonDialog> selectedOption;
    // The option chosen last while the opening action drives the conversation, else -1.
    int lastOption = -1;
    // With exactly one showable option, it runs at once.
    bool autoPlay = false;
    bool isTimed = false;
    float timer = 5.0f;
    int defaultOption = 0;
    float startTime = 0.0f;
    // The opening action's list, which takes over when an option is chosen.
    std::optional<ActiveList> overrideActiveList;
    // The list to resume when the conversation ends.
    std::optional<ActiveList> onFinishActiveList;

private:
    void RunOption(ButtonDialog& option);
    // Runs the option at the index, after the delay when the conversation is in the scene.
    void ChooseOption(int optionIndex);
    void OnEndActionList(ActionList* actionList, ActionListAsset* actionListAsset);
    void OnEndConversation(Conversation* conversation);
    void LogLocked(const ButtonDialog& option, const std::string& change) const;
    static void Resume(ActiveList& record);
};

} // namespace Kel
