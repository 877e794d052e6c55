/*
 * Recognises kept objects by their scene: it has the persistent scene's name, or has no name and a
 * build index of -1.
 */
#include "core/SceneObjectExtensions.h"

#include "platform/SceneManager.h"
#include "platform/SceneObject.h"

namespace Kel {

bool SceneObjectExtensions::IsPersistent(const Ostra::SceneObject* sceneObject) {
    if (sceneObject == nullptr) return false;
    const Ostra::Scene scene = sceneObject->scene();
    if (scene.name() == Ostra::SceneManager::persistentSceneName) return true;
    return scene.name().empty() && scene.buildIndex() == -1;
}

} // namespace Kel
