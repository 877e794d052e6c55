#include "actionlists/ActionListStarter.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/SaveSystem.h"
#include "persistence/SubScene.h"
#include "platform/SceneObject.h"

namespace Kel {

void ActionListStarter::OnEnable() {
    EventManager::OnStartScene.Add([this] { OnStartScene(); }, this);
    EventManager::OnAfterChangeScene.Add([this](LoadingGame loadingGame) { OnAfterChangeScene(loadingGame); },
                                         this);
    EventManager::OnAddSubScene.Add([this](SubScene* subScene) { OnAddSubScene(subScene); }, this);
}

void ActionListStarter::OnDisable() {
    EventManager::OnStartScene.RemoveOwner(this);
    EventManager::OnAfterChangeScene.RemoveOwner(this);
    EventManager::OnAddSubScene.RemoveOwner(this);
}

void ActionListStarter::OnStartScene() {
    if (runOnStart) RunActionLists();
}

void ActionListStarter::OnAfterChangeScene(LoadingGame loadingGame) {
    if (loadingGame == LoadingGame::No || !runOnLoad) return;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->playerSwitching == PlayerSwitching::Allow) {
        if (sceneLoadCondition == SceneLoadCondition::DueToSwitchingPlayer &&
            loadingGame != LoadingGame::JustSwitchingPlayer)
            return;
        if (sceneLoadCondition == SceneLoadCondition::DueToLoadingSave &&
            loadingGame == LoadingGame::JustSwitchingPlayer)
            return;
    }
    RunActionLists();
}

void ActionListStarter::OnAddSubScene(SubScene* subScene) {
    if (subScene == nullptr || subScene->sceneObject().scene() != sceneObject().scene()) return;
    SaveSystem* saves = KickStarter::saveSystem();
    const LoadingGame loadingGame = saves != nullptr ? saves->loadingGame() : LoadingGame::No;
    if (loadingGame == LoadingGame::No) {
        if (runOnStart) RunActionLists();
        return;
    }
    OnAfterChangeScene(loadingGame);
}

void ActionListStarter::RunActionList() {
    RunActionLists();
}

void ActionListStarter::RunActionLists() {
    if (actionListSource == ActionListSource::InScene) {
        ActionList* list = actionList.Get();
        if (list == nullptr) return;
        if (setParameters) AssignParameterValues(list, 0);
        if (list->IsSkippable() && list->actionListType == ActionListType::PauseGameplay && runInstantly)
            list->Skip(0);
        else
            list->Interact();
        return;
    }
    ActionListAsset* asset = actionListAsset.get();
    if (asset == nullptr) return;
    auto run = [this, asset] {
        if (asset->IsSkippable() && asset->actionListType == ActionListType::PauseGameplay && runInstantly)
            KelGame::SkipActionListAsset(asset);
        else
            asset->Interact();
    };
    if (setParameters && runMultipleTimes) {
        if (!asset->canRunMultipleInstances) {
            KelDebug::LogWarning(
                "Cannot set run multiple parameter configurations because the ActionList asset '" +
                    asset->name() + " (" + std::string(asset->TypeName()) +
                    ")' has 'Can run multiple instances?' "
                    "unchecked.",
                asset);
            return;
        }
        for (int index = 0; index <= static_cast<int>(successiveGUIData.size()); ++index) {
            AssignParameterValues(asset, index);
            run();
        }
        return;
    }
    if (setParameters) AssignParameterValues(asset, 0);
    run();
}

std::vector<ActionListAsset*> ActionListStarter::GetReferencedActionListAssets() const {
    std::vector<ActionListAsset*> assets = SetParametersBase::GetReferencedActionListAssets();
    if (actionListSource == ActionListSource::AssetFile && actionListAsset)
        assets.push_back(actionListAsset.get());
    return assets;
}

} // namespace Kel
