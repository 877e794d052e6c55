/*
 * Gives a dialogue option a new label. AssignValues must run first to find the conversation; Run
 * then passes on the option, the text and the translation line together, and does nothing if no
 * conversation was found.
 */
#include "actions/ActionDialogOptionRename.h"

#include "actionlists/ActionFields.h"
#include "speech/Conversation.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionDialogOptionRename, "ActionDialogOptionRename")

void ActionDialogOptionRename::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("optionID", optionID);
    ActionFields::Text(visitor, "newLabel", newLabel);
    visitor.Field("lineID", lineID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "linkedConversation", linkedConversation);
}

void ActionDialogOptionRename::AssignValues() {
    runtimeLinkedConversation = AssignFile<Conversation>(constantID, linkedConversation.Get());
}

float ActionDialogOptionRename::Run() {
    // The line ID goes along with the text so that the conversation gets the translation entry
    // belonging to the new label. The option ID is passed as it is, without the shift by one that
    // ActionDialogOption uses.
    if (Conversation* conversation = runtimeLinkedConversation.Get())
        conversation->RenameOption(optionID, newLabel, lineID);
    return 0.0f;
}

std::shared_ptr<ActionDialogOptionRename>
ActionDialogOptionRename::CreateNew(Conversation* conversationToModify, int dialogueOptionID,
                                    const std::string& newLabelText, int translationID) {
    auto action = Action::CreateNew<ActionDialogOptionRename>();
    action->linkedConversation = conversationToModify;
    // Stored unchanged: an ID of 3 here is the 3 that RenameOption receives.
    action->optionID = dialogueOptionID;
    action->newLabel = newLabelText;
    action->lineID = translationID;
    return action;
}

} // namespace Kel
