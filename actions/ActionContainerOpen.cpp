/*
 * Opens a container, or points an inventory box in a menu at it. AssignValues settles the
 * container and, in the box case, finds the menu element by name; Run then acts on those runtime
 * values, so AssignValues has to come first. AssignParentList has to come earlier still, because
 * the local variables it stores feed the token conversion of both names. Throughout, useActive
 * takes precedence over setElement.
 */
#include "actions/ActionContainerOpen.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionContainerCheck.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "core/KelGame.h"
#include "gamedata/Container.h"
#include "gamedata/LocalVariables.h"
#include "menus/MenuInventoryBox.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionContainerOpen, "ActionContainerOpen")

void ActionContainerOpen::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("useActive", useActive);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "container", container);
    visitor.Field("setElement", setElement);
    ActionFields::Text(visitor, "menuName", menuName);
    ActionFields::Text(visitor, "containerElementName", containerElementName);
    visitor.Field("menuParameterID", menuParameterID);
    visitor.Field("elementParameterID", elementParameterID);
}

int ActionContainerOpen::NumSockets() const {
    // Opening the container hands the game to its menus: the list ends here.
    return !useActive && setElement ? 1 : 0;
}

void ActionContainerOpen::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

void ActionContainerOpen::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeContainer = ActionContainerCheck::ResolveContainer(parameters, useActive, parameterID, constantID,
                                                              container.Get());
    // Cleared before the early return below, so a box found by an earlier call can't be used again
    // by Run.
    runtimeInventoryBox = nullptr;
    runtimeMenuName = menuName;
    runtimeElementName = containerElementName;
    // Only the box case needs the names resolved. If either one is blank the box stays null, and
    // Run logs its warning with the names as authored.
    if (useActive || !setElement || menuName.empty() || containerElementName.empty()) return;
    const int language = Options::GetLanguage();
    // The parameter's text replaces the authored name first and tokens are converted second, so
    // tokens inside a parameter's value are converted as well.
    runtimeMenuName = KelGame::ConvertTokens(AssignString(parameters, menuParameterID, menuName), language,
                                             localVariables.Get(), parameters);
    runtimeElementName =
        KelGame::ConvertTokens(AssignString(parameters, elementParameterID, containerElementName), language,
                               localVariables.Get(), parameters);
    // The cast gives null for an element of another type too, so the one null test in Run covers
    // both a missing element and a wrong one.
    runtimeInventoryBox =
        dynamic_cast<MenuInventoryBox*>(PlayerMenus::GetElementWithName(runtimeMenuName, runtimeElementName));
}

float ActionContainerOpen::Run() {
    Container* target = runtimeContainer.Get();
    if (target == nullptr || !target->enabled() || !target->sceneObject().activeInHierarchy()) return 0.0f;
    if (setElement && !useActive) {
        if (runtimeInventoryBox == nullptr)
            LogWarning("Could not find an InventoryBox element '" + runtimeElementName + "' in Menu '" +
                       runtimeMenuName + "'");
        else
            runtimeInventoryBox->SetOverrideContainer(target);
        return 0.0f;
    }
    target->Interact();
    return 0.0f;
}

std::shared_ptr<ActionContainerOpen> ActionContainerOpen::CreateNew(Container* containerToOpen) {
    auto action = Action::CreateNew<ActionContainerOpen>();
    action->container = containerToOpen;
    return action;
}

} // namespace Kel
