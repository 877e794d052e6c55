#pragma once

namespace Ostra {
class SceneObject;
} // namespace Ostra

namespace Samples {

// Gives the scene of the engine object a sorting map with no bands, which the characters' sprites
// follow: it leaves their drawing order and size as they are.
void AddSortingMap(Ostra::SceneObject& engine);

} // namespace Samples
