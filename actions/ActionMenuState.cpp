/*
 * Carries out one change to a menu, to one of its elements or to a journal's pages.
 * AssignParentList fetches the local variables that AssignValues needs for the tokens in names,
 * and Run or Skip then finds the menu by the resulting name. Changes that may fade are handled in
 * Run and Skip themselves, while the others go through ApplyAtOnce, which both share. isRunning
 * marks a wait in progress, and changedJournalThisRun keeps Skip from repeating a journal change.
 */
#include "actions/ActionMenuState.h"

#include "actionlists/ActionFields.h"
#include "actions/ListLocalVariables.h"
#include "actions/MenuLookup.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/LocalVariables.h"
#include "menus/Menu.h"
#include "menus/MenuJournal.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMenuState, "ActionMenuState")

void ActionMenuState::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "changeType", changeType);
    ActionFields::Enum(visitor, "removeJournalPageMethod", removeJournalPageMethod);
    ActionFields::Text(visitor, "menuToChange", menuToChange);
    visitor.Field("menuToChangeParameterID", menuToChangeParameterID);
    ActionFields::Text(visitor, "elementToChange", elementToChange);
    visitor.Field("elementToChangeParameterID", elementToChangeParameterID);
    ActionFields::Text(visitor, "journalText", journalText);
    visitor.Field("onlyAddNewJournal", onlyAddNewJournal);
    visitor.Field("doFade", doFade);
    visitor.Field("lineID", lineID);
    visitor.Field("journalPageIndex", journalPageIndex);
    visitor.Field("journalPageIndexParameterID", journalPageIndexParameterID);
}

void ActionMenuState::AssignParentList(ActionList* actionList) {
    // This has to happen before AssignValues, which passes these variables on when it converts
    // tokens.
    localVariables = ListLocalVariables(actionList);
}

void ActionMenuState::AssignValues(std::vector<ActionParameter>* parameters) {
    // Parameters are applied first and tokens second, so a token inside a parameter's value is
    // converted too.
    const std::string menu = AssignString(parameters, menuToChangeParameterID, menuToChange);
    const std::string element = AssignString(parameters, elementToChangeParameterID, elementToChange);
    runtimeJournalPageIndex = AssignInteger(parameters, journalPageIndexParameterID, journalPageIndex);
    const int language = Options::GetLanguage();
    runtimeMenuToChange = KelGame::ConvertTokens(menu, language, localVariables.Get(), parameters);
    runtimeElementToChange = KelGame::ConvertTokens(element, language, localVariables.Get(), parameters);
}

// Returns the time to wait, or ends the run when there is none. With doFade and willWait set and a
// fadeSpeed of 0.5 it returns 0.5 and leaves isRunning set, so the next call to Run finishes the
// action. If either flag is off or fadeSpeed is 0, it clears isRunning and returns 0.
float ActionMenuState::TransitionWait(const Menu& menu) {
    if (doFade && willWait && menu.fadeSpeed > 0.0f) return menu.fadeSpeed;
    isRunning = false;
    return 0.0f;
}

float ActionMenuState::Run() {
    // This is the call after a wait. The change was made by the first call, so only the flag is
    // cleared.
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    Menu* menu = MenuLookup::FindMenu(runtimeMenuToChange);
    if (menu == nullptr) return 0.0f;
    // Each path below that does not wait must clear this again. Otherwise the next call to Run
    // would be taken for the end of a wait and would change nothing.
    isRunning = true;
    switch (changeType) {
    case MenuChangeType::TurnOnMenu:
        if (!menu->IsManualControlled()) {
            LogWarning("Can only turn on Menus with an Appear Type of Manual, OnInputKey, OnContainer or "
                       "OnViewDocument - did you mean 'Unlock Menu'?");
            isRunning = false;
            return 0.0f;
        }
        // When TurnOn returns false there is no transition to wait for, so the action ends here.
        if (!menu->TurnOn(doFade)) {
            isRunning = false;
            return 0.0f;
        }
        return TransitionWait(*menu);
    case MenuChangeType::TurnOffMenu:
        // This test is wider than the one for turning on: an OnInteraction menu may be turned off
        // even if it is not manually controlled.
        if (!menu->IsManualControlled() && menu->appearType != AppearType::OnInteraction) {
            LogWarning("Can only turn off Menus with an Appear Type of Manual, OnInputKey, OnContainer or "
                       "OnViewDocument - did you mean 'Lock Menu'?");
            isRunning = false;
            return 0.0f;
        }
        if (!menu->TurnOff(doFade)) {
            isRunning = false;
            return 0.0f;
        }
        return TransitionWait(*menu);
    case MenuChangeType::LockMenu:
        // The result of TurnOff is not tested here, unlike in the case above, so the lock is set
        // whatever it returns.
        if (doFade)
            menu->TurnOff(true);
        else
            menu->ForceOff(false);
        menu->SetIsLocked(true);
        return TransitionWait(*menu);
    // Showing, hiding, unlocking and journal changes have no transition, so they are finished
    // within this call.
    default:
        ApplyAtOnce(*menu);
        isRunning = false;
        return 0.0f;
    }
}

