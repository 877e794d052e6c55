#pragma once

#include "platform/Geometry.h"

namespace Kel {

// The on-screen debug window: the game state, the player, the conversation and the running
// lists, drawn at the end of every drawing pass when the settings show it in builds.
class StatusBox {
public:
    static void DrawDebugWindow();
    // The window's contents.
    static void StatusWindow(int windowID);

    // Where the window stands; the player can drag it.
    static Ostra::Rect debugWindowRect();
    static void ResetStatics();
};

} // namespace Kel
