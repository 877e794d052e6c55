#pragma once

#include "platform/Scene.h"
#include "platform/SceneObject.h"

#include <string>

namespace Kel {

class LocalVariables;
class SceneSettings;

// Scene helpers: scene membership, the sub-scene an object belongs to, folder objects.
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

    static bool CanUseJson() { return true; }
};

} // namespace Kel
