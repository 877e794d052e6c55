/*
 * Moves the game from one scene to another, and opens, lists and closes the sub-scenes beside the
 * active one. ChangeScene checks the request, drops a preload of another scene, prepares the
 * current scene for leaving and calls LoadLevel, which starts a coroutine: through a loading
 * screen, direct or asynchronous. While isLoading is set, further changes are refused; it is
 * cleared when a scene becomes active or opening fails. A preload is an asynchronous load held
 * back until a change to its scene lets it activate. Scenes are matched by name or by build index,
 * as the settings say, so many methods come in pairs.
 */
#include "persistence/SceneChanger.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInput.h"
#include "menus/PlayerMenus.h"
#include "persistence/LevelStorage.h"
#include "persistence/MainData.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "platform/Debug.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/MultiSceneChecker.h"
#include "runtime/StateHandler.h"
#include "speech/Dialog.h"
#include "speech/Sound.h"

#include <algorithm>
#include <utility>

namespace Kel {

namespace {

// Without a settings manager, scenes go by build index.
bool ScenesByName() {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
}

} // namespace

// SceneInfo

bool SceneInfo::IsCurrentActive() const {
    // Name and index are alternatives here, not a double check: by name, a SceneInfo with index -1
    // can still match the active scene.
    if (ScenesByName()) return filename == SceneChanger::CurrentSceneName();
    return buildIndex == SceneChanger::CurrentSceneIndex();
}

bool SceneInfo::Open(bool forceReload) const {
    return Open(forceReload, Ostra::LoadSceneMode::Single);
}

// True means that a load has been requested, false that nothing was started. The loading routines
// rely on false to clear isLoading.
bool SceneInfo::Open(bool forceReload, Ostra::LoadSceneMode loadSceneMode) const {
    const auto settings = KickStarter::settingsManager();
    const bool reloadWhenLoading = settings && settings->reloadSceneWhenLoading;
    // Opening the active scene counts as nothing to do, unless the caller or the settings ask for
    // a reload.
    if (!reloadWhenLoading && !forceReload && IsCurrentActive()) return false;
    const int index = ResolvedIndex();
    // Catches a name that could not be resolved, which gives a negative index, as well as an index
    // past the end: with 5 scenes in the build, 0 to 4 pass and 5 is refused.
    if (index < 0 || index >= Ostra::SceneManager::sceneCountInBuildSettings()) {
        Ostra::Debug::LogWarning("Error when opening scene " + std::to_string(buildIndex) +
                                 ": the scene is not in the build.");
        return false;
    }
    Ostra::SceneManager::LoadScene(index, loadSceneMode);
    return true;
}

// Unlike Open, this does not ask whether the scene is already active. Null means that no load was
// started; otherwise the caller decides through allowSceneActivation when the scene may take over.
std::shared_ptr<Ostra::AsyncOperation> SceneInfo::OpenAsync() const {
    const int index = ResolvedIndex();
    if (index < 0 || index >= Ostra::SceneManager::sceneCountInBuildSettings()) return nullptr;
    return Ostra::SceneManager::LoadSceneAsync(index);
}

int SceneInfo::ResolvedIndex() const {
    // A negative index falls back to the name even when scenes go by index, so the SceneInfo(-1,
    // name) made by GetSceneInfo can be opened in either mode.
    if (ScenesByName() || buildIndex < 0) return Ostra::SceneManager::GetBuildIndexByName(filename);
    return buildIndex;
}

bool SceneInfo::Add() const {
    return Open(false, Ostra::LoadSceneMode::Additive);
}

void SceneInfo::Close(bool evenIfCurrent) const {
    // LoadPlayerData passes false, so a scene that is now the active one stays open.
    // CloseAtEndOfFrame passes true, because RemoveScene may be closing the active scene itself.
    if (!evenIfCurrent && IsCurrentActive()) return;
    // The same choice as in ResolvedIndex, so a SceneInfo that has just a name still finds its
    // scene.
    if (ScenesByName() || buildIndex < 0)
        Ostra::SceneManager::UnloadSceneAsync(filename);
    else
        Ostra::SceneManager::UnloadSceneAsync(Ostra::SceneManager::GetSceneByBuildIndex(buildIndex));
}

// SceneChanger

void SceneChanger::OnEnable() {
    // The handlers capture this, so they must be gone before the object is. Passing this as the
    // owner lets OnDisable remove them.
    EventManager::OnAfterChangeScene.Add([this](LoadingGame) { OnAfterChangeScene(); }, this);
    EventManager::OnInitialiseScene.Add([this] { OnInitialiseScene(); }, this);
    // This event is not registered under an owner; the token is what OnDisable needs to remove the
    // handler.
    activeSceneToken = Ostra::SceneManager::activeSceneChanged().Add(
        [this](Ostra::Scene oldScene, Ostra::Scene newScene) { OnActiveSceneChanged(oldScene, newScene); });
}

void SceneChanger::OnDisable() {
    EventManager::OnAfterChangeScene.RemoveOwner(this);
    EventManager::OnInitialiseScene.RemoveOwner(this);
    Ostra::SceneManager::activeSceneChanged().Remove(activeSceneToken);
}

void SceneChanger::OnInitPersistentEngine() {
    // -1 and the empty name both mean "no scene", one for each way of referring to scenes.
    preloadSceneIndex = -1;
    previousGlobalSceneIndex = -1;
    preloadSceneName.clear();
    previousGlobalSceneName.clear();
    PopulateBuildSceneData();
}

void SceneChanger::PopulateBuildSceneData() {
    buildScenes.clear();
    const int count = Ostra::SceneManager::sceneCountInBuildSettings();
    for (int i = 0; i < count; ++i) {
        const std::string name = Ostra::SceneManager::GetSceneNameByBuildIndex(i);
        // Scenes without a name are left out, so a position in buildScenes need not equal the
        // build index. With names "A", "" and "C" the list holds indices 0 and 2, which is why
        // GetSceneInfo searches by buildIndex instead of subscripting.
        if (!name.empty()) buildScenes.emplace_back(i, name);
    }
    // With nothing in the build, a nameless scene 0 is listed, so GetSceneInfo(0) still gives a
    // result.
    if (count == 0) buildScenes.emplace_back(0, "");
}

void SceneChanger::DrawStatus() {
    if (!SubScenesAreOpen()) return;
    std::vector<std::string> names;
    for (SubScene* subScene : SubScenes())
        names.push_back(subScene->SceneName());
    KelDebug::Log("Active scene: " + CurrentSceneName());
    KelDebug::Log("Sub-scenes: " + Ostra::StringUtil::Join(names, ", "));
}

Ostra::Scene SceneChanger::CurrentScene() {
    return Ostra::SceneManager::GetActiveScene();
}

int SceneChanger::CurrentSceneIndex() {
    return CurrentScene().buildIndex();
}

std::string SceneChanger::CurrentSceneName() {
    return CurrentScene().name();
}

// An index without a scene gives an empty string after a warning.
std::string SceneChanger::IndexToName(int index) {
    const std::string name = Ostra::SceneManager::GetSceneNameByBuildIndex(index);
    if (name.empty())
        KelDebug::LogWarning("The scene with build index " + std::to_string(index) +
                             " was not found in the Build settings.");
    return name;
}

int SceneChanger::NameToIndex(const std::string& name) {
    // Tokens are replaced before the lookup, so the warning below shows the name that was really
    // searched for.
    const std::string converted = KelGame::ConvertTokens(name);
    const int index = Ostra::SceneManager::GetBuildIndexByName(converted);
    if (index >= 0) return index;
    const auto settings = KickStarter::settingsManager();
    // When scenes are loaded by address and referred to by name, a name may rightly be absent from
    // the build list, so -1 is returned without a warning.
    if (!(settings && settings->loadScenesByAddress && ScenesByName()))
        KelDebug::LogWarning("The scene named '" + converted + "' was not found in the Build settings.");
    return -1;
}

// Searches the list made at start-up first and then asks the scene manager, so it also works
// before PopulateBuildSceneData has run. No value means that neither knows the index.
std::optional<SceneInfo> SceneChanger::GetSceneInfo(int sceneIndex) const {
    for (const SceneInfo& info : buildScenes)
        if (info.buildIndex == sceneIndex) return info;
    const std::string name = Ostra::SceneManager::GetSceneNameByBuildIndex(sceneIndex);
    if (!name.empty()) return SceneInfo(sceneIndex, name);
    KelDebug::LogWarning("The scene with build index " + std::to_string(sceneIndex) +
                         " was not found in the Build settings.");
    return std::nullopt;
}

SceneInfo SceneChanger::GetSceneInfo(const std::string& sceneName) const {
    // No lookup takes place here, so an unknown name is not noticed until the scene is opened. The
    // index -1 makes ResolvedIndex and Close go by the name.
    return SceneInfo(-1, sceneName);
}

// The previous scene is kept twice: for the game as a whole, set by LoadLevel, and in the record
// of the current player. Asking for the player's gives -1 when there is no save system or no
// record.
int SceneChanger::GetPreviousSceneIndex(bool forPlayer) const {
    if (!forPlayer) return previousGlobalSceneIndex;
    SaveSystem* saves = KickStarter::saveSystem();
    PlayerData* record = saves != nullptr ? saves->GetPlayerData(saves->CurrentPlayerID()) : nullptr;
    return record != nullptr ? record->previousScene : -1;
}

std::string SceneChanger::GetPreviousSceneName(bool forPlayer) const {
    if (!forPlayer) return previousGlobalSceneName;
    SaveSystem* saves = KickStarter::saveSystem();
    PlayerData* record = saves != nullptr ? saves->GetPlayerData(saves->CurrentPlayerID()) : nullptr;
    return record != nullptr ? record->previousSceneName : "";
}

// References in the list can be empty, so each is tested before its scene is compared.
SubScene* SceneChanger::GetSubScene(int sceneIndex) const {
    for (const auto& subScene : subScenes)
        if (subScene && subScene->SceneIndex() == sceneIndex) return subScene.Get();
    return nullptr;
}

SubScene* SceneChanger::GetSubScene(const std::string& sceneName) const {
    for (const auto& subScene : subScenes)
        if (subScene && subScene->SceneName() == sceneName) return subScene.Get();
    return nullptr;
}

bool SceneChanger::SubScenesAreOpen() const {
    // Goes through SubScenes() because subScenes itself may hold nothing but empty references and
    // still not be empty.
    return !SubScenes().empty();
}

std::vector<SubScene*> SceneChanger::SubScenes() const {
    std::vector<SubScene*> result;
    for (const auto& subScene : subScenes)
        if (subScene) result.push_back(subScene.Get());
    return result;
}

bool SceneChanger::ByName() const {
    return ScenesByName();
}

std::shared_ptr<Ostra::Texture2D> SceneChanger::GetAndResetTransitionTexture() {
    // The caller takes over the texture and null is left behind, so a second call gets null until
    // another texture is set.
    return std::exchange(textureOnTransition, nullptr);
}

float SceneChanger::GetLoadingProgress() const {
    const auto settings = KickStarter::settingsManager();
    // With asynchronous loading off, the result is 0 whatever loadingProgress holds.
    if (settings && settings->useAsyncLoading) return loadingProgress;
    KelDebug::LogWarning("Cannot get the loading progress because asynchronous loading is not enabled in the "
                         "Settings Manager.");
    return 0.0f;
}

// Changing scene

void SceneChanger::ReleasePreload() {
    // Permission comes first, since the operation can no longer be reached through this member
    // once it is reset. Callers clear preloadSceneIndex and preloadSceneName themselves.
    if (preloadAsync) preloadAsync->allowSceneActivation = true;
    preloadAsync = nullptr;
}

// True means that a change has begun, not that it is complete: the load goes on in a coroutine and
// can still fail there. The refusals all come before PrepareSceneForExit, so after false the
// current scene has not been wound down.
bool SceneChanger::ChangeScene(int sceneIndex, bool saveRoomData, bool forceReload, bool doOverlay) {
    if (sceneIndex < 0) return false;
    if (isLoading) {
        KelDebug::LogWarning("Cannot switch scene while another scene-loading operation is underway.");
        return false;
    }
    if (!forceReload && sceneIndex == CurrentSceneIndex()) return false;
    const std::optional<SceneInfo> nextScene = GetSceneInfo(sceneIndex);
    if (!nextScene) return false;
    // With scene 4 preloaded, a change to 4 leaves the preload for LoadLevelAsync to use, while a
    // change to 6 releases it and sets the index back to -1.
    if (preloadSceneIndex >= 0 && preloadSceneIndex != sceneIndex) {
        KelDebug::LogWarning("Opening scene " + std::to_string(sceneIndex) + ", but have preloaded scene " +
                             std::to_string(preloadSceneIndex) + ".  Preloaded data will be scrapped.");
        ReleasePreload();
        preloadSceneIndex = -1;
    }
    const auto settings = KickStarter::settingsManager();
    const bool async = settings && settings->useAsyncLoading;
    PrepareSceneForExit(!async, saveRoomData, doOverlay);
    // Listeners are called after the room's data has been stored, if that was asked for, but
    // before LoadLevel records the scene being left as the previous one.
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnBeforeChangeScene(nextScene->filename);
    LoadLevel(*nextScene, settings && settings->useLoadingScreen, async, forceReload, doOverlay);
    return true;
}

// Takes the same steps as the overload for an index. It has to consult the build list itself,
// because GetSceneInfo with a name does not fail.
bool SceneChanger::ChangeScene(const std::string& sceneName, bool saveRoomData, bool forceReload,
                               bool doOverlay) {
    if (sceneName.empty()) return false;
    if (isLoading) {
        KelDebug::LogWarning("Cannot switch scene while another scene-loading operation is underway.");
        return false;
    }
    if (!forceReload && sceneName == CurrentSceneName()) return false;
    // A scene that cannot be opened is refused before the current one is prepared for leaving.
    if (Ostra::SceneManager::GetBuildIndexByName(sceneName) < 0) {
        KelDebug::LogWarning("The scene named '" + sceneName + "' was not found in the Build settings.");
        return false;
    }
    if (!preloadSceneName.empty() && preloadSceneName != sceneName) {
        KelDebug::LogWarning("Opening scene " + sceneName + ", but have preloaded scene " + preloadSceneName +
                             ".  Preloaded data will be scrapped.");
        ReleasePreload();
        preloadSceneName.clear();
    }
    const auto settings = KickStarter::settingsManager();
    const bool async = settings && settings->useAsyncLoading;
    PrepareSceneForExit(!async, saveRoomData, doOverlay);
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnBeforeChangeScene(sceneName);
    const int index = Ostra::SceneManager::GetBuildIndexByName(sceneName);
    // The SceneInfo carries both index and name, so the routines can compare and open it in either
    // mode.
    LoadLevel(SceneInfo(index, sceneName), settings && settings->useLoadingScreen, async, forceReload,
              doOverlay);
    return true;
}

void SceneChanger::ResetCurrentScene() {
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->SetNull();
        inventory->RemoveRecipes();
    }
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->blackOutWhenInitialising)
        if (MainCamera* camera = KickStarter::mainCamera()) camera->ForceOverlayForFrames(6);
    if (Player* player = KickStarter::player()) Ostra::DestroyImmediate(&player->sceneObject());
    // The stored data has to go before the reload, and saveRoomData is false below; otherwise
    // PrepareSceneForExit would store the old state again.
    if (LevelStorage* storage = KickStarter::levelStorage()) storage->ClearCurrentLevelData();
    // The target is the active scene, which ChangeScene refuses unless forceReload is true.
    if (ByName())
        ChangeScene(CurrentSceneName(), false, true, false);
    else
        ChangeScene(CurrentSceneIndex(), false, true, false);
}

