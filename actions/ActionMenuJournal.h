/*
 * Declares the action that sets the open page of a journal. The public fields describe the element
 * and page wanted, and the private ones hold the values resolved for the current run.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// Only SetHere uses the page number; the other two work from the journal itself.
enum class SetJournalPage { FirstPage = 0, LastPage = 1, SetHere = 2 };

// Opens a journal element at a page.
class ActionMenuJournal : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionMenuJournal"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMenuJournal>(*this); }
    ActionCategory Category() const override { return ActionCategory::Menu; }
    std::string Title() const override { return "Set Journal page"; }
    std::string Description() const override { return "Set which page of a Journal is currently open."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    // Expects AssignValues to have filled the runtime fields.
    float Run() override;

    // 0 opens the first page, -1 the last, any other number that page.
    static std::shared_ptr<ActionMenuJournal>
    CreateNew(const std::string& menuName, const std::string& journalElementName, int pageIndexNumber);

    std::string menuToChange;
    int menuToChangeParameterID = -1;
    std::string elementToChange;
    int elementToChangeParameterID = -1;
    // The default opens the first page whatever pageNumber holds.
    SetJournalPage setJournalPage = SetJournalPage::FirstPage;
    // Counted from 1.
    int pageNumber = 1;
    int pageNumberParameterID = -1;

private:
    // Kept apart from the settings so that a parameter's value does not replace them.
    std::string runtimeMenuToChange;
    std::string runtimeElementToChange;
    int runtimePageNumber = 1;
};

} // namespace Kel
