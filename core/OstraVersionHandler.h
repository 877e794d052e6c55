#pragma once

#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Vector.h"

#include <string>

namespace Kel {

class LocalVariables;
class SceneSettings;

// Engine helpers: scene membership, the sub-scene an object belongs to, folder objects, the
// cursor lock and 2D ray casts.
class OstraVersionHandler {
public:
    static bool ObjectIsInActiveScene(const Ostra::SceneObject* sceneObject, bool persistentIsValid = true);
    // The scene that holds the scene settings.
    static std::string GetCurrentSceneName();
    static int GetSceneIndexFromSceneObject(const Ostra::SceneObject* sceneObject);
    static std::string GetSceneNameFromSceneObject(const Ostra::SceneObject* sceneObject);
    static LocalVariables* GetLocalVariablesOfSceneObject(const Ostra::SceneObject* sceneObject);
    static SceneSettings* GetSceneSettingsOfSceneObject(const Ostra::SceneObject* sceneObject);

    template <class T> static T* GetKickStarterComponent() { return Ostra::FindObjectOfType<T>(); }
    template <class T> static T* GetSceneInstance(Ostra::Scene scene) {
        for (T* candidate : Ostra::FindObjectsOfType<T>())
            if (candidate->sceneObject().scene() == scene) return candidate;
        return nullptr;
    }
    template <class T> static T* GetOwnSceneInstance(const Ostra::SceneObject* sceneObject) {
        return sceneObject != nullptr ? GetSceneInstance<T>(sceneObject->scene()) : nullptr;
    }

    // Parents the object under the first active-scene object named folderName that has "_" in
    // its name and stands at the world origin.
    static bool PutInFolder(Ostra::SceneObject* sceneObject, const std::string& folderName);

    // Whether the system cursor is locked. Locking is refused while a software cursor is drawn
    // and the cursor settings leave the system cursor free.
    static bool CursorLock();
    static void SetCursorLock(bool value);

    // The first hit of a 2D ray, triggers included and depth ignored; an empty hit for none.
    static Ostra::RaycastHit2D Perform2DRaycast(Ostra::Vector2 origin, Ostra::Vector2 direction, float length,
                                                int layerMask);
    static Ostra::RaycastHit2D Perform2DRaycast(Ostra::Vector2 origin, Ostra::Vector2 direction,
                                                float length);

    static bool CanUseJson() { return true; }
};

} // namespace Kel
