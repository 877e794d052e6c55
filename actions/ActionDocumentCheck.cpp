/*
 * Tests whether a document is in the player's collection. AssignValues settles which document is
 * meant, and CheckCondition then looks it up by that ID.
 */
#include "actions/ActionDocumentCheck.h"

#include "core/KickStarter.h"
#include "gamedata/RuntimeDocuments.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionDocumentCheck, "ActionDocumentCheck")

void ActionDocumentCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("documentID", documentID);
    visitor.Field("parameterID", parameterID);
}

void ActionDocumentCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    documentID = AssignDocumentID(parameters, parameterID, documentID);
}

bool ActionDocumentCheck::CheckCondition() {
    const RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    // With no runtime documents the answer is false, the same as for a document that isn't held,
    // so the list follows its usual "not met" path.
    return documents != nullptr && documents->DocumentIsInCollection(documentID);
}

std::shared_ptr<ActionDocumentCheck> ActionDocumentCheck::CreateNew(int documentID) {
    auto action = Action::CreateNew<ActionDocumentCheck>();
    action->documentID = documentID;
    return action;
}

} // namespace Kel
