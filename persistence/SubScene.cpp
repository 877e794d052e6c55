#include "persistence/SubScene.h"

#include "platform/SceneManager.h"
#include "runtime/MultiSceneChecker.h"

namespace Kel {

void SubScene::Initialise(MultiSceneChecker* multiSceneChecker) {
    if (multiSceneChecker == nullptr) return;
    Ostra::SceneObject& engineObject = multiSceneChecker->sceneObject();
    scene = engineObject.scene();
    // The sub-scene's holder lives in the scene it adopted, so it closes with it.
    Ostra::SceneManager::MoveObjectToScene(&sceneObject(), scene);
    localVariables = engineObject.GetComponent<LocalVariables>();
    sceneSettings = engineObject.GetComponent<SceneSettings>();
}

} // namespace Kel
