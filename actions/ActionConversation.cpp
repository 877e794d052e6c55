/*
 * Starts a conversation and, when its options are overridden, turns the chosen option into an
 * output of this action. That case takes two passes: the first hands the list to the conversation
 * and stops it, and the second, once an option is chosen, returns from Run without starting
 * anything and lets GetNextOutputIndex pick the output. The passes are told apart by the
 * conversation's lastOption, which is below 0 until a choice is made.
 */
#include "actions/ActionConversation.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "core/KickStarter.h"
#include "speech/Conversation.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionConversation, "ActionConversation")

void ActionConversation::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "conversation", conversation);
    visitor.Field("overrideOptions", overrideOptions);
    visitor.Field("numSockets", numSockets);
}

void ActionConversation::AssignParentList(ActionList* actionList) {
    parentActionList = actionList;
}

void ActionConversation::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeConversation =
        AssignFile<Conversation>(parameters, parameterID, constantID, conversation.Get(), false);
}

float ActionConversation::Run() {
    Conversation* asked = runtimeConversation.Get();
    if (asked == nullptr) return 0.0f;
    isRunning = false;
    ActionListManager* manager = KickStarter::actionListManager();
    // An option has been chosen, so this is the second pass. Starting the conversation again here
    // would ask the same question once more. The flag makes the next Skip of a conversation action
    // do nothing.
    if (overrideOptions && asked->lastOption >= 0) {
        if (manager != nullptr) manager->ignoreNextConversationSkip = true;
        return 0.0f;
    }
    if (manager != nullptr) manager->ignoreNextConversationSkip = false;
    ActionList* list = parentActionList.Get();
    asked->Interact(list, this);
    // The conversation has taken the list over: it runs again from here once an option is chosen.
    if (overrideOptions && list != nullptr && asked->overrideActiveList &&
        ActionListManager::IsListRunning(list))
        list->Kill();
    return 0.0f;
}

void ActionConversation::Skip() {
    ActionListManager* manager = KickStarter::actionListManager();
    if (manager != nullptr && manager->ignoreNextConversationSkip) {
        // The flag is good for one skip only; the one after it runs the conversation as usual.
        manager->ignoreNextConversationSkip = false;
        return;
    }
    Run();
}

int ActionConversation::GetNextOutputIndex() {
    Conversation* asked = runtimeConversation.Get();
    if (asked == nullptr) return -1;
    const int chosen = asked->lastOption;
    // Cleared once read, so that the next Run starts the conversation afresh. With three endings,
    // a lastOption of 2 returns 2 and leaves -1 behind; a lastOption of 3 is out of range and
    // returns -1.
    asked->lastOption = -1;
    if (chosen >= 0 && overrideOptions && chosen < static_cast<int>(endings.size())) return chosen;
    return -1;
}

std::shared_ptr<ActionConversation> ActionConversation::CreateNew(Conversation* conversationToRun) {
    auto action = Action::CreateNew<ActionConversation>();
    action->conversation = conversationToRun;
    return action;
}

} // namespace Kel
