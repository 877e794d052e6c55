#pragma once

#include <functional>

namespace Ostra {

// Steps one frame as Engine::RunFrame does, calling `scenesReady` once the frame's scene loads and
// unloads are done and before its physics steps and input, so that what a driver (the runner's
// script) does there meets the frame's scene: on the first frame, the first scene.
void RunFrame(float deltaTime, const std::function<void()>& scenesReady);

} // namespace Ostra
