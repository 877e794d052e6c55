/*
 * Declares an action whose stored settings are an ID and a flag, from which AssignValues derives
 * the document pointer used at run time.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Document;

// Opens a document, which opens the menus that appear on viewing one; it can wait until the
// document is closed.
class ActionDocumentOpen : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionDocumentOpen"; }
    // The clone gets its own copy of the IDs and flags but shares the document that
    // runtimeDocument points to.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionDocumentOpen>(*this); }
    ActionCategory Category() const override { return ActionCategory::Document; }
    std::string Title() const override { return "Open"; }
    std::string Description() const override {
        return "Opens a document, causing any Menu of 'Appear type: On View Document' to open.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionDocumentOpen> CreateNew(int documentID, bool addToCollection = false);

    int documentID = 0;
    int parameterID = -1;
    bool addToCollection = false;
    // Derived from the ID, so VisitFields leaves it out. It is null when there is no inventory
    // manager, and Run and Skip then do nothing.
    std::shared_ptr<Document> runtimeDocument;

private:
    bool IsOpen() const;
};

} // namespace Kel
