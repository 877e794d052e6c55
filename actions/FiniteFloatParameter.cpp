/*
 * Reads a float parameter through Action::AssignFloat but lets only finite numbers through. NaN
 * and both infinities are replaced by the entered setting, with a warning that shows both values.
 * The setting itself is not checked.
 */
#include "actions/FiniteFloatParameter.h"

#include "actionlists/Action.h"
#include "platform/StringUtil.h"

#include <cmath>

namespace Kel {

float AssignFiniteFloat(const Action& action, std::vector<ActionParameter>* parameters, int parameterID,
                        float field) {
    const float value = Action::AssignFloat(parameters, parameterID, field);
    if (std::isfinite(value)) return value;
    action.LogWarning("The parameter " + std::to_string(parameterID) + " holds " +
                      Ostra::StringUtil::FloatToString(value) +
                      ", which is not a finite number; the setting " +
                      Ostra::StringUtil::FloatToString(field) + " is kept");
    return field;
}

} // namespace Kel
