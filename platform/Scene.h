#pragma once

#include <string>
#include <vector>

namespace Ostra {

class SceneObject;

// A value handle to an open (or once open) scene.
class Scene {
public:
    Scene() = default;
    explicit Scene(int h) : sceneHandle(h) {}

    bool IsValid() const;
    const std::string& name() const;
    int buildIndex() const;
    bool isLoaded() const;
    int handle() const { return sceneHandle; }
    int rootCount() const;
    std::vector<SceneObject*> GetRootObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.sceneHandle == b.sceneHandle; }

private:
    int sceneHandle = 0;
};

} // namespace Ostra