void SceneChanger::PrepareSceneForExit(bool isInstant, bool saveRoomData, bool doOverlay) {
    // Instant means that the load is not asynchronous. In an asynchronous change the old scene
    // stays on screen while the next one loads, so the view is not faded and the player is not
    // stopped.
    if (isInstant) {
        // With an overlay, LoadLevelRoutine still has to take a screenshot of this view, which a
        // fade would spoil.
        if (!doOverlay)
            if (MainCamera* camera = KickStarter::mainCamera())
                camera->FadeOut(0.0f, true, CameraFadePauseBehaviour::Cancel);
        if (Player* player = KickStarter::player()) {
            player->EndPath();
            player->Halt();
        }
    }
    if (Dialog* dialog = KickStarter::dialog()) dialog->KillDialog(true, true);
    // Surviving sounds live in the persistent scene, so every sound is asked, not only the room's.
    for (Sound* sound : Ostra::FindObjectsOfType<Sound>())
        sound->TryDestroy();
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->ClearParents();
    if (saveRoomData) {
        if (LevelStorage* storage = KickStarter::levelStorage()) storage->StoreAllOpenLevelData();
        if (SaveSystem* saves = KickStarter::saveSystem()) {
            saves->SaveNonPlayerData(true);
            saves->SaveCurrentPlayerData();
        }
    }
    // Has to follow the saving above: SavePlayerData builds its lists from subScenes and would
    // write empty ones from here on.
    subScenes.clear();
    if (PlayerInput* input = KickStarter::playerInput())
        simulatedCursorPositionOnExit = input->GetMousePosition();
}

