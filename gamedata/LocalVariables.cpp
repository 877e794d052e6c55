#include "gamedata/LocalVariables.h"

#include "core/KickStarter.h"

namespace Kel {

void LocalVariables::OnInitGameEngine() {}

GVar* LocalVariables::GetVariable(int ID, LocalVariables* localVariables) {
    LocalVariables* holder = localVariables != nullptr ? localVariables : KickStarter::localVariables();
    if (holder == nullptr) return nullptr;
    for (GVar& variable : holder->localVars)
        if (variable.id == ID) return &variable;
    return nullptr;
}

void LocalVariables::BackupAllValues() {
    for (GVar& variable : localVars)
        variable.BackupValue();
}

} // namespace Kel
