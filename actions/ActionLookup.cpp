#include "actions/ActionLookup.h"

#include "characters/Char.h"
#include "characters/Player.h"
#include "platform/StringUtil.h"

#include <cmath>

namespace Kel {

Char* ActionLookup::Character(std::vector<ActionParameter>* parameters, bool isPlayer, int playerID,
                              int playerParameterID, int parameterID, int constantID, Char* field) {
    if (isPlayer) return Action::AssignPlayer(playerID, parameters, playerParameterID);
    return Action::AssignFile<Char>(parameters, parameterID, constantID, field, true);
}

float ActionLookup::Float(const Action& action, std::vector<ActionParameter>* parameters, int parameterID,
                          float field) {
    const float value = Action::AssignFloat(parameters, parameterID, field);
    if (std::isfinite(value)) return value;
    action.LogWarning("The value of parameter " + std::to_string(parameterID) +
                      " is not a finite number; keeping " + Ostra::StringUtil::FloatToString(field));
    return field;
}

} // namespace Kel
