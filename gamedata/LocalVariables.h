#pragma once

#include "gamedata/GVar.h"
#include "platform/Component.h"
#include <vector>

namespace Kel {

// The scene's local variables.
class LocalVariables : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.LocalVariables"; }

    void OnInitGameEngine();
    // The variable of the given holder (the scene's when none is given), or none.
    static GVar* GetVariable(int ID, LocalVariables* localVariables = nullptr);
    // Backs up the value of every local variable.
    void BackupAllValues();

    std::vector<GVar> localVars;
};

} // namespace Kel
