/*
 * Declares the action that sets the state of one dialogue option, and the enum that combines
 * visibility with locking.
 */
#pragma once

#include "actionlists/Action.h"

namespace Kel {

class Conversation;

// The Forever values also lock the option; the plain ones pass on an unlocked state, whatever the
// option had before.
enum class SwitchType { On = 0, Off = 1, OnForever = 2, OffForever = 3 };

// Shows, hides or locks a dialogue option.
class ActionDialogOption : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionDialogOption"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionDialogOption>(*this); }
    ActionCategory Category() const override { return ActionCategory::Dialogue; }
    std::string Title() const override { return "Toggle option"; }
    std::string Description() const override {
        return "Sets the display of a dialogue option. Can hide, show, and lock options.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues() override;
    float Run() override;

    static std::shared_ptr<ActionDialogOption> CreateNew(Conversation* conversationToModify,
                                                         int dialogueOptionID, SwitchType optionSwitchType);

    SwitchType switchType = SwitchType::On;
    // Counted from 0: the option whose ID is one more.
    int optionNumber = 0;
    // AssignValues takes no parameters here, so the conversation comes from this ID or the
    // reference below, not from a list parameter.
    int constantID = 0;
    Ostra::Ref<Conversation> linkedConversation;
    // Set by AssignValues and read by Run, which does nothing while it is null.
    Ostra::Ref<Conversation> runtimeLinkedConversation;
};

} // namespace Kel
