#include "actions/ActionLookup.h"

#include "characters/Char.h"
#include "characters/Player.h"

namespace Kel {

Char* ActionLookup::Character(std::vector<ActionParameter>* parameters, bool isPlayer, int playerID,
                              int playerParameterID, int parameterID, int constantID, Char* field) {
    if (isPlayer) return Action::AssignPlayer(playerID, parameters, playerParameterID);
    return Action::AssignFile<Char>(parameters, parameterID, constantID, field, true);
}

} // namespace Kel