// No value means that there is no loading scene to show, and LoadLoadingScreen then goes straight
// on to the next scene. Whether the loading scene is given by name or index is a setting of its
// own, apart from the one behind ScenesByName.
std::optional<SceneInfo> SceneChanger::LoadingSceneInfo() const {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return std::nullopt;
    if (settings->loadingSceneIs == ChooseSceneBy::Name) {
        if (settings->loadingSceneName.empty()) return std::nullopt;
        return SceneInfo(Ostra::SceneManager::GetBuildIndexByName(settings->loadingSceneName),
                         settings->loadingSceneName);
    }
    return GetSceneInfo(settings->loadingScene);
}

void SceneChanger::LoadLevel(const SceneInfo& nextScene, bool useLoadingScreen, bool useAsyncLoading,
                             bool forceReload, bool doOverlay) {
    // Must be recorded before any routine opens a scene, as the current scene would by then be the
    // loading scene or the next one.
    previousGlobalSceneIndex = CurrentSceneIndex();
    previousGlobalSceneName = CurrentSceneName();
    if (useLoadingScreen) {
        // The loading screen route does not use a preload, so one that exists is released and
        // forgotten, even if it is for the very scene being opened.
        if (preloadSceneIndex >= 0 || !preloadSceneName.empty()) {
            KelDebug::LogWarning(
                "Cannot use preloaded scene " +
                (preloadSceneIndex >= 0 ? std::to_string(preloadSceneIndex) : preloadSceneName) +
                " because the loading scene overrides it - discarding preloaded data.");
        }
        // Forgetting a held preload without releasing it would hold every later asynchronous load.
        ReleasePreload();
        preloadSceneIndex = -1;
        preloadSceneName.clear();
        isLoading = true;
        loadingProgress = 0.0f;
        StartRoutine(LoadLoadingScreen(nextScene, LoadingSceneInfo(), useAsyncLoading, doOverlay));
    } else if (!useAsyncLoading || forceReload) {
        // A forced reload takes the direct route even when asynchronous loading is on.
        StartRoutine(LoadLevelRoutine(nextScene, forceReload, doOverlay));
    } else {
        StartRoutine(LoadLevelAsync(nextScene, doOverlay));
    }
}

