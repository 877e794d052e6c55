#pragma once

#include "actionlists/ActiveList.h"
#include "core/KelEnums.h"
#include "platform/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Action;
class ActionList;
class SubScene;

// The registry of running, paused and queued scene lists: gameplay blocking, the skip queue,
// autosaves after lists, the variable-change cutscene and the lists' saved record.
class ActionListManager : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ActionListManager"; }

    void OnEnable() override;
    void OnDisable() override;

    // Called by lists.
    void AddToList(ActionList* list, bool addToSkipQueue, int startIndex);
    // Appends a loaded record.
    void AddToList(const ActiveList& record);
    void EndList(ActionList* list);
    void EndList(ActiveList& record);
    // Scene lists in this registry, runs of assets in the asset registry.
    static bool IsListRunning(const ActionList* list);
    static bool IsListRegistered(const ActionList* list);
    static bool CanResetSkipVars(const ActionList* list);
    void AssignResumeIndices(const ActionList* list, const std::vector<int>& indices);
    // Whether the list joins the skip queue; the first list to join opens it.
    bool CanAddToSkipQueue(const ActionList* list, bool requested);

    // A running blocking list blocks gameplay, unless it holds the action to ignore.
    bool IsGameplayBlocked(const Action* actionToIgnore = nullptr, bool showSaveDebug = false) const;
    bool IsGameplayBlockedAndUnfrozen() const;
    bool IsInSkippableCutscene() const;
    // Skips the current cutscene (the skip input).
    void EndCutscene();
    void VariableChanged() { playCutsceneOnVarChange = true; }
    void KillAllLists();
    static void KillAll();
    void KillAllFromScene(int sceneIndex);
    void KillAllFromScene(const std::string& sceneName);
    void Resume(ActionList* list, bool rerunPausedActions);
    void ResetSkippableData() { ResetSkipVars(true); }
    void ResetSkipVars(bool ignoreBlockCheck);
    // Drops the records that are no longer necessary; `everyRecord` also looks at once for those
    // whose list was destroyed, which are otherwise dropped in batches.
    void PurgeLists(bool everyRecord = false);

    // The records of paused and queued lists, joined by "|".
    std::string GetSaveData(const SubScene* subScene);
    void LoadData(const std::string& dataString, const SubScene* subScene);
    // The debug window's part.
    void DrawStatus() const;

    ActiveListRecords& ActiveLists() { return activeLists; }

    bool ignoreNextConversationSkip = false;
    bool playCutsceneOnVarChange = false;
    bool saveAfterCutscene = false;
    int playerIDOnStartQueue = 0;
    bool noPlayerOnStartQueue = false;
    ActiveListRecords activeLists;

private:
    bool HasSkipQueue() const;
    // Files a record again in whichever registry holds it.
    static void Refile(const ActiveList& record);
    static void KillAllAssetLists();
    void OnEndActionList(ActionList* list, bool isSkipping);
    void OnEnterGameState(GameState state);
    void KillAllFromScene(int sceneIndex, const std::string* sceneName);
};

} // namespace Kel
