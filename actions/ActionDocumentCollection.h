/*
 * Declares the action that changes the player's document collection, and the enum that selects
 * how. One ID, fixed or from a parameter, names the document for adding and removing.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// Clear applies to the whole collection and works whatever the document ID is.
enum class DocumentCollectionMethod { Add = 0, Remove = 1, Clear = 2 };

// Adds a document to the player's collection, removes one, or empties the collection.
class ActionDocumentCollection : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionDocumentCollection"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionDocumentCollection>(*this);
    }
    ActionCategory Category() const override { return ActionCategory::Document; }
    std::string Title() const override { return "Add or remove"; }
    std::string Description() const override {
        return "Adds or removes a document from the player's collection, or removes all of them.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    // Adding is the default, so an ID alone is enough to give the player a document. For Clear the
    // ID is stored but has no influence on the result.
    static std::shared_ptr<ActionDocumentCollection>
    CreateNew(int documentID, DocumentCollectionMethod method = DocumentCollectionMethod::Add);

    int documentID = 0;
    int parameterID = -1;
    DocumentCollectionMethod documentCollectionMethod = DocumentCollectionMethod::Add;
};

} // namespace Kel
