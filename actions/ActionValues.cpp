/*
 * Accepts an item amount of 1 or more and rejects 0 or a negative one through the action's own
 * log.
 */
#include "actions/ActionValues.h"

#include "actionlists/Action.h"

#include <string>

namespace Kel {

bool ActionValues::IsCountable(const Action& action, int amount) {
    if (amount >= 1) return true;
    action.LogWarning("Cannot change an amount of " + std::to_string(amount) +
                      " items: it must be 1 or more.");
    return false;
}

} // namespace Kel
