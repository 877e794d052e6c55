#include "cameras/BackgroundCamera.h"

namespace Kel {

void BackgroundCamera::UpdateRect() {}

} // namespace Kel
