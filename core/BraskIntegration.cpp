/*
 * Does nothing but log, at start, a warning that names the scripting define the integration needs.
 */
#include "core/BraskIntegration.h"

#include "core/KelDebug.h"

namespace Kel {

void BraskIntegration::Start() {
    KelDebug::LogWarning(
        "'BraskIsPresent' must be listed in your Ostra Player Setting's 'Scripting define symbols' "
        "for Kel's Brask integration to work.",
        this);
}

} // namespace Kel
