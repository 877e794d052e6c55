#pragma once

#include <string>

namespace Ostra {
class SceneObject;
}

namespace Kel {

// Builds a scene's engine object: the start-up entry and the scene components, in the order the
// framework expects them (what organising a scene in an editor would make).
Ostra::SceneObject* CreateSceneEngine(const std::string& name = "GameEngine");

} // namespace Kel
