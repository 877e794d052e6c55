/*
 * Tests whether a container holds an item, or how many of it. AssignValues settles the container
 * and the item ID, and CheckCondition then counts in that container, so a count reflects the
 * moment of the check. Choosing the container is a static helper that takes all its inputs as
 * arguments, so it can serve other actions too.
 */
#include "actions/ActionContainerCheck.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "gamedata/Container.h"
#include "interaction/PlayerInput.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionContainerCheck, "ActionContainerCheck")

void ActionContainerCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("invParameterID", invParameterID);
    visitor.Field("invID", invID);
    visitor.Field("invNumber", invNumber);
    visitor.Field("useActive", useActive);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "container", container);
    visitor.Field("doCount", doCount);
    visitor.Field("intValue", intValue);
    ActionFields::Enum(visitor, "intCondition", intCondition);
}

Container* ActionContainerCheck::ResolveContainer(std::vector<ActionParameter>* parameters, bool useActive,
                                                  int parameterID, int constantID, Container* container) {
    // The active container overrides parameter, constant ID and reference alike. If none is open,
    // the result is null, with no fallback to the configured one.
    if (useActive) {
        PlayerInput* input = KickStarter::playerInput();
        return input != nullptr ? input->activeContainer.Get() : nullptr;
    }
    return AssignFile<Container>(parameters, parameterID, constantID, container, false);
}

void ActionContainerCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeContainer = ResolveContainer(parameters, useActive, parameterID, constantID, container.Get());
    runtimeInvID = AssignInvItemID(parameters, invParameterID, invID);
}

bool ActionContainerCheck::CheckCondition() {
    Container* target = runtimeContainer.Get();
    // A missing container is not treated as an empty one: the check fails even if the condition
    // compares with 0.
    if (target == nullptr) return false;
    const int count = target->GetCount(runtimeInvID);
    // Without doCount one item is enough: a count of 3 gives true, 0 gives false, and intValue is
    // ignored.
    if (!doCount) return count > 0;
    // The count is the left side and intValue the right; swapping them would reverse any less-than
    // or greater-than test.
    return TestIntCondition(intCondition, count, intValue);
}

// Leaves doCount and intCondition at their defaults; a caller who wants a particular comparison
// sets them on the result.
std::shared_ptr<ActionContainerCheck> ActionContainerCheck::CreateNew(Container* container, int itemID) {
    auto action = Action::CreateNew<ActionContainerCheck>();
    action->container = container;
    action->invID = itemID;
    return action;
}

} // namespace Kel
