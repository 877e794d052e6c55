/*
 * Answers whether a menu is visible or locked, or whether one of its elements is visible.
 * AssignParentList supplies the local variables, AssignValues uses them to turn the configured
 * names into final ones, and CheckCondition looks the menu up by the result. The calls need that
 * order, since each step reads what the one before it stored.
 */
#include "actions/ActionMenuCheck.h"

#include "actionlists/ActionFields.h"
#include "actions/ListLocalVariables.h"
#include "actions/MenuLookup.h"
#include "core/KelGame.h"
#include "gamedata/LocalVariables.h"
#include "menus/Menu.h"
#include "persistence/Options.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMenuCheck, "ActionMenuCheck")

void ActionMenuCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "checkType", checkType);
    ActionFields::Text(visitor, "menuToCheck", menuToCheck);
    visitor.Field("menuToCheckParameterID", menuToCheckParameterID);
    ActionFields::Text(visitor, "elementToCheck", elementToCheck);
    visitor.Field("elementToCheckParameterID", elementToCheckParameterID);
}

void ActionMenuCheck::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

void ActionMenuCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    // Read once so that both names are converted for the same language.
    const int language = Options::GetLanguage();
    // The parameter's text is chosen first and converted afterwards, so tokens inside a
    // parameter's value are replaced too. The result goes to a separate field, which leaves the
    // tokens in menuToCheck for the next run.
    _menuToCheck = KelGame::ConvertTokens(AssignString(parameters, menuToCheckParameterID, menuToCheck),
                                          language, localVariables.Get(), parameters);
    _elementToCheck =
        KelGame::ConvertTokens(AssignString(parameters, elementToCheckParameterID, elementToCheck), language,
                               localVariables.Get(), parameters);
}

bool ActionMenuCheck::CheckCondition() {
    const Menu* menu = MenuLookup::FindMenu(_menuToCheck);
    // An unknown menu gives false for each kind of check. For the lock check, false can therefore
    // mean either unlocked or not found.
    if (menu == nullptr) return false;
    switch (checkType) {
    case MenuCheckType::MenuIsVisible:
        return menu->IsVisible();
    case MenuCheckType::MenuIsLocked:
        return menu->isLocked();
    case MenuCheckType::ElementIsVisible: {
        const MenuElement* element = menu->GetElementWithName(_elementToCheck);
        // A missing element counts as not visible and is not reported.
        return element != nullptr && element->IsVisible();
    }
    }
    return false;
}

std::shared_ptr<ActionMenuCheck> ActionMenuCheck::CreateNew_MenuIsLocked(const std::string& menuName) {
    auto action = Action::CreateNew<ActionMenuCheck>();
    action->checkType = MenuCheckType::MenuIsLocked;
    action->menuToCheck = menuName;
    return action;
}

// The check behind this factory is the visibility one, MenuIsVisible.
std::shared_ptr<ActionMenuCheck> ActionMenuCheck::CreateNew_MenuIsOn(const std::string& menuName) {
    auto action = Action::CreateNew<ActionMenuCheck>();
    action->checkType = MenuCheckType::MenuIsVisible;
    action->menuToCheck = menuName;
    return action;
}

std::shared_ptr<ActionMenuCheck> ActionMenuCheck::CreateNew_ElementIsVisible(const std::string& menuName,
                                                                             const std::string& elementName) {
    auto action = Action::CreateNew<ActionMenuCheck>();
    action->checkType = MenuCheckType::ElementIsVisible;
    action->menuToCheck = menuName;
    // Only the element check reads this name; the other two factories leave it unset.
    action->elementToCheck = elementName;
    return action;
}

} // namespace Kel
