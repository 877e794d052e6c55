/*
 * Adds a document to the player's collection, removes one, or empties the collection. AssignValues
 * settles the ID, and Run turns it into a document through the inventory manager before changing
 * the runtime collection. Clearing skips that lookup.
 */
#include "actions/ActionDocumentCollection.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "gamedata/Document.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeDocuments.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionDocumentCollection, "ActionDocumentCollection")

void ActionDocumentCollection::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("documentID", documentID);
    visitor.Field("parameterID", parameterID);
    ActionFields::Enum(visitor, "documentCollectionMethod", documentCollectionMethod);
}

void ActionDocumentCollection::AssignValues(std::vector<ActionParameter>* parameters) {
    documentID = AssignDocumentID(parameters, parameterID, documentID);
}

float ActionDocumentCollection::Run() {
    RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    if (documents == nullptr) return 0.0f;
    // Emptying the collection names no document.
    if (documentCollectionMethod == DocumentCollectionMethod::Clear) {
        documents->ClearCollection();
        return 0.0f;
    }
    const auto inventory = KickStarter::inventoryManager();
    // The collection takes documents, not IDs, so the ID has to be looked up first. An unknown ID
    // or an absent inventory manager gives null, and the collection is left as it was, for removal
    // as well as for adding.
    const Document* document = inventory ? inventory->GetDocument(documentID) : nullptr;
    if (document == nullptr) return 0.0f;
    // Clear has already returned above, so the other branch can only mean Remove. A new method
    // added to the enum would end up there too unless it is handled earlier.
    if (documentCollectionMethod == DocumentCollectionMethod::Add)
        documents->AddToCollection(*document);
    else
        documents->RemoveFromCollection(*document);
    return 0.0f;
}

std::shared_ptr<ActionDocumentCollection>
ActionDocumentCollection::CreateNew(int documentID, DocumentCollectionMethod method) {
    auto action = Action::CreateNew<ActionDocumentCollection>();
    action->documentID = documentID;
    action->documentCollectionMethod = method;
    return action;
}

} // namespace Kel
