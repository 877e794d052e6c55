#include "gamedata/RuntimeVariables.h"

namespace Kel {

void RuntimeVariables::TransferFromManager() {}
void RuntimeVariables::OnInitPersistentEngine() {}

std::string RuntimeVariables::ConvertCustomTokens(const std::string& text) const {
    return text;
}

GVar* RuntimeVariables::GetVariable(int ID) {
    for (GVar& variable : globalVars)
        if (variable.id == ID) return &variable;
    return nullptr;
}

} // namespace Kel
