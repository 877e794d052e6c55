#include "actions/ActionValues.h"

#include "actionlists/Action.h"

#include <cmath>
#include <string>

namespace Kel {

float ActionValues::AssignFiniteFloat(const Action& action, std::vector<ActionParameter>* parameters,
                                      int parameterID, float field) {
    const float value = Action::AssignFloat(parameters, parameterID, field);
    if (std::isfinite(value)) return value;
    action.LogWarning("The parameter's value is not a finite number, so the setting is kept.");
    return field;
}

bool ActionValues::IsCountable(const Action& action, int amount) {
    if (amount >= 1) return true;
    action.LogWarning("Cannot change an amount of " + std::to_string(amount) +
                      " items: it must be 1 or more.");
    return false;
}

} // namespace Kel