// The SceneInfo is taken by value because the coroutine goes on after LoadLevel has returned, when
// a reference to the caller's object would dangle.
Ostra::Routine SceneChanger::LoadLevelRoutine(SceneInfo nextScene, bool forceReload, bool doOverlay) {
    isLoading = true;
    // The frame has to be complete before the screenshot can show it.
    co_await Ostra::WaitForEndOfFrame{};
    if (doOverlay)
        if (MainCamera* camera = KickStarter::mainCamera()) camera->TakeOverlayScreenshot();
    // After a successful request isLoading stays set until the scene events clear it. A refused
    // one brings no such event, and without this reset ChangeScene would turn down further
    // requests.
    if (!nextScene.Open(forceReload)) isLoading = false;
}

// References are fine here, unlike in the routines started by LoadLevel: the calling coroutine
// waits in co_await and its frame keeps both objects alive.
Ostra::Routine SceneChanger::AwaitActivation(const SceneInfo& nextScene, Ostra::AsyncOperation& operation,
                                             bool doOverlay) {
    // A load that has reached 0.9 counts as ready to activate. So 0.45 is passed on as it is,
    // while from 0.9 on the reported progress becomes 1.
    while (operation.progress() < 0.9f) {
        loadingProgress = operation.progress();
        co_await Ostra::NextFrame{};
    }
    loadingProgress = 1.0f;
    if (doOverlay) {
        co_await Ostra::WaitForEndOfFrame{};
        if (MainCamera* camera = KickStarter::mainCamera()) camera->TakeOverlayScreenshot();
    }
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->manualSceneActivation) {
        if (EventManager* events = KickStarter::eventManager()) {
            // Reset before the event is sent, so that a leftover true does not end the wait, and a
            // listener that sets the flag while handling the event is not overruled.
            completeSceneActivation = false;
            events->Call_OnAwaitSceneActivation(nextScene.filename);
        }
        // There is no time limit: the scene stays held back until something outside this routine
        // sets the flag.
        while (!completeSceneActivation)
            co_await Ostra::NextFrame{};
        completeSceneActivation = false;
    }
}

