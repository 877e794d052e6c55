#pragma once

#include "actionlists/ActiveList.h"
#include "platform/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Action;
class ActionListAsset;
class RuntimeActionList;

// The registry of running, paused and queued runs of action-list assets, on the persistent engine
// object; it writes and reads them in the main save record.
class ActionListAssetManager : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ActionListAssetManager"; }

    bool IsListRunning(const ActionListAsset* asset) const;
    // Whether a record exists for the run.
    bool IsListRegistered(const RuntimeActionList* run) const;
    // Records a starting run; a single-instance asset's earlier runs end.
    void AddToList(RuntimeActionList* run, ActionListAsset* asset, bool addToSkipQueue, int startIndex,
                   bool removeMultipleInstances);
    // Appends a loaded record.
    void AddToList(const ActiveList& record);
    void DestroyAssetList(const ActionListAsset* asset);
    // Ends the asset's records, passing over the run holding the action; the number ended.
    int EndAssetList(ActionListAsset* asset, const Action* action, bool forceEndAll);
    void EndAssetList(RuntimeActionList* run);
    void AssignResumeIndices(const ActionListAsset* asset, const std::vector<int>& indices);
    std::vector<RuntimeActionList*> Pause(const ActionListAsset* asset);
    void Resume(ActionListAsset* asset, bool rerunPausedActions);
    int GetNumInstances(const ActionListAsset* asset) const;
    // See ActionListManager::PurgeLists.
    void PurgeLists(bool everyRecord = false);

    std::string GetSaveData();
    void LoadData(const std::string& dataString);
    void DrawStatus() const;

    ActiveListRecords& ActiveLists() { return activeLists; }

    ActiveListRecords activeLists;

private:
    void EndRecord(ActiveList& record);
};

} // namespace Kel
