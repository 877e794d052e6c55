#pragma once

namespace Kel {

class Action;

// Checks of the values that actions take from settings and parameters.
class ActionValues {
public:
    // An amount of items below 1 changes nothing: false, with a warning.
    static bool IsCountable(const Action& action, int amount);
};

} // namespace Kel
