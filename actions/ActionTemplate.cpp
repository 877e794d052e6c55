/*
 * Waits once for defaultPauseTime, using isRunning to tell the first call from the second.
 */
#include "actions/ActionTemplate.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTemplate, "ActionTemplate")

float ActionTemplate::Run() {
    if (!isRunning) {
        isRunning = true;
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

} // namespace Kel
