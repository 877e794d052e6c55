/*
 * Answers which scene an object belongs to and wraps the cursor lock and 2D ray casts. The lookups
 * for local variables and scene settings first try the active scene, where KickStarter holds the
 * instance, and then search the scene changer's sub-scenes for one with the same scene. Null
 * objects are accepted throughout and give false, null, -1 or an empty name. Both ray casts build
 * a filter and share FirstHit.
 */
#include "core/OstraVersionHandler.h"

#include "core/KickStarter.h"
#include "core/SceneObjectExtensions.h"
#include "core/SceneSettings.h"
#include "gamedata/LocalVariables.h"
#include "interaction/CursorManager.h"
#include "persistence/SceneChanger.h"
#include "persistence/SubScene.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"

#include <array>

namespace Kel {

namespace {

Ostra::RaycastHit2D FirstHit(Ostra::Vector2 origin, Ostra::Vector2 direction, float length,
                             const Ostra::ContactFilter2D& filter) {
    std::array<Ostra::RaycastHit2D, 1> hits;
    // The one-element buffer limits the cast to a single result. The returned count is not read,
    // so a miss shows as the hit the array was created with.
    Ostra::Physics2D::Raycast(origin, direction, filter, hits, length);
    return hits[0];
}

} // namespace

bool OstraVersionHandler::ObjectIsInActiveScene(const Ostra::SceneObject* sceneObject,
                                                bool persistentIsValid) {
    if (sceneObject == nullptr) return false;
    if (sceneObject->scene() == Ostra::SceneManager::GetActiveScene()) return true;
    // Persistent objects sit in a scene of their own, so they fail the test above and pass here if
    // the caller allows them.
    return persistentIsValid && SceneObjectExtensions::IsPersistent(sceneObject);
}

std::string OstraVersionHandler::GetCurrentSceneName() {
    SceneSettings* settings = KickStarter::sceneSettings();
    return settings != nullptr ? settings->sceneObject().scene().name() : "";
}

int OstraVersionHandler::GetSceneIndexFromSceneObject(const Ostra::SceneObject* sceneObject) {
    return sceneObject != nullptr ? sceneObject->scene().buildIndex() : -1;
}

std::string OstraVersionHandler::GetSceneNameFromSceneObject(const Ostra::SceneObject* sceneObject) {
    return sceneObject != nullptr ? sceneObject->scene().name() : "";
}

// Persistent objects count as active here, so they get the main scene's variables and never reach
// the sub-scene search. Null means that no scene changer or matching sub-scene was found, or that
// the matching one has no variables.
LocalVariables* OstraVersionHandler::GetLocalVariablesOfSceneObject(const Ostra::SceneObject* sceneObject) {
    if (sceneObject == nullptr) return nullptr;
    if (ObjectIsInActiveScene(sceneObject, true)) return KickStarter::localVariables();
    SceneChanger* changer = KickStarter::sceneChanger();
    if (changer == nullptr) return nullptr;
    for (const auto& subScene : changer->subScenes)
        if (subScene && subScene->sceneObject().scene() == sceneObject->scene())
            return subScene->localVariables.Get();
    return nullptr;
}

SceneSettings* OstraVersionHandler::GetSceneSettingsOfSceneObject(const Ostra::SceneObject* sceneObject) {
    if (sceneObject == nullptr) return nullptr;
    if (ObjectIsInActiveScene(sceneObject, true)) return KickStarter::sceneSettings();
    SceneChanger* changer = KickStarter::sceneChanger();
    if (changer == nullptr) return nullptr;
    // Empty entries are skipped, and the first sub-scene in the same scene decides the result,
    // even if its settings reference is null.
    for (const auto& subScene : changer->subScenes)
        if (subScene && subScene->sceneObject().scene() == sceneObject->scene())
            return subScene->sceneSettings.Get();
    return nullptr;
}

bool OstraVersionHandler::PutInFolder(Ostra::SceneObject* sceneObject, const std::string& folderName) {
    if (sceneObject == nullptr || folderName.empty()) return false;
    const Ostra::Scene active = Ostra::SceneManager::GetActiveScene();
    for (Ostra::Transform* transform : Ostra::FindObjectsOfType<Ostra::Transform>(true)) {
        Ostra::SceneObject& folder = transform->sceneObject();
        // The object itself is skipped so that it is not parented to itself. As the names must be
        // equal, the "_" test really applies to folderName: "_Props" can match, while "Props"
        // gives false after the whole walk.
        if (&folder == sceneObject || folder.name() != folderName ||
            folder.name().find('_') == std::string::npos || transform->position() != Ostra::Vector3::zero() ||
            !(folder.scene() == active))
            continue;
        sceneObject->transform().SetParent(transform);
        return true;
    }
    return false;
}

bool OstraVersionHandler::CursorLock() {
    return Ostra::Cursor::lockState() == Ostra::CursorLockMode::Locked;
}

void OstraVersionHandler::SetCursorLock(bool value) {
    // Unlocking is not subject to the software cursor rule below.
    if (!value) {
        Ostra::Cursor::SetLockState(Ostra::CursorLockMode::None);
        return;
    }
    const auto cursors = KickStarter::cursorManager();
    // A refused lock leaves the current state as it is, so a cursor that is already locked stays
    // locked. Without a cursor manager the lock goes ahead.
    if (cursors && cursors->cursorRendering == CursorRendering::Software && !cursors->lockSystemCursor)
        return;
    Ostra::Cursor::SetLockState(Ostra::CursorLockMode::Locked);
}

Ostra::RaycastHit2D OstraVersionHandler::Perform2DRaycast(Ostra::Vector2 origin, Ostra::Vector2 direction,
                                                          float length, int layerMask) {
    Ostra::ContactFilter2D filter;
    filter.useTriggers = true;
    filter.useDepth = false;
    filter.SetLayerMask(Ostra::LayerMask{layerMask});
    return FirstHit(origin, direction, length, filter);
}

Ostra::RaycastHit2D OstraVersionHandler::Perform2DRaycast(Ostra::Vector2 origin, Ostra::Vector2 direction,
                                                          float length) {
    // No layer mask is set, so the filter's default decides which layers are hit.
    Ostra::ContactFilter2D filter;
    filter.useTriggers = true;
    filter.useDepth = false;
    return FirstHit(origin, direction, length, filter);
}

} // namespace Kel
