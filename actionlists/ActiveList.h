#pragma once

#include "platform/Object.h"

#include <string>
#include <vector>

namespace Kel {

class ActionList;
class ActionListAsset;
class Conversation;
class RuntimeActionList;
class SubScene;

// The record of one running, paused or queued list, kept by both list registries.
class ActiveList {
public:
    // An empty record, to be filled by LoadData.
    ActiveList();
    // The record of a starting list.
    ActiveList(ActionList* list, bool inSkipQueue, int startIndex);

    bool IsRunning() const;
    // Running, queued or paused: kept by the purge.
    bool IsNecessary() const;
    bool CanResetSkipVars() const;
    bool CanUnfreezePauseMenus() const;
    bool IsFor(const ActionList* list) const;
    bool IsFor(const ActionListAsset* asset) const;

    // Stops the list (destroying the run of an asset); the record stays queued unless asked.
    void Reset(bool removeFromSkipQueue);
    void ClearNecessity() { resumeIndices.clear(); }
    void SetResumeIndices(const std::vector<int>& indices) { resumeIndices = indices; }
    void UpdateParameterData();
    Conversation* GetConversationOnEnd() const;
    void RunConversation();
    // Replays a queued list in skip mode.
    void Skip();
    void Resume(RuntimeActionList* runtimeActionList, bool rerunPausedActions);
    // The debug window's button for a running list.
    void ShowGUI() const;

    // Fields joined by ":"; empty for a running list and a list that cannot be found again.
    std::string GetSaveData(const SubScene* subScene) const;
    void LoadData(const std::string& dataString, const SubScene* subScene);

    Ostra::Ref<ActionList> actionList;
    Ostra::Ref<ActionListAsset> actionListAsset;
    int startIndex = 0;
    bool inSkipQueue = false;
    bool isRunning = false;
    std::vector<int> resumeIndices;
    Ostra::Ref<Conversation> conversationOnEnd;
    std::string parameterData;
    bool gamePausedWhenStarted = false;

private:
    static bool GameIsPaused();
};

} // namespace Kel