Ostra::Routine SceneChanger::LoadLevelAsync(SceneInfo nextScene, bool doOverlay) {
    isLoading = true;
    loadingProgress = 0.0f;
    // The preload is used just when it is for this very scene. Otherwise the scene is loaded from
    // the beginning further down.
    const bool preloaded = preloadAsync && (ByName() ? nextScene.filename == preloadSceneName
                                                     : nextScene.buildIndex == preloadSceneIndex);
    if (preloaded) {
        // A copy of its own keeps the operation alive, since OnAfterChangeScene can reset
        // preloadAsync while this loop is still waiting.
        const std::shared_ptr<Ostra::AsyncOperation> operation = preloadAsync;
        // PreloadLevelAsync left the load held back; this permission lets it finish instead of
        // loading the scene a second time.
        operation->allowSceneActivation = true;
        while (!operation->isDone()) {
            loadingProgress = operation->progress();
            co_await Ostra::NextFrame{};
        }
        loadingProgress = 1.0f;
        co_return;
    }
    const std::shared_ptr<Ostra::AsyncOperation> operation = nextScene.OpenAsync();
    if (!operation) {
        // With no operation there will be no change of scene to clear the flag.
        isLoading = false;
        co_return;
    }
    // Held back so that the new scene cannot take over before the screenshot has been taken and
    // any manual go-ahead given.
    operation->allowSceneActivation = false;
    co_await AwaitActivation(nextScene, *operation, doOverlay);
    co_await Ostra::WaitForEndOfFrame{};
    operation->allowSceneActivation = true;
}

// Looks at the real-time clock once a frame and so may run over by part of a frame. Started at
// 10.0 with 0.5 seconds, it ends on the first frame where the clock reads 10.5 or more.
Ostra::Routine SceneChanger::WaitRealtime(float seconds) {
    const float until = Ostra::Time::realtimeSinceStartup() + seconds;
    while (Ostra::Time::realtimeSinceStartup() < until)
        co_await Ostra::NextFrame{};
}

Ostra::Routine SceneChanger::LoadLoadingScreen(SceneInfo nextScene, std::optional<SceneInfo> loadingScene,
                                               bool loadAsync, bool doOverlay) {
    if (loadingScene) {
        loadingScene->Open(false);
        // Gives the loading scene a frame to open before the player is looked up and moved.
        co_await Ostra::NextFrame{};
        if (Player* player = KickStarter::player())
            player->Teleport(player->transform().position() - Ostra::Vector3(0.0f, 10000.0f, 0.0f));
    }
    if (!loadAsync) {
        if (!nextScene.Open(false)) isLoading = false;
        co_return;
    }
    const auto settings = KickStarter::settingsManager();
    const float delay = settings ? settings->loadingDelay : 0.0f;
    // The delay applies twice, here before loading starts and again before activation. A
    // loadingDelay of 1.5 therefore adds at least 3 seconds to the time the load itself takes.
    if (delay > 0.0f) co_await WaitRealtime(delay);
    const std::shared_ptr<Ostra::AsyncOperation> operation = nextScene.OpenAsync();
    if (!operation) {
        isLoading = false;
        co_return;
    }
    operation->allowSceneActivation = false;
    co_await AwaitActivation(nextScene, *operation, doOverlay);
    if (delay > 0.0f) co_await WaitRealtime(delay);
    operation->allowSceneActivation = true;
}

// Preloading

void SceneChanger::PreloadScene(int nextSceneIndex) {
    if (nextSceneIndex < 0) return;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->loadScenesByAddress && ByName()) {
        KelDebug::LogWarning("Cannot preload scenes while scenes are loaded by address.");
        return;
    }
    // The index is set when PreloadLevelAsync begins its load, so this catches a preload still in
    // progress as well as a finished one.
    if (nextSceneIndex == preloadSceneIndex) {
        KelDebug::Log("Skipping preload of scene '" + std::to_string(nextSceneIndex) +
                      "' - already preloaded.");
        return;
    }
    // For an unknown index GetSceneInfo has already warned, and no preload is started.
    if (const std::optional<SceneInfo> info = GetSceneInfo(nextSceneIndex)) PreloadScene(*info);
}

