#pragma once

namespace Samples {

// Registers the ball-rolling kit's "mainMenu" and its level "1": a play button, a level-select
// menu with locks and stars, and a level whose body a steering wheel turns until both balls
// have rolled into the goal.
void RegisterBallLevels();

} // namespace Samples
