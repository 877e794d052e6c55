#pragma once

#include "actionlists/SetParametersBase.h"
#include "core/KelEnums.h"

namespace Kel {

class SubScene;

enum class SceneLoadCondition { All = 0, DueToLoadingSave = 1, DueToSwitchingPlayer = 2 };

// Runs a list or an asset when its scene starts, is opened by a load or a player switch, or is
// added as a sub-scene.
class ActionListStarter : public SetParametersBase {
public:
    std::string_view TypeName() const override { return "Kel.ActionListStarter"; }

    void OnEnable() override;
    void OnDisable() override;

    void RunActionList();
    void RunActionLists();
    std::vector<ActionListAsset*> GetReferencedActionListAssets() const override;

    ActionListSource actionListSource = ActionListSource::InScene;
    Ostra::Ref<ActionList> actionList;
    std::shared_ptr<ActionListAsset> actionListAsset;
    bool runOnStart = false;
    bool runOnLoad = false;
    SceneLoadCondition sceneLoadCondition = SceneLoadCondition::All;
    bool setParameters = false;
    bool runMultipleTimes = false;
    bool runInstantly = false;

private:
    void OnStartScene();
    void OnAfterChangeScene(LoadingGame loadingGame);
    void OnAddSubScene(SubScene* subScene);
};

} // namespace Kel
