#include "cameras/_Camera.h"

namespace Kel {

void _Camera::_Update() {}
void _Camera::ResetTarget() {}
void _Camera::MoveCameraInstant() {}

} // namespace Kel
