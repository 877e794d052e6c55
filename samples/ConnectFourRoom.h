#pragma once

namespace Samples {

// Registers "ConnectFour": a 6 by 7 board of mesh renderers against the computer's random moves,
// its drops and result reported, the result in 3D text over the board, and a list that reads the
// result from global text 26. The inventory bar is off while the board is on.
void RegisterConnectFour();

} // namespace Samples
