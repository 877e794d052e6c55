#include "characters/PlayerMovement.h"

namespace Kel {

void PlayerMovement::UpdatePlayerMovement() {}

} // namespace Kel
