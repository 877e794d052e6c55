#pragma once

#include "actionlists/ActionParameter.h"

#include <vector>

namespace Kel {

class Action;

// Checks of the values that actions take from settings and parameters.
class ActionValues {
public:
    // The Float parameter's value, unless it is not a finite number: then the setting is kept, with a
    // warning.
    static float AssignFiniteFloat(const Action& action, std::vector<ActionParameter>* parameters,
                                   int parameterID, float field);
    // An amount of items below 1 changes nothing: false, with a warning.
    static bool IsCountable(const Action& action, int amount);
};

} // namespace Kel
