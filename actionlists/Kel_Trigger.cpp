#include "actionlists/Kel_Trigger.h"

namespace Kel {

// Not built yet: triggers come with scene memory; until then one never registers or fires.
void Kel_Trigger::_Update() {}

} // namespace Kel
