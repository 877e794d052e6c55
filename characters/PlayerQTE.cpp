#include "characters/PlayerQTE.h"

namespace Kel {

void PlayerQTE::UpdateQTE() {}

} // namespace Kel
