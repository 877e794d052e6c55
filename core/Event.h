#pragma once

#include "platform/MulticastEvent.h"

namespace Kel {

// The framework's events are the engine's multicast events.
template <class Signature> using Event = Ostra::MulticastEvent<Signature>;

} // namespace Kel
