#pragma once

namespace Samples {

// Registers the ball-rolling kit's "mainMenu" and its level "1": a play button, a level-select
// menu with locks and stars, and a level whose tray a steering wheel turns until both balls
// have rolled into the goal, then a dialog that counts the score and lights the stars. The
// inventory bar is off in both.
void RegisterBallLevels();

} // namespace Samples
