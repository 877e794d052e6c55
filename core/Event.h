#pragma once

#include "platform/MulticastEvent.h"

namespace Kel {

// Handlers run in the order added, on a snapshot of the list; adding twice runs twice; removing
// takes the last occurrence; a returning event gives the last handler's result.
template <class Signature> using Event = Ostra::MulticastEvent<Signature>;

} // namespace Kel
