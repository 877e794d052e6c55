#include "cameras/Parallax2D.h"

namespace Kel {

void Parallax2D::UpdateOffset() {}

} // namespace Kel
