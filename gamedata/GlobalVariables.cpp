#include "gamedata/GlobalVariables.h"

#include "core/KickStarter.h"
#include "gamedata/RuntimeVariables.h"

namespace Kel {

GVar* GlobalVariables::GetVariable(int ID, bool) {
    RuntimeVariables* runtimeVariables = KickStarter::runtimeVariables();
    return runtimeVariables != nullptr ? runtimeVariables->GetVariable(ID) : nullptr;
}

void GlobalVariables::BackupAll() {
    if (RuntimeVariables* runtimeVariables = KickStarter::runtimeVariables())
        for (GVar& variable : runtimeVariables->globalVars)
            variable.BackupValue();
}

} // namespace Kel
