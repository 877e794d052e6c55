#include "persistence/SceneChanger.h"

#include "platform/SceneManager.h"

#include <utility>

namespace Kel {

void SceneChanger::OnInitPersistentEngine() {}
void SceneChanger::DrawStatus() {}

Ostra::Scene SceneChanger::CurrentScene() {
    return Ostra::SceneManager::GetActiveScene();
}

std::shared_ptr<Ostra::Texture2D> SceneChanger::GetAndResetTransitionTexture() {
    return std::exchange(textureOnTransition, nullptr);
}

bool SceneChanger::SubScenesAreOpen() const {
    for (const auto& subScene : subScenes)
        if (subScene) return true;
    return false;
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

// The previous scene and the sub-scenes are kept by the scene changer's own records, which come
// with scene changes; until then there is nothing of them to save.
void SceneChanger::SaveMainData(MainData&) const {}
void SceneChanger::LoadMainData(const MainData&) {}
void SceneChanger::SavePlayerData(PlayerData&) const {}
void SceneChanger::LoadPlayerData(const PlayerData&, bool) {}

} // namespace Kel
