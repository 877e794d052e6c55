#pragma once

#include "gamedata/GVar.h"
#include "platform/Component.h"
#include <vector>

namespace Kel {

// Variables held by one scene object.
class Variables : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Variables"; }

    // The variable with this ID, or none.
    GVar* GetVariable(int ID);

    std::vector<GVar> vars;
};

} // namespace Kel
