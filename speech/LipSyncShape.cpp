#include "speech/LipSyncShape.h"

#include "core/KelDebug.h"
#include "platform/Time.h"

#include <string>

namespace Kel {

LipSyncShape::LipSyncShape(int shapeFrame, float shapeTime, float speed, float fps) : frame(shapeFrame) {
    const float rate = speed * fps;
    if (rate <= 0.0f) {
        // No rate to place the frame by: it is due at once rather than never.
        KelDebug::LogWarning("Lip-sync frame " + std::to_string(shapeFrame) +
                             " has no playback rate (speed " + std::to_string(speed) + ", " +
                             std::to_string(fps) + " frames a second) - it is shown at once.");
        timeIndex = Ostra::Time::time();
        return;
    }
    timeIndex = shapeTime / speed / fps + Ostra::Time::time();
}

} // namespace Kel