void SceneChanger::PreloadScene(const std::string& nextSceneName) {
    if (nextSceneName.empty()) return;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->loadScenesByAddress && ByName()) {
        KelDebug::LogWarning("Cannot preload scenes while scenes are loaded by address.");
        return;
    }
    if (nextSceneName == preloadSceneName) {
        KelDebug::Log("Skipping preload of scene '" + nextSceneName + "' - already preloaded.");
        return;
    }
    PreloadScene(SceneInfo(Ostra::SceneManager::GetBuildIndexByName(nextSceneName), nextSceneName));
}

void SceneChanger::PreloadScene(const SceneInfo& sceneInfo) {
    // A newer request stops the routine of the older one, so there is a single preloadCoroutine to
    // keep track of.
    if (preloadCoroutine) StopRoutine(preloadCoroutine);
    preloadCoroutine = StartRoutine(PreloadLevelAsync(sceneInfo));
}

Ostra::Routine SceneChanger::PreloadLevelAsync(SceneInfo nextScene) {
    // A scene change in progress goes first, so a preload requested during it begins after
    // isLoading has been cleared.
    while (isLoading)
        co_await Ostra::NextFrame{};
    loadingProgress = 0.0f;
    preloadSceneIndex = nextScene.buildIndex;
    preloadSceneName = nextScene.filename;
    preloadAsync = nextScene.OpenAsync();
    if (preloadAsync) {
        // Keeps the loaded scene from taking over until LoadLevelAsync uses it or ReleasePreload
        // lets it go.
        preloadAsync->allowSceneActivation = false;
        const std::shared_ptr<Ostra::AsyncOperation> operation = preloadAsync;
        // Activation can be allowed while this loop is running, so a finished operation ends it
        // too. The local copy keeps the operation alive if ReleasePreload resets the member
        // meanwhile.
        while (!operation->isDone() && operation->progress() < 0.9f) {
            loadingProgress = operation->progress();
            co_await Ostra::NextFrame{};
        }
    }
    loadingProgress = 1.0f;
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnCompleteScenePreload(nextScene.filename);
    // The empty handle tells OnAfterChangeScene that no preload is under way.
    preloadCoroutine = {};
}

// When a scene has become active

void SceneChanger::OnActiveSceneChanged(Ostra::Scene oldScene, Ostra::Scene newScene) {
    loadingProgress = 0.0f;
    isLoading = false;
    // If the new active scene was open as a sub-scene, its SubScene is told that it is now the
    // main one. The loop runs over the separate list that SubScenes() returns, so MakeMain may
    // alter subScenes without disturbing it.
    for (SubScene* subScene : SubScenes())
        if (subScene->sceneObject().scene() == newScene) {
            subScene->MakeMain();
            break;
        }
    // The rest turns the old scene into a sub-scene, which makes sense just while it is still
    // loaded beside the new one.
    if (!oldScene.IsValid() || !oldScene.isLoaded()) return;
    // A scene with neither a name nor a build index could not be found again in either mode, so it
    // is not listed.
    if (oldScene.name().empty() && oldScene.buildIndex() < 0) return;
    if (!ByName() && !GetSceneInfo(oldScene.buildIndex())) return;
    MultiSceneChecker* checker = MultiSceneChecker::GetSceneInstance(oldScene);
    if (checker == nullptr) return;
    Ostra::SceneObject* holder = Ostra::SceneObject::Create("");
    // The holder has to live in the old scene, because a SubScene is matched to its scene through
    // the scene of its object, as in the loop above.
    Ostra::SceneManager::MoveObjectToScene(holder, oldScene);
    holder->AddComponent<SubScene>()->Initialise(checker);
}

void SceneChanger::OnAfterChangeScene() {
    loadingProgress = 0.0f;
    isLoading = false;
    if (StateHandler* handler = KickStarter::stateHandler()) handler->IgnoreNavMeshCollisions();
    // A routine still set here belongs to a preload that is waiting or loading, so its data must
    // be kept. Otherwise the preload has been used or is no longer wanted, and clearing it lets
    // the same scene be preloaded again later.
    if (!preloadCoroutine) {
        preloadSceneIndex = -1;
        preloadAsync = nullptr;
        preloadSceneName.clear();
    }
}

void SceneChanger::OnInitialiseScene() {
    loadingProgress = 0.0f;
    const auto settings = KickStarter::settingsManager();
    // The position is given back just for keyboard or controller input, and a negative x means
    // that there is none to restore.
    if (settings && settings->inputMethod == InputMethod::KeyboardOrController &&
        simulatedCursorPositionOnExit.x >= 0.0f)
        if (PlayerInput* input = KickStarter::playerInput())
            input->SetSimulatedCursorPosition(simulatedCursorPositionOnExit);
}

// Relative position

