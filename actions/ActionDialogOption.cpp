/*
 * Switches a dialogue option on or off and sets whether that state is locked. AssignValues finds
 * the conversation, and Run splits the single switch setting into the two flags that the
 * conversation takes. Without a conversation nothing happens.
 */
#include "actions/ActionDialogOption.h"

#include "actionlists/ActionFields.h"
#include "speech/Conversation.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionDialogOption, "ActionDialogOption")

void ActionDialogOption::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "switchType", switchType);
    visitor.Field("optionNumber", optionNumber);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "linkedConversation", linkedConversation);
}

void ActionDialogOption::AssignValues() {
    runtimeLinkedConversation = AssignFile<Conversation>(constantID, linkedConversation.Get());
}

float ActionDialogOption::Run() {
    Conversation* conversation = runtimeLinkedConversation.Get();
    if (conversation == nullptr) return 0.0f;
    // Two independent questions are read from one value: OnForever gives on and locked, Off gives
    // neither, and OffForever gives off but locked.
    const bool isOn = switchType == SwitchType::On || switchType == SwitchType::OnForever;
    const bool isLocked = switchType == SwitchType::OnForever || switchType == SwitchType::OffForever;
    conversation->SetOptionState(optionNumber + 1, isOn, isLocked);
    return 0.0f;
}

std::shared_ptr<ActionDialogOption> ActionDialogOption::CreateNew(Conversation* conversationToModify,
                                                                  int dialogueOptionID,
                                                                  SwitchType optionSwitchType) {
    auto action = Action::CreateNew<ActionDialogOption>();
    action->linkedConversation = conversationToModify;
    // The field counts from 0 while callers pass an ID, and Run adds the 1 back: ID 5 is kept as 4
    // and reaches SetOptionState as 5. Change both places together.
    action->optionNumber = dialogueOptionID - 1;
    action->switchType = optionSwitchType;
    return action;
}

} // namespace Kel
