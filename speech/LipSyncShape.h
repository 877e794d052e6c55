#pragma once

namespace Kel {

// One mouth shape of a line's lip sync.
struct LipSyncShape {
    // Index into the speech settings' phonemes; 0 is the rest shape.
    int frame = 0;
    // The time on the scaled clock at which the shape starts.
    float timeIndex = 0.0f;
};

} // namespace Kel
