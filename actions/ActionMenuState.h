/*
 * Declares the action behind the menu, element and journal changes, together with the state it
 * keeps during a run. changeType decides which of the other fields matter: element names serve
 * visibility and journal changes, and the journal fields serve only the last two types. The
 * expected order is AssignParentList, AssignValues, then Run or Skip, with ResetLastResult before
 * the list runs afresh.
 */
#pragma once

#include "actionlists/Action.h"
#include "gamedata/ITranslatable.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class LocalVariables;
class Menu;
class MenuJournal;

// Turning on, turning off and locking can fade and so can make the action wait. The other changes
// are made at once. The numbers are written out, so reordering the entries does not change them.
enum class MenuChangeType {
    TurnOnMenu = 0,
    TurnOffMenu = 1,
    HideMenuElement = 2,
    ShowMenuElement = 3,
    LockMenu = 4,
    UnlockMenu = 5,
    AddJournalPage = 6,
    RemoveJournalPage = 7
};
enum class RemoveJournalPageMethod { RemoveSinglePage = 0, RemoveAllPages = 1 };

// Turns menus on and off, locks them, shows and hides their elements and adds and removes
// journal pages. Names may hold text tokens.
class ActionMenuState : public Action, public ITranslatable {
public:
    std::string_view TypeName() const override { return "Kel.ActionMenuState"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMenuState>(*this); }
    ActionCategory Category() const override { return ActionCategory::Menu; }
    std::string Title() const override { return "Change state"; }
    std::string Description() const override {
        return "Provides various options to show and hide both menus and menu elements.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;
    void ResetLastResult() override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    static std::shared_ptr<ActionMenuState> CreateNew_TurnOnMenu(const std::string& menuToTurnOn,
                                                                 bool unlockMenu = false,
                                                                 bool doTransition = true,
                                                                 bool waitUntilFinish = false);
    static std::shared_ptr<ActionMenuState> CreateNew_TurnOffMenu(const std::string& menuToTurnOff,
                                                                  bool lockMenu = false,
                                                                  bool doTransition = true,
                                                                  bool waitUntilFinish = false);
    static std::shared_ptr<ActionMenuState> CreateNew_SetElementVisibility(const std::string& menuName,
                                                                           const std::string& elementToAffect,
                                                                           bool makeVisible);
    static std::shared_ptr<ActionMenuState>
    CreateNew_AddJournalPage(const std::string& menuName, const std::string& journalElementName,
                             const std::string& newPageText, int newPageTranslationID = -1,
                             int pageIndexToInsertInto = -1, bool avoidDuplicates = false);
    static std::shared_ptr<ActionMenuState> CreateNew_RemoveJournalPage(
        const std::string& menuName, const std::string& journalElementName,
        RemoveJournalPageMethod removeJournalPageMethod = RemoveJournalPageMethod::RemoveSinglePage,
        int pageIndexToRemove = -1);

    MenuChangeType changeType = MenuChangeType::TurnOnMenu;
    RemoveJournalPageMethod removeJournalPageMethod = RemoveJournalPageMethod::RemoveSinglePage;
    std::string menuToChange;
    int menuToChangeParameterID = -1;
    std::string elementToChange;
    int elementToChangeParameterID = -1;
    std::string journalText;
    // Handed to the journal along with a new page. Removing pages does not use it.
    bool onlyAddNewJournal = false;
    // Applies to turning on, turning off and locking. Skip ignores it and makes the change without
    // a fade.
    bool doFade = false;
    // The translation ID of journalText, where -1 stands for none.
    int lineID = -1;
    // When adding, this is the position given for the new page; when removing a single page, it is
    // the page to remove. The default of -1 is passed to the journal unchanged.
    int journalPageIndex = -1;
    int journalPageIndexParameterID = -1;

    // Taken from the parent list and used only to convert tokens in the names.
    Ostra::Ref<LocalVariables> localVariables;
    // The names after parameters and tokens have been applied. Run and Skip look things up by
    // these, not by the authored names, so both depend on AssignValues.
    std::string runtimeMenuToChange;
    std::string runtimeElementToChange;

private:
    int runtimeJournalPageIndex = -1;
    // Set once this run of the list has added or removed a journal page.
    bool changedJournalThisRun = false;

    // The changes that take no time.
    void ApplyAtOnce(Menu& menu);
    // The journal element to add to or remove from, with its warnings; none when unusable.
    MenuJournal* JournalToChange();
    // The seconds to wait for a transition started on the menu.
    float TransitionWait(const Menu& menu);
};

} // namespace Kel
