#pragma once

namespace Ostra {
class SceneObject;
}

namespace Kel {

class SceneObjectExtensions {
public:
    // The object lives in the scene of objects kept across scene loads.
    static bool IsPersistent(const Ostra::SceneObject* sceneObject);
};

} // namespace Kel
