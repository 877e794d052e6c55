#pragma once

#include "actionlists/ActionList.h"
#include "core/KelEnums.h"

#include <string>

namespace Kel {

class ActionListAsset;
class Conversation;

// One run of an action-list asset, on a scene object made for it and destroyed when it ends.
class RuntimeActionList : public ActionList {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeActionList"; }

    void OnEnable() override;
    void OnDisable() override;

    // Takes the asset's actions (copies when the asset runs several instances) and parameters,
    // then runs or skips from i unless dontRun.
    void DownloadActions(ActionListAsset* actionListAsset, Conversation* endConversation, int i, bool doSkip,
                         bool addToSkipQueue, bool dontRun);
    void DestroySelf();

    void Kill() override;
    ActionListAsset* RunningAsset() const override;
    bool IsAssetRun() const override { return true; }
    ActionListAsset* assetSource() const;

protected:
    void BeginActionList(int i, bool addToSkipQueue) override;
    void ReturnLastResultToSource(int index, int i) override;
    void FinishPause() override;
    void AddResumeToManager(int startIndex) override;

private:
    void OnBeforeChangeScene();

    Ostra::Ref<ActionListAsset> source;
};

} // namespace Kel
