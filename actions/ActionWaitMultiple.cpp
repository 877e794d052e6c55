/*
 * Joins several paths of a list by counting arrivals. Reset counts the actions that lead here,
 * each Run takes one off, and GetNextOutputIndex gives -1 until the count is used up. With three
 * leading actions the count goes 3, 2, 1, 0, and the third arrival continues.
 */
#include "actions/ActionWaitMultiple.h"

#include "actionlists/ActionList.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionWaitMultiple, "ActionWaitMultiple")

void ActionWaitMultiple::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("triggersToWait", triggersToWait);
}

void ActionWaitMultiple::Reset(ActionList* actionList) {
    triggersToWait = 0;
    const int index = actionList != nullptr ? actionList->IndexOf(this) : -1;
    if (index == 0) {
        LogWarning(
            "This Action should not be first in an ActionList, as it will prevent others from running!");
    } else if (index > 0) {
        const std::vector<std::shared_ptr<Action>>& actions = actionList->actions;
        for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
            const Action* other = actions[i].get();
            if (i == index || other == nullptr) continue;
            // An action counts once even if two of its endings lead here. A Skip may name this
            // action by index or by pointer, while Continue counts only from the action directly
            // before.
            const bool leadsHere =
                std::any_of(other->endings.begin(), other->endings.end(), [&](const ActionEnd& end) {
                    if (end.resultAction == ResultAction::Skip)
                        return end.skipAction == index || end.skipActionActual.lock().get() == this;
                    return end.resultAction == ResultAction::Continue && i == index - 1;
                });
            if (leadsHere) ++triggersToWait;
        }
    }
    Action::Reset(actionList);
}

float ActionWaitMultiple::Run() {
    --triggersToWait;
    return 0.0f;
}

int ActionWaitMultiple::GetNextOutputIndex() {
    if (triggersToWait >= 1) return -1;
    // Refilling the count after the join makes a further arrival see 99 and stop.
    triggersToWait = joined;
    return 0;
}

} // namespace Kel
