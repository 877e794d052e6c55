#include "characters/NPC.h"

namespace Kel {

void NPC::_Update() {
    StartMovingAlongPath();
    Char::_Update();
}

} // namespace Kel
