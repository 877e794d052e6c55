/*
 * Provides the description of the parallel action and a factory that builds one from a list of
 * ends.
 */
#include "actions/ActionParallel.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionParallel, "ActionParallel")

std::string ActionParallel::Description() const {
    return "Runs any subsequent Actions (whether in the same list or in a new one) simultaneously. This is "
           "useful when making complex cutscenes that require timing to be exact.";
}

std::shared_ptr<ActionParallel> ActionParallel::CreateNew(const std::vector<ActionEnd>& actionEnds) {
    auto action = Action::CreateNew<ActionParallel>();
    // The socket count follows the list: three ends give three sockets, an empty list gives none.
    action->numSockets = static_cast<int>(actionEnds.size());
    action->SetOutputs(actionEnds);
    return action;
}

} // namespace Kel
