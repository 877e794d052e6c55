/*
 * Both calls ignore their arguments and log one shared warning, so a caller gets nothing back to
 * tell that nothing was played.
 */
#include "core/LipraIntegration.h"

#include "core/KelDebug.h"

namespace Kel {

namespace {

void WarnAbsent() {
    KelDebug::LogWarning("The 'LipraIsPresent' preprocessor define must be declared in the Player Settings.");
}

} // namespace

void LipraIntegration::Play(Char*, const std::string&, const std::shared_ptr<Ostra::AudioClip>&) {
    WarnAbsent();
}

void LipraIntegration::Stop(Char*) {
    WarnAbsent();
}

} // namespace Kel
