#pragma once

#include "actionlists/Action.h"

namespace Kel {

class Conversation;

// Starts a conversation. With its options overridden, each option is an output of this action.
class ActionConversation : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionConversation"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionConversation>(*this); }
    ActionCategory Category() const override { return ActionCategory::Dialogue; }
    std::string Title() const override { return "Start conversation"; }
    std::string Description() const override {
        return "Enters Conversation mode, and displays the available dialogue options in a specified "
               "conversation.";
    }
    int NumSockets() const override { return numSockets; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;
    int GetNextOutputIndex() override;

    static std::shared_ptr<ActionConversation> CreateNew(Conversation* conversationToRun);

    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Conversation> conversation;
    Ostra::Ref<Conversation> runtimeConversation;
    // A chosen option runs this action's own list again from this action instead of the option's list.
    bool overrideOptions = false;
    int numSockets = 1;
    Ostra::Ref<ActionList> parentActionList;
};

} // namespace Kel
