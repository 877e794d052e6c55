#include "actionlists/Kel_Trigger.h"

namespace Kel {

void Kel_Trigger::_Update() {}

} // namespace Kel
