/*
 * Decides whether the contents of a save file can be loaded, then applies them. ReceiveDataToLoad
 * accepts contents only for the pending request, Check turns them into a LoadTransaction or a
 * reason for refusal, and CommitLoad swaps in the data and either opens the saved scene or
 * restores the running one. Check alters no game state, so a refusal leaves the current data in
 * place. During a scene change, _loadingGame and loadingSaveID mark the load as still pending.
 */
#include "persistence/LoadTransaction.h"

#include "actionlists/ActionListManager.h"
#include "cameras/MainCamera.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/LevelStorage.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "speech/Sound.h"

namespace Kel {

// Refusals are sentence endings that FailLoad completes, as in "the save file with ID 3 cannot be
// read".
std::variant<LoadTransaction, std::string> LoadTransaction::Check(const std::string& saveFileContents,
                                                                  const SelectiveLoad& selectiveLoad,
                                                                  LoadingGame loadingGame) {
    LoadTransaction load;
    load.saveData = SaveSystem::ExtractMainData(saveFileContents);
    if (!load.saveData) return "cannot be read";
    // When scene objects are not wanted, levels stays empty and CommitLoad keeps the present scene
    // records.
    if (selectiveLoad.loadSceneObjects) {
        load.levels = SaveSystem::ExtractSceneData(saveFileContents);
        if (!load.levels) return "has scene records that cannot be read";
    }

    const auto settings = KickStarter::settingsManager();
    const std::shared_ptr<PlayerData> record =
        load.saveData->FindPlayerData(load.saveData->mainData.currentPlayerID);
    load.byName = settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
    // With no record for the current player the target becomes an empty name or index -1; by
    // index, any scene change is then refused below.
    load.sceneName = record ? record->currentSceneName : "";
    load.sceneIndex = record ? record->currentScene : -1;
    const Ostra::Scene current = SceneChanger::CurrentScene();
    const bool differs =
        load.byName ? load.sceneName != current.name() : load.sceneIndex != current.buildIndex();
    load.reload = settings && settings->reloadSceneWhenLoading;
    const SceneChanger* sceneChanger = KickStarter::sceneChanger();
    // Reloading forces a scene change even into the same scene and even if loadScene is off.
    // Without it, a save from scene 3 loaded in scene 3 is restored in place.
    load.changeScene = load.reload || (differs && selectiveLoad.loadScene);
    // The target is tested only if a change will happen. By index, a build with 10 scenes accepts
    // 0 to 9.
    if (load.changeScene &&
        (sceneChanger == nullptr ||
         (load.byName
              ? Ostra::SceneManager::GetBuildIndexByName(load.sceneName) < 0
              : load.sceneIndex < 0 || load.sceneIndex >= Ostra::SceneManager::sceneCountInBuildSettings())))
        return "names a scene that cannot be opened";
    if (loadingGame != LoadingGame::No) return "cannot be loaded while another load is under way";
    if (sceneChanger != nullptr && sceneChanger->IsLoading())
        return "cannot be loaded while a scene change is under way";
    return load;
}

void SaveSystem::FailLoad(int saveID, const std::string& reason) {
    KelDebug::LogWarning("Could not load game: the save file with ID " + std::to_string(saveID) + " " +
                         reason + ". The game and the file are left as they are.");
    RaiseLoadFailed(saveID);
}

bool SaveSystem::ReceiveDataToLoad(const SaveFile& saveFile, const std::string& saveFileContents) {
    // Contents for another save or profile are ignored and the pending request stays open for its
    // own.
    if (!requestedLoad || requestedLoad->saveID != saveFile.saveID ||
        requestedLoad->profileID != saveFile.profileID)
        return false;
    // Cleared before the checks, so each request is answered once, whether it succeeds or fails.
    requestedLoad.reset();
    // Empty contents raise the failure event without FailLoad's warning.
    if (saveFileContents.empty()) {
        RaiseLoadFailed(saveFile.saveID);
        return false;
    }
    auto checked = LoadTransaction::Check(saveFileContents, activeSelectiveLoad, _loadingGame);
    if (const std::string* refusal = std::get_if<std::string>(&checked)) {
        FailLoad(saveFile.saveID, *refusal);
        return false;
    }
    return CommitLoad(saveFile, std::get<LoadTransaction>(checked));
}

bool SaveSystem::CommitLoad(const SaveFile& saveFile, LoadTransaction& load) {
    // Listeners get a copy, so they cannot alter the caller's save file, and they are called
    // before any data is replaced.
    SaveFile announced(saveFile);
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnLoad(FileAccessState::Before, saveFile.saveID, &announced);
    saveData = load.saveData;
    if (load.levels)
        if (LevelStorage* levelStorage = KickStarter::levelStorage())
            levelStorage->allLevelData = std::move(*load.levels);
    KillActionLists();

    if (load.changeScene) {
        if (load.reload)
            if (MainCamera* camera = KickStarter::mainCamera())
                camera->FadeOut(0.0f, true, CameraFadePauseBehaviour::Cancel);
        // Both marks are set before ChangeScene, so code that runs during the change already sees
        // a load in progress.
        _loadingGame = LoadingGame::InNewScene;
        loadingSaveID = saveFile.saveID;
        SceneChanger* sceneChanger = KickStarter::sceneChanger();
        const bool changed =
            sceneChanger != nullptr &&
            (load.byName ? sceneChanger->ChangeScene(load.sceneName, false, load.reload, false)
                         : sceneChanger->ChangeScene(load.sceneIndex, false, load.reload, false));
        if (!changed) {
            // Resetting the marks matters because Check refuses every load while _loadingGame is
            // not No.
            _loadingGame = LoadingGame::No;
            loadingSaveID = -1;
            KelDebug::LogWarning("Could not load game: the scene of the save file with ID " +
                                 std::to_string(saveFile.saveID) + " could not be opened.");
            RaiseLoadFailed(saveFile.saveID);
        }
        return changed;
    }

    const auto settings = KickStarter::settingsManager();
    if (settings && settings->playerSwitching == PlayerSwitching::Allow) KickStarter::PreparePlayer();
    _loadingGame = LoadingGame::InSameScene;
    for (Sound* sound : Ostra::FindObjectsOfType<Sound>()) {
        // Only sounds that neither loop nor are music are stopped; a sound without an audio source
        // is left alone.
        const Ostra::AudioSource* source = sound->sceneObject().GetComponent<Ostra::AudioSource>();
        if (source != nullptr && sound->soundType != SoundType::Music && !source->loop) sound->Stop();
    }
    // Comes last, once the data, the player and the InSameScene mark are in place.
    InitAfterLoad();
    return true;
}

} // namespace Kel
