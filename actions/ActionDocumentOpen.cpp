/*
 * Opens a document through the runtime documents object, adding it to the collection first if
 * asked. AssignValues turns the ID into a document pointer that Run and Skip depend on, so it has
 * to come before them. When the action waits, Run is called repeatedly: the first call opens the
 * document, and later calls only ask IsOpen whether it is still the active one.
 */
#include "actions/ActionDocumentOpen.h"

#include "core/KickStarter.h"
#include "gamedata/Document.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeDocuments.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionDocumentOpen, "ActionDocumentOpen")

void ActionDocumentOpen::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("documentID", documentID);
    visitor.Field("parameterID", parameterID);
    visitor.Field("addToCollection", addToCollection);
}

void ActionDocumentOpen::AssignValues(std::vector<ActionParameter>* parameters) {
    const int id = AssignDocumentID(parameters, parameterID, documentID);
    const auto inventory = KickStarter::inventoryManager();
    runtimeDocument = inventory ? inventory->GetDocumentPtr(id) : nullptr;
}

// Compares pointers, so two nulls would count as open; Run and Skip rule out a null
// runtimeDocument before calling this.
bool ActionDocumentOpen::IsOpen() const {
    const RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    return documents != nullptr && documents->ActiveDocument() == runtimeDocument.get();
}

float ActionDocumentOpen::Run() {
    RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    if (!runtimeDocument || documents == nullptr) {
        isRunning = false;
        return 0.0f;
    }
    // Later calls of a waiting run. If another document becomes active, the wait ends too, just as
    // it does on closing.
    if (isRunning) {
        if (IsOpen()) return defaultPauseTime;
        isRunning = false;
        return 0.0f;
    }
    if (addToCollection) documents->AddToCollection(*runtimeDocument);
    documents->OpenDocument(runtimeDocument);
    // isRunning stays false here, so the next Run opens the document afresh.
    if (!willWait) return 0.0f;
    isRunning = true;
    return defaultPauseTime;
}

void ActionDocumentOpen::Skip() {
    RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    if (!runtimeDocument || documents == nullptr) return;
    if (addToCollection) documents->AddToCollection(*runtimeDocument);
    if (!willWait)
        documents->OpenDocument(runtimeDocument);
    else if (IsOpen())
        // A document that the list would have waited for ends closed.
        documents->CloseDocument();
}

std::shared_ptr<ActionDocumentOpen> ActionDocumentOpen::CreateNew(int documentID, bool addToCollection) {
    auto action = Action::CreateNew<ActionDocumentOpen>();
    action->documentID = documentID;
    action->addToCollection = addToCollection;
    return action;
}

} // namespace Kel
