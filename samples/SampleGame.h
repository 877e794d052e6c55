#pragma once

namespace Samples {

// Registers the sample game's scenes and resources with the engine; scene 0 is the first.
void RegisterSampleGame();

} // namespace Samples
