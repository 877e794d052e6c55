#pragma once

#include "platform/TypeRegistry.h"

#include <functional>

namespace Kel {

// Empties every static cache and handler list of the framework, as at program start.
void ResetStatics();

// Each subsystem adds the reset of its own statics next to their definition.
class Statics {
public:
    static bool AddReset(std::function<void()> reset);
    static void RunResets();
};

} // namespace Kel

// Registers a reset function of the framework's statics at start-up.
#define KEL_REGISTER_RESET(function)                                                                         \
    namespace {                                                                                              \
    [[maybe_unused]] const bool OSTRA_CONCAT(kelResetRegistered_,                                            \
                                             __LINE__) = ::Kel::Statics::AddReset(function);                 \
    }
