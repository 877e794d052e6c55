/*
 * Writes a text to the log at a chosen level. AssignValues replaces the tokens, since only it
 * receives the parameters, and Run prints the converted result.
 */
#include "actions/ActionComment.h"

#include "actionlists/ActionFields.h"
#include "core/KelGame.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionComment, "ActionComment")

void ActionComment::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "commentText", commentText);
    ActionFields::Enum(visitor, "acLogType", acLogType);
}

void ActionComment::AssignValues(std::vector<ActionParameter>* parameters) {
    // The result goes into a second string, so the tokens in commentText survive and are replaced
    // afresh on the next call.
    convertedText = KelGame::ConvertTokens(commentText, 0, nullptr, parameters);
}

float ActionComment::Run() {
    // Tests the converted text, so a comment whose tokens leave nothing is not logged either.
    if (convertedText.empty()) return 0.0f;
    switch (acLogType) {
    case KelLogType::AsError:
        LogError(convertedText);
        break;
    case KelLogType::AsWarning:
        LogWarning(convertedText);
        break;
    case KelLogType::AsInfo:
        Log(convertedText);
        break;
    case KelLogType::No:
        break;
    }
    return 0.0f;
}

std::shared_ptr<ActionComment> ActionComment::CreateNew(const std::string& text, bool displayAsWarning) {
    auto action = Action::CreateNew<ActionComment>();
    action->commentText = text;
    // The flag reaches only two levels; AsError and No have to be set on the returned action.
    action->acLogType = displayAsWarning ? KelLogType::AsWarning : KelLogType::AsInfo;
    return action;
}

} // namespace Kel
