#pragma once

#include "actionlists/ActionParameter.h"

#include <vector>

namespace Kel {

class Action;

// A Float parameter's value for a setting, as Action::AssignFloat gives it, except that a value
// that is not finite is refused with the action's warning and the setting is kept.
float AssignFiniteFloat(const Action& action, std::vector<ActionParameter>* parameters, int parameterID,
                        float field);

} // namespace Kel
