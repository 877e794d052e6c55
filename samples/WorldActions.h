#pragma once

namespace Kel {
class _Camera;
}

namespace Samples {

// The room's staged scene for the library's world actions: a second camera on the porch, a
// marker by the window, a swinging pendulum, a standing lamp that can be moved and a candle
// template. V plays the scene (putting its props back first), B skips what is left of it; its
// end is reported either way.
void MakeWorldActions(Kel::_Camera* roomCamera);

} // namespace Samples
