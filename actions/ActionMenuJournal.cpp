/*
 * Turns a journal element in a menu to its first page, its last page or a given page. AssignValues
 * settles the names and the page number, and Run finds the element, confirms that it is a journal
 * and sets showPage. A missing or unsuitable element gives a warning, while a journal without
 * pages is left alone quietly.
 */
#include "actions/ActionMenuJournal.h"

#include "actionlists/ActionFields.h"
#include "actions/MenuLookup.h"
#include "menus/MenuJournal.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMenuJournal, "ActionMenuJournal")

void ActionMenuJournal::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "menuToChange", menuToChange);
    visitor.Field("menuToChangeParameterID", menuToChangeParameterID);
    ActionFields::Text(visitor, "elementToChange", elementToChange);
    visitor.Field("elementToChangeParameterID", elementToChangeParameterID);
    ActionFields::Enum(visitor, "setJournalPage", setJournalPage);
    visitor.Field("pageNumber", pageNumber);
    visitor.Field("pageNumberParameterID", pageNumberParameterID);
}

void ActionMenuJournal::AssignValues(std::vector<ActionParameter>* parameters) {
    // Run reads these runtime copies and not the configured fields, so this has to come first.
    runtimeMenuToChange = AssignString(parameters, menuToChangeParameterID, menuToChange);
    runtimeElementToChange = AssignString(parameters, elementToChangeParameterID, elementToChange);
    runtimePageNumber = AssignInteger(parameters, pageNumberParameterID, pageNumber);
}

float ActionMenuJournal::Run() {
    MenuElement* element = MenuLookup::FindElement(runtimeMenuToChange, runtimeElementToChange);
    if (element == nullptr) {
        LogWarning("Could not find menu element of name '" + runtimeElementToChange + "' inside '" +
                   runtimeMenuToChange + "'");
        return 0.0f;
    }
    // The look-up returns a general element, and only a journal has pages. The cast gives null for
    // any other kind, which is reported by its title.
    auto* journal = dynamic_cast<MenuJournal*>(element);
    if (journal == nullptr) {
        LogWarning(element->title + " is not a journal!");
        return 0.0f;
    }
    const int pageCount = journal->GetTotalNumberOfPages();
    // This also protects the clamp below, whose upper bound must not be less than its lower bound
    // of 1.
    if (pageCount <= 0) return 0.0f;
    switch (setJournalPage) {
    case SetJournalPage::FirstPage:
        journal->showPage = 1;
        break;
    case SetJournalPage::LastPage:
        journal->showPage = pageCount;
        break;
    // In a journal of 8 pages, 12 opens page 8 and 0 opens page 1.
    case SetJournalPage::SetHere:
        // Pages count from 1; a number from a parameter may lie outside them.
        journal->showPage = std::clamp(runtimePageNumber, 1, pageCount);
        break;
    }
    return 0.0f;
}

std::shared_ptr<ActionMenuJournal> ActionMenuJournal::CreateNew(const std::string& menuName,
                                                                const std::string& journalElementName,
                                                                int pageIndexNumber) {
    auto action = Action::CreateNew<ActionMenuJournal>();
    action->menuToChange = menuName;
    action->elementToChange = journalElementName;
    // Only 0 and -1 are special. A 5 asks for page 5, and -3 also becomes SetHere, which Run then
    // raises to page 1.
    action->setJournalPage = pageIndexNumber == 0    ? SetJournalPage::FirstPage
                             : pageIndexNumber == -1 ? SetJournalPage::LastPage
                                                     : SetJournalPage::SetHere;
    // Stored in each case but used only with SetHere, so a 0 or -1 kept here does no harm.
    action->pageNumber = pageIndexNumber;
    return action;
}

} // namespace Kel
