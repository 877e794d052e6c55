/*
 * Declares the logging action, which keeps the written text and the converted text side by side.
 * AssignValues makes one from the other before Run prints it.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

// No switches printing off while the action and its text stay in the list.
enum class KelLogType { No = 0, AsInfo = 1, AsWarning = 2, AsError = 3 };

// Prints a text, with its tokens replaced, to the log.
class ActionComment : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionComment"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionComment>(*this); }
    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string Title() const override { return "Comment"; }
    std::string Description() const override { return "Prints a comment for debug purposes."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionComment> CreateNew(const std::string& text, bool displayAsWarning = false);

    std::string commentText;
    KelLogType acLogType = KelLogType::AsInfo;
    // Empty until AssignValues has run, and Run prints nothing while it is.
    std::string convertedText;
};

} // namespace Kel
