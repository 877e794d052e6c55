#pragma once

#include "gamedata/GVar.h"
#include "platform/Component.h"
#include <string>
#include <vector>

namespace Kel {

// The run-time global variables, copied from the variables manager.
class RuntimeVariables : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeVariables"; }

    void TransferFromManager();
    void OnInitPersistentEngine();
    // Replaces the custom tokens, "[token:" + ID + "]", of the text.
    std::string ConvertCustomTokens(const std::string& text) const;
    // The variable with this ID, or none.
    GVar* GetVariable(int ID);

    std::vector<GVar> globalVars;
    // Keys of the tokens "[" + key + ":" + value + "]" that scripts replace through the event hub.
    std::vector<std::string> textEventTokenKeys;
};

} // namespace Kel
