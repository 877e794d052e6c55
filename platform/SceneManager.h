#pragma once

#include "platform/MulticastEvent.h"
#include "platform/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ostra {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Progress of an asynchronous load or unload.
class AsyncOperation {
public:
    float progress() const { return loadProgress; }
    bool isDone() const { return done; }
    bool allowSceneActivation = true;
    int priority = 0;
    MulticastEvent<void(AsyncOperation&)> completed;

private:
    friend class Engine;
    float loadProgress = 0.0f;
    bool done = false;
};

using SceneBuilder = std::function<void(Scene)>;

// The build list, loads and unloads. Loads asked for during a frame happen at the start of the
// next frame; asynchronous loads reach 0.9 and wait there until activation is allowed.
class SceneManager {
public:
    // Adds a scene to the build list and returns its build index.
    static int AddToBuild(std::string name, SceneBuilder builder);
    static int sceneCountInBuildSettings();
    static std::string GetSceneNameByBuildIndex(int buildIndex);
    static int GetBuildIndexByName(std::string_view name);

    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // An empty scene made at once, not from the build list.
    static Scene CreateScene(std::string name);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    static bool MoveObjectToScene(SceneObject* object, Scene scene);

    // The scene of objects kept across loads.
    static constexpr const char* persistentSceneName = "DontDestroyOnLoad";
    static Scene GetPersistentScene();

    static MulticastEvent<void(Scene, LoadSceneMode)>& sceneLoaded();
    static MulticastEvent<void(Scene)>& sceneUnloaded();
    static MulticastEvent<void(Scene, Scene)>& activeSceneChanged();
};

} // namespace Ostra
