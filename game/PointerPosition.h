#pragma once

#include "platform/Vector.h"

#include <optional>

namespace Kel {

// The world point under the pointer as the main camera sees it, at z = 0; none without a camera.
std::optional<Ostra::Vector3> PointerWorldPosition();

} // namespace Kel
