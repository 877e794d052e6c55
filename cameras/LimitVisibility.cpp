#include "cameras/LimitVisibility.h"

namespace Kel {

void LimitVisibility::_Update() {}

} // namespace Kel
