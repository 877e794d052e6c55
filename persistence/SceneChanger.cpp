#include "persistence/SceneChanger.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"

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

void SceneChanger::ChangeScene(int sceneIndex, bool, bool forceReload, bool) {
    if (sceneIndex < 0) return;
    if (!forceReload && CurrentScene().buildIndex() == sceneIndex) return;
    Ostra::SceneManager::LoadScene(sceneIndex);
}

void SceneChanger::ChangeScene(const std::string& sceneName, bool, bool forceReload, bool) {
    if (sceneName.empty()) return;
    if (!forceReload && CurrentScene().name() == sceneName) return;
    Ostra::SceneManager::LoadScene(sceneName);
}

} // namespace Kel