void SceneChanger::SetRelativePosition(const Ostra::Transform* marker) {
    Player* player = KickStarter::player();
    if (player == nullptr || marker == nullptr) {
        relativePosition = Ostra::Vector3();
        return;
    }
    // The offset from the marker is carried into the next scene by GetStartPosition. In a 3D
    // scene, a player at (5, 0, 3) and a marker at (4, 0, 1) give (1, 0, 2), which turns a start
    // of (10, 0, 10) into (11, 0, 12).
    relativePosition = player->transform().position() - marker->position();
    // The axis that does not belong to the plane of play is dropped: z in 2D, y when seen from
    // above.
    if (SceneSettings::IsOstra2D())
        relativePosition.z = 0.0f;
    else if (SceneSettings::IsTopDown())
        relativePosition.y = 0.0f;
}

Ostra::Vector3 SceneChanger::GetStartPosition(Ostra::Vector3 playerStartPosition) {
    const Ostra::Vector3 position = playerStartPosition + relativePosition;
    // The offset is good for one use; if it stayed, a later start with no marker would be shifted
    // by it.
    relativePosition = Ostra::Vector3();
    return position;
}

// Deferred deletion

void SceneChanger::ScheduleForDeletion(Ostra::SceneObject* sceneObject) {
    if (sceneObject == nullptr) return;
    if (sceneObject->GetComponentInChildren<ActionList>(true) != nullptr) {
        ActionList* list = sceneObject->GetComponent<ActionList>();
        if (list != nullptr && ActionListManager::IsListRunning(list)) {
            list->Kill();
            KelDebug::LogWarning(
                "The ActionList '" + sceneObject->name() +
                "' is being removed from the scene while running!  Killing it now to prevent "
                "hanging.");
        }
    }
    std::erase_if(scheduledForDeletion, [](const auto& entry) { return !entry; });
    scheduledForDeletion.emplace_back(sceneObject);
    // The routine gets an Ostra::Ref instead of the bare pointer, because the object may be
    // destroyed by other means before the frame ends.
    StartRoutine(DeleteAtEndOfFrame(Ostra::Ref<Ostra::SceneObject>(sceneObject)));
}

bool SceneChanger::IsScheduledForDeletion(const Ostra::SceneObject* sceneObject) const {
    if (sceneObject == nullptr) return false;
    // An object already being destroyed counts as well, even if it did not come through
    // ScheduleForDeletion.
    if (sceneObject->IsBeingDestroyed()) return true;
    return std::any_of(scheduledForDeletion.begin(), scheduledForDeletion.end(),
                       [sceneObject](const auto& entry) { return entry.Get() == sceneObject; });
}

Ostra::Routine SceneChanger::DeleteAtEndOfFrame(Ostra::Ref<Ostra::SceneObject> sceneObject) {
    co_await Ostra::WaitForEndOfFrame{};
    // An object scheduled twice has two entries, and both go here. The second routine then finds
    // its reference empty and destroys nothing.
    std::erase_if(scheduledForDeletion,
                  [&sceneObject](const auto& entry) { return !entry || entry == sceneObject; });
    if (sceneObject) Ostra::DestroyImmediate(sceneObject.Get());
}

// Sub-scenes

bool SceneChanger::AddSubScene(int subSceneIndex) {
    // Refuses a scene that is already active or listed. True means that opening was requested, not
    // that the sub-scene is ready: it enters the list later, through RegisterSubScene.
    if (subSceneIndex == CurrentSceneIndex() || GetSubScene(subSceneIndex) != nullptr) return false;
    const std::optional<SceneInfo> info = GetSceneInfo(subSceneIndex);
    if (!info) return false;
    info->Add();
    return true;
}

bool SceneChanger::AddSubScene(const std::string& subSceneName) {
    if (subSceneName == CurrentSceneName() || GetSubScene(subSceneName) != nullptr) return false;
    GetSceneInfo(subSceneName).Add();
    return true;
}

void SceneChanger::RegisterSubScene(SubScene* subScene) {
    if (subScene == nullptr) return;
    // The same object, or another one for the same scene, is ignored, so a scene is listed once
    // and its data is not returned twice.
    for (SubScene* listed : SubScenes()) {
        if (listed == subScene) return;
        if (ByName() ? listed->SceneName() == subScene->SceneName()
                     : listed->SceneIndex() == subScene->SceneIndex())
            return;
    }
    // Listed before the event below is sent, so listeners can already find it with GetSubScene.
    // They also run after its stored data has been returned.
    subScenes.emplace_back(subScene);
    if (SaveSystem* saves = KickStarter::saveSystem()) saves->SaveNonPlayerData(false);
    if (LevelStorage* storage = KickStarter::levelStorage()) storage->ReturnSubSceneData(subScene);
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnAddSubScene(subScene);
}

void SceneChanger::UnregisterSubScene(SubScene* subScene) {
    // Matches the object itself, not its scene; one that is not listed changes nothing.
    std::erase_if(subScenes,
                  [subScene](const Ostra::Ref<SubScene>& listed) { return listed.Get() == subScene; });
}