// Brings about the end state with no fade and no wait. It does not look at isRunning, so it also
// works after a Run that is still waiting, and then takes the menu straight to its final state.
void ActionMenuState::Skip() {
    Menu* menu = MenuLookup::FindMenu(runtimeMenuToChange);
    if (menu == nullptr) {
        // Only a name that was given but not found is reported.
        if (!runtimeMenuToChange.empty())
            KelDebug::LogWarning("Could not find menu of name '" + runtimeMenuToChange + "'");
        return;
    }
    switch (changeType) {
    case MenuChangeType::TurnOnMenu:
        // The same kinds of menu are accepted as in Run, but others are passed over without a
        // warning.
        if (menu->IsManualControlled()) menu->TurnOn(false);
        break;
    case MenuChangeType::TurnOffMenu:
        if (menu->IsManualControlled() || menu->appearType == AppearType::OnInteraction) menu->ForceOff();
        break;
    case MenuChangeType::LockMenu:
        menu->SetIsLocked(true);
        menu->ForceOff();
        break;
    case MenuChangeType::AddJournalPage:
    case MenuChangeType::RemoveJournalPage:
        // The page this run added or removed is the change: a skip must not add or remove another.
        if (!changedJournalThisRun) ApplyAtOnce(*menu);
        break;
    // Showing, hiding and unlocking set a fixed state, so they can be applied again after a Run
    // that has already made the change.
    default:
        ApplyAtOnce(*menu);
        break;
    }
}

// Nothing else clears the journal mark. Without this call between runs, a Skip in a later run
// would leave out that run's own journal change.
void ActionMenuState::ResetLastResult() {
    changedJournalThisRun = false;
    Action::ResetLastResult();
}

// Checks the element, then the text, then the element's type, and stops at the first problem, so
// one failed call logs one warning.
MenuJournal* ActionMenuState::JournalToChange() {
    MenuElement* element = MenuLookup::FindElement(runtimeMenuToChange, runtimeElementToChange);
    if (element == nullptr) {
        LogWarning("Could not find menu element of name '" + runtimeElementToChange + "' inside '" +
                   runtimeMenuToChange + "'");
        return nullptr;
    }
    // Only adding needs text. Removing pages goes ahead with an empty journalText.
    if (changeType == MenuChangeType::AddJournalPage && journalText.empty()) {
        LogWarning("No journal text to add!");
        return nullptr;
    }
    auto* journal = dynamic_cast<MenuJournal*>(element);
    if (journal == nullptr) LogWarning(element->title + " is not a journal!");
    return journal;
}

void ActionMenuState::ApplyAtOnce(Menu& menu) {
    // This can be null, so each use below is guarded. The element's visibility is changed even
    // without it.
    PlayerMenus* playerMenus = KickStarter::playerMenus();
    switch (changeType) {
    case MenuChangeType::HideMenuElement:
    case MenuChangeType::ShowMenuElement: {
        MenuElement* element = MenuLookup::FindElement(runtimeMenuToChange, runtimeElementToChange);
        if (element == nullptr) {
            LogWarning("Could not find element of name '" + runtimeElementToChange + "' on menu '" +
                       runtimeMenuToChange + "'");
            return;
        }
        const bool show = changeType == MenuChangeType::ShowMenuElement;
        element->SetIsVisible(show);
        // Needed only when hiding, so that an input box that is no longer shown does not stay
        // selected.
        if (!show && playerMenus != nullptr) playerMenus->DeselectInputBox(element);
        menu.ResetVisibleElements();
        menu.Recalculate();
        // Keyboard and controller selection must rest on an element that is still shown.
        if (playerMenus != nullptr) playerMenus->FindFirstSelectedElement(nullptr);
        return;
    }
    case MenuChangeType::UnlockMenu:
        menu.SetIsLocked(false);
        return;
    case MenuChangeType::AddJournalPage: {
        MenuJournal* journal = JournalToChange();
        if (journal == nullptr) return;
        // The text goes in as authored, since AssignValues converts tokens only in the menu and
        // element names.
        journal->AddPage(JournalPage(lineID, journalText), onlyAddNewJournal, runtimeJournalPageIndex);
        // Set only once a usable journal was found. If Run failed to find one, a later Skip still
        // tries to make the change.
        changedJournalThisRun = true;
        // The page has been added by now, so a missing ID leads to a warning and does not stop the
        // change.
        if (lineID == -1)
            LogWarning("The new Journal page has no ID number, and will not be included in save game files - "
                       "this can be corrected by clicking 'Gather text' in the Speech Manager");
        menu.Recalculate();
        return;
    }
    case MenuChangeType::RemoveJournalPage: {
        MenuJournal* journal = JournalToChange();
        if (journal == nullptr) return;
        // The page index matters only when a single page is removed.
        if (removeJournalPageMethod == RemoveJournalPageMethod::RemoveAllPages)
            journal->RemoveAllPages();
        else
            journal->RemovePage(runtimeJournalPageIndex);
        changedJournalThisRun = true;
        menu.Recalculate();
        return;
    }
    // Run and Skip handle turning on, turning off and locking themselves, so those types do
    // nothing here.
    default:
        return;
    }
}

