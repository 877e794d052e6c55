#include "cameras/DragBase.h"

namespace Kel {

void DragBase::UpdateMovement() {}
void DragBase::_FixedUpdate() {}
void DragBase::DrawGrabIcon() {}

} // namespace Kel
