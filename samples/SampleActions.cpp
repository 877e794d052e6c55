#include "samples/SampleActions.h"

#include "core/KelDebug.h"

namespace Samples {

KEL_REGISTER_ACTION(SampleLog, "SampleLog")
KEL_REGISTER_ACTION(SampleWait, "SampleWait")
KEL_REGISTER_ACTION(SampleSplit, "SampleSplit")

SampleLog::SampleLog() {
    category = Kel::ActionCategory::Engine;
    title = "Log";
}

float SampleLog::Run() {
    Kel::KelDebug::Log(text);
    return 0.0f;
}

SampleWait::SampleWait() {
    category = Kel::ActionCategory::Engine;
    title = "Wait";
}

float SampleWait::Run() {
    if (!isRunning) {
        isRunning = true;
        return seconds;
    }
    isRunning = false;
    return 0.0f;
}

SampleSplit::SampleSplit() {
    category = Kel::ActionCategory::ActionList;
    title = "Split";
}

} // namespace Samples
