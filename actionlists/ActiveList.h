#pragma once

#include "core/PointerTable.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Action;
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
    friend class ActiveListRecords;
    static bool GameIsPaused();

    // Where the registry holding the record keeps it; checked before use, since copies share it.
    std::size_t slot = 0;
};

// The records of one registry, in the order made (the saved record and the skip queue follow it).
// A scene may start and end thousands of lists in a frame, so the records are found through an
// index by list and by asset, and the registry keeps the records that may run a blocking list,
// may unfreeze pause menus, may be queued and may no longer be needed; those answers are checked
// again when read, and a record is filed again whenever the registry changes it (whether a list
// blocks is read from its type then: lists are given their type before they run). A record
// reached through the list view may be changed by its reader, so the next other call files every
// record again.
class ActiveListRecords {
public:
    using Record = std::shared_ptr<ActiveList>;

    ActiveListRecords() = default;
    ActiveListRecords(const ActiveListRecords&) = delete;
    ActiveListRecords& operator=(const ActiveListRecords&) = delete;

    // The list view.
    std::size_t size() const { return records.size() - holes; }
    bool empty() const { return size() == 0; }
    const Record& front() const { return Exposed().front(); }
    const Record& back() const { return Exposed().back(); }
    void push_back(Record record);
    void clear();

    void Append(Record record);
    void Remove(const ActiveList& record);
    // Files a held record again after the registry changed its list, asset, flags or indices.
    void Refile(const ActiveList& record);

    // A copy of the records in order, for walks that may start, end or replace lists.
    std::vector<Record> All() const;
    std::vector<Record> Of(const ActionList* list) const;
    std::vector<Record> Of(const ActionListAsset* asset) const;
    // The first record in order that is for the list or the asset and passes the test.
    Record FirstOf(const ActionList* list, const ActionListAsset* asset,
                   const std::function<bool(const ActiveList&)>& test = {}) const;
    int CountOf(const ActionListAsset* asset, const std::function<bool(const ActiveList&)>& test) const;
    Record First(const std::function<bool(const ActiveList&)>& test) const;

    // A running PauseGameplay list.
    bool AnyBlocking() const;
    // The first record in order whose running PauseGameplay list does not hold the action.
    Record FirstBlocking(const Action* actionToIgnore) const;
    // A running record that may unfreeze pause menus.
    bool AnyUnfreezing() const;
    bool AnyRunningInSkipQueue() const;
    void LeaveSkipQueue();
    // Removes the records that are no longer necessary, in order, showing each to `removing` first
    // (which must leave the registry alone). Records whose list was destroyed are looked for with
    // `everyRecord`, and otherwise once the records have doubled since the last such look.
    void Purge(bool everyRecord, const std::function<void(const ActiveList&)>& removing);

private:
    enum Mark : std::uint8_t { Blocking, Unfreezing, RunningInSkipQueue, InSkipQueue, Unneeded, MarkCount };
    struct Filing {
        const ActionList* list = nullptr;
        const ActionListAsset* asset = nullptr;
        std::uint8_t marks = 0;
    };
    using Slots = std::vector<std::size_t>;
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    // The slots filed under each key, in order, chained through the slots.
    template <class Key> struct Chains {
        PointerTable<Key, std::size_t> first;
        std::vector<std::size_t> next;
        void Link(const Key* key, std::size_t slot);
        void Unlink(const Key* key, std::size_t slot);
        std::size_t First(const Key* key) const;
        void Clear(std::size_t slots);
    };

    const std::vector<Record>& Exposed() const;
    void Sync() const;
    void Rebuild() const;
    void File(std::size_t slot) const;
    void SetMark(std::size_t slot, Mark mark) const;
    bool AnyMarked(Mark mark, bool (*holds)(const ActiveList&)) const;
    std::size_t SlotOf(const ActiveList& record) const;
    void RemoveSlot(std::size_t slot);
    void CompactWhenHalfEmpty();
    template <class Key>
    static void Move(Chains<Key>& index, const Key*& filed, const Key* now, std::size_t slot);

    // Null where a record was removed, until the next rebuild.
    mutable std::vector<Record> records;
    mutable std::vector<Filing> filing;
    // By the list and the asset each record was filed under.
    mutable Chains<ActionList> byList;
    mutable Chains<ActionListAsset> byAsset;
    mutable Slots marked[MarkCount];
    Slots visiting;
    mutable std::size_t holes = 0;
    // The frame the first of the present holes was made in.
    int holesFrame = 0;
    mutable bool exposed = false;
    std::size_t sweepAt = minimumSweep;
    static constexpr std::size_t minimumSweep = 64;
};

} // namespace Kel
