#pragma once

namespace Kel {

// One mouth shape of a line's lip sync.
struct LipSyncShape {
    LipSyncShape() = default;
    LipSyncShape(int shapeFrame, float shapeTime) : frame(shapeFrame), timeIndex(shapeTime) {}
    // The shape at a frame of a lip-sync file, played at fps frames a second times speed.
    LipSyncShape(int shapeFrame, float shapeTime, float speed, float fps);

    // Index into the speech settings' phonemes; 0 is the rest shape.
    int frame = 0;
    // The time on the scaled clock at which the shape starts.
    float timeIndex = 0.0f;
};

} // namespace Kel