bool SceneChanger::RemoveScene(int sceneIndex) {
    if (ActionListManager* lists = KickStarter::actionListManager()) lists->KillAllFromScene(sceneIndex);
    if (sceneIndex == CurrentSceneIndex()) {
        if (!SubScenesAreOpen()) {
            KelDebug::LogWarning("Cannot remove scene " + std::to_string(sceneIndex) +
                                 ", as it is the only one open!");
            return false;
        }
        // The data is stored now, while the scene's objects still exist; the scene itself closes
        // at the end of the frame.
        if (LevelStorage* storage = KickStarter::levelStorage()) storage->StoreCurrentLevelData();
        StartRoutine(CloseAtEndOfFrame(SceneInfo(sceneIndex, CurrentSceneName())));
        return true;
    }
    SubScene* subScene = GetSubScene(sceneIndex);
    if (subScene == nullptr) return false;
    if (LevelStorage* storage = KickStarter::levelStorage()) storage->StoreSubSceneData(subScene);
    StartRoutine(CloseAtEndOfFrame(SceneInfo(sceneIndex, subScene->SceneName())));
    // Taken off the list at once, so GetSubScene stops finding a scene that is about to close. Its
    // name has been copied into the SceneInfo by then.
    UnregisterSubScene(subScene);
    return true;
}

bool SceneChanger::RemoveScene(const std::string& sceneName) {
    if (ActionListManager* lists = KickStarter::actionListManager()) lists->KillAllFromScene(sceneName);
    if (sceneName == CurrentSceneName()) {
        if (!SubScenesAreOpen()) {
            KelDebug::LogWarning("Cannot remove scene " + sceneName + ", as it is the only one open!");
            return false;
        }
        if (LevelStorage* storage = KickStarter::levelStorage()) storage->StoreCurrentLevelData();
        StartRoutine(CloseAtEndOfFrame(SceneInfo(CurrentSceneIndex(), sceneName)));
        return true;
    }
    SubScene* subScene = GetSubScene(sceneName);
    if (subScene == nullptr) return false;
    if (LevelStorage* storage = KickStarter::levelStorage()) storage->StoreSubSceneData(subScene);
    // The index is read from the sub-scene, so the SceneInfo can be closed by index as well as by
    // name.
    StartRoutine(CloseAtEndOfFrame(SceneInfo(subScene->SceneIndex(), sceneName)));
    UnregisterSubScene(subScene);
    return true;
}

Ostra::Routine SceneChanger::CloseAtEndOfFrame(SceneInfo scene) {
    // Waiting lets code that is still running in this frame finish with the scene's objects before
    // they go.
    co_await Ostra::WaitForEndOfFrame{};
    scene.Close(true);
}

// Save data

void SceneChanger::SaveMainData(MainData& mainData) const {
    mainData.previousSceneIndex = previousGlobalSceneIndex;
    mainData.previousSceneName = previousGlobalSceneName;
}

void SceneChanger::LoadMainData(const MainData& mainData) {
    previousGlobalSceneIndex = mainData.previousSceneIndex;
    // A missing name becomes the empty string, the same value that stands for no previous scene.
    previousGlobalSceneName = mainData.previousSceneName.value_or("");
}

// Both lists are written whatever the setting, so the save can be read by name or by index.
// Sub-scenes 3 "Cellar" and 7 "Attic" give "3|7" and "Cellar|Attic".
PlayerData& SceneChanger::SavePlayerData(PlayerData& playerData) const {
    std::vector<std::string> indices, names;
    for (SubScene* subScene : SubScenes()) {
        indices.push_back(Ostra::StringUtil::IntToString(subScene->SceneIndex()));
        names.push_back(subScene->SceneName());
    }
    playerData.openSubScenes = Ostra::StringUtil::Join(indices, "|");
    playerData.openSubSceneNames = Ostra::StringUtil::Join(names, "|");
    return playerData;
}

void SceneChanger::LoadPlayerData(const PlayerData& playerData, bool loadSubScenes) {
    for (SubScene* subScene : SubScenes()) {
        if (ByName())
            SceneInfo(-1, subScene->SceneName()).Close(false);
        else
            SceneInfo(subScene->SceneIndex(), subScene->SceneName()).Close(false);
    }
    // Has to come before the AddSubScene calls: a scene that is being closed but still listed
    // would be refused as already open.
    subScenes.clear();
    if (!loadSubScenes) return;
    const std::string& list = ByName() ? playerData.openSubSceneNames : playerData.openSubScenes;
    for (const std::string& part : Ostra::StringUtil::Split(list, "|")) {
        // Of an entry with colons just the last piece counts, so by index "2|x:5" opens scenes 2
        // and 5. An empty list leaves an empty piece at most, which is skipped.
        const std::vector<std::string> pieces = Ostra::StringUtil::Split(part, ":");
        const std::string last = pieces.empty() ? "" : pieces.back();
        if (last.empty()) continue;
        if (ByName()) {
            // By index, an entry that is not a number is passed over and the rest of the list is
            // still read.
            AddSubScene(last);
        } else if (int index = 0; Ostra::StringUtil::TryParseInt(last, index)) {
            AddSubScene(index);
        }
    }
}

} // namespace Kel
