#pragma once

#include "persistence/SubScene.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Texture2D;
}

namespace Kel {

struct MainData;
class PlayerData;

// Scene changes, sub-scenes and the scene being loaded.
class SceneChanger : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.SceneChanger"; }

    void OnInitPersistentEngine();
    // Its lines in the debug window.
    void DrawStatus();
    // The engine's active scene, its build index and its name.
    static Ostra::Scene CurrentScene();
    static int CurrentSceneIndex();
    static std::string CurrentSceneName();
    // A build index's scene name ("" for none) and a name's build index (-1 for none).
    static std::string IndexToName(int index);
    static int NameToIndex(const std::string& name);
    // The open sub-scene with that build index or name, or none.
    SubScene* GetSubScene(int sceneIndex) const;
    SubScene* GetSubScene(const std::string& sceneName) const;
    bool SubScenesAreOpen() const;
    // Opens the scene by build index or name; false when the change is refused (a bad index, an
    // empty name, a scene that is not in the build, or the current scene without a forced reload).
    bool ChangeScene(int sceneIndex, bool saveRoomData, bool forceReload, bool doOverlay);
    bool ChangeScene(const std::string& sceneName, bool saveRoomData, bool forceReload, bool doOverlay);

    // The scene changer's share of a save: the previous scene in the main record, the open
    // sub-scenes in a player's record, by build index and by name, each joined by "|".
    void SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);
    PlayerData& SavePlayerData(PlayerData& playerData) const;
    void LoadPlayerData(const PlayerData& playerData, bool loadSubScenes);

    // How far an asynchronous load has come, 0 to 1; 0, with a warning, without asynchronous loading.
    float GetLoadingProgress() const;

    // The texture taken for the coming scene transition (or none); cleared by the call.
    std::shared_ptr<Ostra::Texture2D> GetAndResetTransitionTexture();

    bool isLoading = false;
    float loadingProgress = 0.0f;
    // The last image of the scene being left, shown over the next one until it fades in.
    std::shared_ptr<Ostra::Texture2D> textureOnTransition;
    std::vector<Ostra::Ref<SubScene>> subScenes;
};

} // namespace Kel
