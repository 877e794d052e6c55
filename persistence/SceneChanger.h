#pragma once

#include "core/KelEnums.h"
#include "persistence/SubScene.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Vector.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostra {
class Texture2D;
}

namespace Kel {

struct MainData;
class PlayerData;

// One scene of the build, by build index and file name; a scene named but not listed has index -1.
class SceneInfo {
public:
    SceneInfo(int buildIndex, std::string filename) : buildIndex(buildIndex), filename(std::move(filename)) {}

    bool IsCurrentActive() const;
    bool Open(bool forceReload) const;
    bool Open(bool forceReload, Ostra::LoadSceneMode loadSceneMode) const;
    // None when the engine cannot start the load.
    std::shared_ptr<Ostra::AsyncOperation> OpenAsync() const;
    bool Add() const;
    void Close(bool evenIfCurrent) const;

    const std::string& Filename() const { return filename; }
    int BuildIndex() const { return buildIndex; }

    int buildIndex = -1;
    std::string filename;

private:
    // A scene named but not listed is opened by its name.
    int ResolvedIndex() const;
};

// Scene changes, preloads, sub-scenes and the scene being loaded.
class SceneChanger : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.SceneChanger"; }

    void OnEnable() override;
    void OnDisable() override;

    void OnInitPersistentEngine();
    // Its lines in the debug window.
    void DrawStatus();
    // The engine's active scene, its build index and its name.
    static Ostra::Scene CurrentScene();
    static int CurrentSceneIndex();
    static std::string CurrentSceneName();
    // A build index's scene name ("" for none) and a name's build index (-1 for none, with a
    // warning: 0 would be the first scene of the build).
    static std::string IndexToName(int index);
    static int NameToIndex(const std::string& name);
    std::optional<SceneInfo> GetSceneInfo(int sceneIndex) const;
    SceneInfo GetSceneInfo(const std::string& sceneName) const;

    int PreviousSceneIndex() const { return previousGlobalSceneIndex; }
    const std::string& PreviousSceneName() const { return previousGlobalSceneName; }
    int GetPreviousSceneIndex(bool forPlayer) const;
    std::string GetPreviousSceneName(bool forPlayer) const;

    // The open sub-scene with that build index or name, or none.
    SubScene* GetSubScene(int sceneIndex) const;
    SubScene* GetSubScene(const std::string& sceneName) const;
    bool SubScenesAreOpen() const;
    std::vector<SubScene*> SubScenes() const;

    // Opens the scene by build index or name; false when the change is refused (a negative index,
    // an empty name, a change while another scene loads, or the current scene without a forced
    // reload).
    bool ChangeScene(int sceneIndex, bool saveRoomData, bool forceReload, bool doOverlay);
    bool ChangeScene(const std::string& sceneName, bool saveRoomData, bool forceReload, bool doOverlay);
    void ResetCurrentScene();
    void PreloadScene(int nextSceneIndex);
    void PreloadScene(const std::string& nextSceneName);
    // Lets a load held for manual activation go on.
    void ActivateLoadedScene() { completeSceneActivation = true; }
    void PrepareSceneForExit() { PrepareSceneForExit(false, true, false); }
    virtual void PrepareSceneForExit(bool isInstant, bool saveRoomData, bool doOverlay);
    bool IsLoading() const { return isLoading; }

    // The player's offset from the marker, applied once to the next start position.
    void SetRelativePosition(const Ostra::Transform* marker);
    virtual Ostra::Vector3 GetStartPosition(Ostra::Vector3 playerStartPosition);

    // Removes the object at the end of the frame, killing its running list first.
    void ScheduleForDeletion(Ostra::SceneObject* sceneObject);
    // Scheduled and not yet deleted (or already being destroyed).
    bool IsScheduledForDeletion(const Ostra::SceneObject* sceneObject) const;

    bool AddSubScene(int subSceneIndex);
    bool AddSubScene(const std::string& subSceneName);
    bool RemoveScene(int sceneIndex);
    bool RemoveScene(const std::string& sceneName);
    void RegisterSubScene(SubScene* subScene);
    void UnregisterSubScene(SubScene* subScene);

    // The scene changer's share of a save: the previous scene in the main record, the open
    // sub-scenes in a player's record, by build index and by name, each joined by "|".
    void SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);
    PlayerData& SavePlayerData(PlayerData& playerData) const;
    void LoadPlayerData(const PlayerData& playerData, bool loadSubScenes);

    // How far an asynchronous load has come, 0 to 1; 0, with a warning, without asynchronous loading.
    float GetLoadingProgress() const;

    void SetTransitionTexture(std::shared_ptr<Ostra::Texture2D> texture) {
        textureOnTransition = std::move(texture);
    }
    // The texture taken for the coming scene transition (or none); cleared by the call.
    std::shared_ptr<Ostra::Texture2D> GetAndResetTransitionTexture();

    int previousGlobalSceneIndex = -1;
    std::string previousGlobalSceneName;
    Ostra::Vector3 relativePosition;
    std::shared_ptr<Ostra::AsyncOperation> preloadAsync;
    int preloadSceneIndex = -1;
    std::string preloadSceneName;
    bool isLoading = false;
    std::vector<Ostra::Ref<Ostra::SceneObject>> scheduledForDeletion;
    float loadingProgress = 0.0f;
    Ostra::Vector2 simulatedCursorPositionOnExit{-1.0f, -1.0f};
    bool completeSceneActivation = false;
    Ostra::RoutineHandle preloadCoroutine;
    // The last image of the scene being left, shown over the next one until it fades in.
    std::shared_ptr<Ostra::Texture2D> textureOnTransition;
    std::vector<Ostra::Ref<SubScene>> subScenes;

protected:
    virtual void PopulateBuildSceneData();

private:
    bool ByName() const;
    // Releases a held preload that is being scrapped: it may activate, so its load no longer holds
    // the loads asked for after it; the scene it opens is replaced by the one asked for.
    void ReleasePreload();
    void LoadLevel(const SceneInfo& nextScene, bool useLoadingScreen, bool useAsyncLoading, bool forceReload,
                   bool doOverlay);
    std::optional<SceneInfo> LoadingSceneInfo() const;
    void OnActiveSceneChanged(Ostra::Scene oldScene, Ostra::Scene newScene);
    void OnAfterChangeScene();
    void OnInitialiseScene();

    Ostra::Routine LoadLevelRoutine(SceneInfo nextScene, bool forceReload, bool doOverlay);
    Ostra::Routine LoadLevelAsync(SceneInfo nextScene, bool doOverlay);
    Ostra::Routine LoadLoadingScreen(SceneInfo nextScene, std::optional<SceneInfo> loadingScene,
                                     bool loadAsync, bool doOverlay);
    Ostra::Routine AwaitActivation(const SceneInfo& nextScene, Ostra::AsyncOperation& operation,
                                   bool doOverlay);
    Ostra::Routine PreloadLevelAsync(SceneInfo nextScene);
    Ostra::Routine WaitRealtime(float seconds);
    Ostra::Routine DeleteAtEndOfFrame(Ostra::Ref<Ostra::SceneObject> sceneObject);
    Ostra::Routine CloseAtEndOfFrame(SceneInfo scene);
    void PreloadScene(const SceneInfo& sceneInfo);

    std::vector<SceneInfo> buildScenes;
    Ostra::MulticastEvent<void(Ostra::Scene, Ostra::Scene)>::Token activeSceneToken{};
};

} // namespace Kel
