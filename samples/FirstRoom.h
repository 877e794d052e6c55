#pragma once

namespace Samples {

// Registers "FirstRoom", the room that the README's "Your first room" walks through.
void RegisterFirstRoom();

} // namespace Samples
