#pragma once

namespace Samples {

// Registers "ConnectFour": a 6 by 7 board against the computer's random moves, its drops and
// result reported, and a list that reads the result from global text 26.
void RegisterConnectFour();

} // namespace Samples
