#pragma once

namespace Kel {

// One lip-sync frame of a spoken line: the phoneme frame and the game time at which it starts.
struct LipSyncShape {
    // timeIndex counts frames of the lip-sync file, played at fps frames a second times speed.
    LipSyncShape(int frame, float timeIndex, float speed, float fps);

    int frame = 0;
    float timeIndex = 0.0f;
};

} // namespace Kel
