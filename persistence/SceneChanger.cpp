#include "persistence/SceneChanger.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"

#include "persistence/PlayerData.h"
#include "platform/SceneManager.h"
#include "platform/StringUtil.h"

#include <utility>

namespace Kel {

void SceneChanger::OnInitPersistentEngine() {}
void SceneChanger::DrawStatus() {}

Ostra::Scene SceneChanger::CurrentScene() {
    return Ostra::SceneManager::GetActiveScene();
}

int SceneChanger::CurrentSceneIndex() {
    return CurrentScene().buildIndex();
}

std::string SceneChanger::CurrentSceneName() {
    return CurrentScene().name();
}

std::string SceneChanger::IndexToName(int index) {
    return Ostra::SceneManager::GetSceneNameByBuildIndex(index);
}

int SceneChanger::NameToIndex(const std::string& name) {
    return Ostra::SceneManager::GetBuildIndexByName(name);
}

SubScene* SceneChanger::GetSubScene(int sceneIndex) const {
    for (const auto& subScene : subScenes)
        if (subScene && subScene->scene.buildIndex() == sceneIndex) return subScene.Get();
    return nullptr;
}

SubScene* SceneChanger::GetSubScene(const std::string& sceneName) const {
    for (const auto& subScene : subScenes)
        if (subScene && subScene->scene.name() == sceneName) return subScene.Get();
    return nullptr;
}

std::shared_ptr<Ostra::Texture2D> SceneChanger::GetAndResetTransitionTexture() {
    return std::exchange(textureOnTransition, nullptr);
}

float SceneChanger::GetLoadingProgress() const {
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->useAsyncLoading) return loadingProgress;
    KelDebug::LogWarning("Cannot get the loading progress because asynchronous loading is not enabled in the "
                         "Settings Manager.");
    return 0.0f;
}

bool SceneChanger::SubScenesAreOpen() const {
    for (const auto& subScene : subScenes)
        if (subScene) return true;
    return false;
}

PlayerData& SceneChanger::SavePlayerData(PlayerData& playerData) const {
    std::vector<std::string> indices, names;
    for (const auto& subScene : subScenes) {
        if (!subScene) continue;
        indices.push_back(Ostra::StringUtil::IntToString(subScene->scene.buildIndex()));
        names.push_back(subScene->scene.name());
    }
    playerData.openSubScenes = Ostra::StringUtil::Join(indices, "|");
    playerData.openSubSceneNames = Ostra::StringUtil::Join(names, "|");
    return playerData;
}

bool SceneChanger::ChangeScene(int sceneIndex, bool, bool forceReload, bool) {
    if (sceneIndex < 0 || sceneIndex >= Ostra::SceneManager::sceneCountInBuildSettings()) return false;
    if (!forceReload && CurrentScene().buildIndex() == sceneIndex) return false;
    Ostra::SceneManager::LoadScene(sceneIndex);
    return true;
}

bool SceneChanger::ChangeScene(const std::string& sceneName, bool, bool forceReload, bool) {
    if (sceneName.empty() || Ostra::SceneManager::GetBuildIndexByName(sceneName) < 0) return false;
    if (!forceReload && CurrentScene().name() == sceneName) return false;
    Ostra::SceneManager::LoadScene(sceneName);
    return true;
}

// The previous scene and the reopening of sub-scenes come with the scene changer's own records of
// scene changes; until then there is nothing more of them to save or restore.
void SceneChanger::SaveMainData(MainData&) const {}
void SceneChanger::LoadMainData(const MainData&) {}
void SceneChanger::LoadPlayerData(const PlayerData&, bool) {}

} // namespace Kel
