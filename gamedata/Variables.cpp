#include "gamedata/Variables.h"

namespace Kel {

GVar* Variables::GetVariable(int ID) {
    for (GVar& variable : vars)
        if (variable.id == ID) return &variable;
    return nullptr;
}

} // namespace Kel
