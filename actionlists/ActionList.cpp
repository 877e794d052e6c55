#include "actionlists/ActionList.h"

#include "actionlists/Action.h"

namespace Kel {

ActionList::ActionList() = default;
ActionList::~ActionList() = default;

void ActionList::Interact() {}

int ActionList::IndexOf(const Action* action) const {
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i].get() == action) return static_cast<int>(i);
    return -1;
}

} // namespace Kel
