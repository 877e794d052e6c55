/*
 * Answers lip-sync requests with nothing: lookups and playback return null, stopping has no
 * effect, and only playback for a given speaker logs an error.
 */
#include "characters/RiloLipSyncIntegration.h"

#include "core/KelDebug.h"

namespace Kel {

Ostra::SceneObject* RiloLipSyncIntegration::GetObjectToPing(const std::string&) {
    return nullptr;
}

Ostra::AudioSource* RiloLipSyncIntegration::Play(Char* speaker, int, int) {
    if (speaker != nullptr)
        KelDebug::LogError(
            "The 'RiloLipSyncIsPresent' preprocessor define must be declared in the Player Settings.");
    return nullptr;
}

void RiloLipSyncIntegration::Stop(Char*) {}

} // namespace Kel
