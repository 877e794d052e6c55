/*
 * Declares the action that relabels a dialogue option. It is also translatable, offering its new
 * label as a text of its own, so the label and its line ID are used both for translation and for
 * the rename itself.
 */
#pragma once

#include "actionlists/Action.h"
#include "gamedata/ITranslatable.h"

namespace Kel {

class Conversation;

// Gives a dialogue option a new label.
class ActionDialogOptionRename : public Action, public ITranslatable {
public:
    std::string_view TypeName() const override { return "Kel.ActionDialogOptionRename"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionDialogOptionRename>(*this);
    }
    ActionCategory Category() const override { return ActionCategory::Dialogue; }
    std::string Title() const override { return "Rename option"; }
    std::string Description() const override { return "Renames the label of a dialogue option."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues() override;
    float Run() override;

    // The action holds a single text, so the index is ignored here and in the two methods below.
    std::string GetTranslatableString(int) const override { return newLabel; }
    int GetTranslationID(int) const override { return lineID; }
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::DialogueOption; }

    static std::shared_ptr<ActionDialogOptionRename> CreateNew(Conversation* conversationToModify,
                                                               int dialogueOptionID,
                                                               const std::string& newLabelText,
                                                               int translationID = -1);

    // The option's ID itself, not a position counted from 0.
    int optionID = 0;
    std::string newLabel;
    // Belongs to newLabel. The default of -1 is also what CreateNew uses when the caller gives no
    // translation.
    int lineID = -1;
    int constantID = 0;
    Ostra::Ref<Conversation> linkedConversation;
    Ostra::Ref<Conversation> runtimeLinkedConversation;
};

} // namespace Kel