// There is one text to translate, so the index is ignored here and in the two methods below. The
// text is returned whatever the change type is.
std::string ActionMenuState::GetTranslatableString(int) const {
    return journalText;
}

int ActionMenuState::GetTranslationID(int) const {
    return lineID;
}

Kel_TextType ActionMenuState::GetTranslationType(int) const {
    return Kel_TextType::JournalEntry;
}

// With unlockMenu set, the menu is unlocked but not turned on. The transition and wait settings
// are stored all the same, but unlocking does not use them.
std::shared_ptr<ActionMenuState> ActionMenuState::CreateNew_TurnOnMenu(const std::string& menuToTurnOn,
                                                                       bool unlockMenu, bool doTransition,
                                                                       bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionMenuState>();
    action->changeType = unlockMenu ? MenuChangeType::UnlockMenu : MenuChangeType::TurnOnMenu;
    action->menuToChange = menuToTurnOn;
    action->doFade = doTransition;
    action->willWait = waitUntilFinish;
    return action;
}

// With lockMenu set, the menu is both turned off and locked. Unlike unlocking, this does use the
// transition and wait settings.
std::shared_ptr<ActionMenuState> ActionMenuState::CreateNew_TurnOffMenu(const std::string& menuToTurnOff,
                                                                        bool lockMenu, bool doTransition,
                                                                        bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionMenuState>();
    action->changeType = lockMenu ? MenuChangeType::LockMenu : MenuChangeType::TurnOffMenu;
    action->menuToChange = menuToTurnOff;
    action->doFade = doTransition;
    action->willWait = waitUntilFinish;
    return action;
}

std::shared_ptr<ActionMenuState>
ActionMenuState::CreateNew_SetElementVisibility(const std::string& menuName,
                                                const std::string& elementToAffect, bool makeVisible) {
    auto action = Action::CreateNew<ActionMenuState>();
    action->changeType = makeVisible ? MenuChangeType::ShowMenuElement : MenuChangeType::HideMenuElement;
    action->menuToChange = menuName;
    action->elementToChange = elementToAffect;
    return action;
}

// Leaving newPageTranslationID at its default of -1 still adds the page, but logs a warning when
// the action runs.
std::shared_ptr<ActionMenuState>
ActionMenuState::CreateNew_AddJournalPage(const std::string& menuName, const std::string& journalElementName,
                                          const std::string& newPageText, int newPageTranslationID,
                                          int pageIndexToInsertInto, bool avoidDuplicates) {
    auto action = Action::CreateNew<ActionMenuState>();
    action->changeType = MenuChangeType::AddJournalPage;
    action->menuToChange = menuName;
    action->elementToChange = journalElementName;
    action->journalText = newPageText;
    action->lineID = newPageTranslationID;
    action->journalPageIndex = pageIndexToInsertInto;
    action->onlyAddNewJournal = avoidDuplicates;
    return action;
}

// With RemoveAllPages, pageIndexToRemove is stored but plays no part.
std::shared_ptr<ActionMenuState> ActionMenuState::CreateNew_RemoveJournalPage(
    const std::string& menuName, const std::string& journalElementName,
    RemoveJournalPageMethod removeJournalPageMethod, int pageIndexToRemove) {
    auto action = Action::CreateNew<ActionMenuState>();
    action->changeType = MenuChangeType::RemoveJournalPage;
    action->menuToChange = menuName;
    action->elementToChange = journalElementName;
    action->removeJournalPageMethod = removeJournalPageMethod;
    action->journalPageIndex = pageIndexToRemove;
    return action;
}

} // namespace Kel
