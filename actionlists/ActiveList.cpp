#include "actionlists/ActiveList.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/AssetLoader.h"
#include "actionlists/RuntimeActionList.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/SubScene.h"
#include "platform/GUI.h"
#include "platform/SceneManager.h"
#include "platform/StringUtil.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"

#include <algorithm>
#include <numeric>

namespace Kel {

using Ostra::StringUtil;

bool ActiveList::GameIsPaused() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    return stateHandler != nullptr && stateHandler->IsPaused();
}

ActiveList::ActiveList() : gamePausedWhenStarted(GameIsPaused()) {}

ActiveList::ActiveList(ActionList* list, bool inSkipQueueValue, int startIndexValue)
    : actionList(list), startIndex(startIndexValue), inSkipQueue(inSkipQueueValue), isRunning(true),
      gamePausedWhenStarted(GameIsPaused()) {
    if (list == nullptr) return;
    conversationOnEnd = list->conversation;
    actionListAsset = list->RunningAsset();
}

bool ActiveList::IsRunning() const {
    return isRunning && actionList;
}

bool ActiveList::IsNecessary() const {
    return IsRunning() || inSkipQueue || !resumeIndices.empty();
}

bool ActiveList::CanResetSkipVars() const {
    return !IsRunning() && !inSkipQueue;
}

bool ActiveList::CanUnfreezePauseMenus() const {
    const ActionListAsset* asset = actionListAsset.Get();
    return asset != nullptr && asset->unfreezePauseMenus &&
           asset->actionListType == ActionListType::PauseGameplay && gamePausedWhenStarted;
}

bool ActiveList::IsFor(const ActionList* list) const {
    return list != nullptr && actionList.Get() == list;
}

bool ActiveList::IsFor(const ActionListAsset* asset) const {
    return asset != nullptr && actionListAsset.Get() == asset;
}

void ActiveList::Reset(bool removeFromSkipQueue) {
    isRunning = false;
    if (ActionList* list = actionList.Get()) {
        // A paused run's values outlive the run.
        if (!resumeIndices.empty()) UpdateParameterData();
        list->ResetList();
        // Only a run of an asset is a runtime list; asking first spares scene lists the cast.
        if (list->IsAssetRun())
            if (auto* run = dynamic_cast<RuntimeActionList*>(list)) run->DestroySelf();
    }
    if (removeFromSkipQueue) inSkipQueue = false;
}

void ActiveList::UpdateParameterData() {
    if (ActionList* list = actionList.Get()) parameterData = list->GetParameterData();
}

Conversation* ActiveList::GetConversationOnEnd() const {
    return conversationOnEnd.Get();
}

void ActiveList::RunConversation() {
    Conversation* conversation = conversationOnEnd.Get();
    conversationOnEnd = nullptr;
    if (conversation != nullptr) conversation->Interact();
}

void ActiveList::Skip() {
    if (!inSkipQueue) return;
    if (ActionListAsset* asset = actionListAsset.Get()) {
        const bool wasQueued = inSkipQueue;
        const bool wasRunning = isRunning;
        if (ActionListAssetManager* manager = KickStarter::actionListAssetManager())
            manager->DestroyAssetList(asset);
        inSkipQueue = wasQueued;
        isRunning = wasRunning;
        actionList = KelGame::SkipActionListAsset(asset, startIndex, conversationOnEnd.Get());
        return;
    }
    if (ActionList* list = actionList.Get()) list->Skip(startIndex);
}

void ActiveList::Resume(RuntimeActionList* runtimeActionList, bool rerunPausedActions) {
    if (runtimeActionList != nullptr) {
        actionList = runtimeActionList;
        isRunning = true;
    }
    // The list may replace this record while it resumes.
    const int start = startIndex;
    const std::vector<int> indices = resumeIndices;
    const std::string data = parameterData;
    if (ActionList* list = actionList.Get()) list->Resume(start, indices, data, rerunPausedActions);
    gamePausedWhenStarted = GameIsPaused();
}

void ActiveList::ShowGUI() const {
    if (const ActionList* list = actionList.Get()) Ostra::GUILayout::Button(list->sceneObject().name());
}

std::string ActiveList::GetSaveData(const SubScene* subScene) const {
    if (IsRunning()) return "";
    const ActionListAsset* asset = actionListAsset.Get();
    const ActionList* list = actionList.Get();
    std::string identity;
    if (asset != nullptr) {
        identity = KelGame::PrepareStringForSaving(asset->name());
    } else if (list != nullptr) {
        const ConstantID* listID = list->sceneObject().GetComponent<ConstantID>();
        if (listID == nullptr) {
            KelDebug::LogWarning("Data for the ActionList '" + list->sceneObject().name() +
                                     "' was not saved because it has no Constant ID.",
                                 &list->sceneObject());
            return "";
        }
        const Ostra::Scene listScene = list->sceneObject().scene();
        if (subScene == nullptr) {
            if (!(listScene == Ostra::SceneManager::GetActiveScene())) return "";
        } else {
            const auto settings = KickStarter::settingsManager();
            const bool byName = settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
            if (byName ? listScene.name() != subScene->scene.name()
                       : listScene.buildIndex() != subScene->scene.buildIndex())
                return "";
        }
        identity = StringUtil::IntToString(listID->constantID);
    } else {
        return "";
    }

    std::string indices;
    for (std::size_t i = 0; i < resumeIndices.size(); ++i) {
        if (i > 0) indices += "]";
        indices += StringUtil::IntToString(resumeIndices[i]);
    }
    std::string conversation;
    if (const Conversation* onEnd = conversationOnEnd.Get())
        if (const ConstantID* conversationID = onEnd->sceneObject().GetComponent<ConstantID>())
            conversation = StringUtil::IntToString(conversationID->constantID);
    // A paused run of an asset is gone by now; its record keeps the values.
    const std::string parameters =
        list != nullptr ? const_cast<ActionList*>(list)->GetParameterData() : parameterData;
    return identity + ":" + indices + ":" + StringUtil::IntToString(startIndex) + ":" +
           (inSkipQueue ? "1" : "0") + ":" + (isRunning ? "1" : "0") + ":" + conversation + ":" + parameters;
}

void ActiveList::LoadData(const std::string& dataString, const SubScene* subScene) {
    if (dataString.empty()) return;
    const std::vector<std::string> fields = StringUtil::Split(dataString, ":");
    const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    const std::string identity = KelGame::PrepareStringForLoading(field(0));

    resumeIndices.clear();
    if (!field(1).empty())
        for (const std::string& piece : StringUtil::Split(field(1), "]")) {
            int index = 0;
            if (StringUtil::TryParseInt(piece, index) && index >= 0) resumeIndices.push_back(index);
        }
    startIndex = StringUtil::ParseInt(field(2), 0);
    inSkipQueue = StringUtil::ParseInt(field(3), 0) == 1;
    isRunning = StringUtil::ParseInt(field(4), 0) == 1;

    const int conversationID = StringUtil::ParseInt(field(5), 0);
    if (conversationID != 0)
        conversationOnEnd =
            subScene != nullptr
                ? ConstantID::GetComponent<Conversation>(conversationID, subScene->scene, false)
                : ConstantID::GetComponent<Conversation>(conversationID);
    parameterData = field(6);

    int listID = 0;
    if (StringUtil::TryParseInt(identity, listID)) {
        ActionList* list = subScene != nullptr
                               ? ConstantID::GetComponent<ActionList>(listID, subScene->scene, false)
                               : ConstantID::GetComponent<ActionList>(listID);
        ActionListManager* manager = KickStarter::actionListManager();
        if (list != nullptr && manager != nullptr) {
            actionList = list;
            manager->AddToList(*this);
        }
        return;
    }
    if (identity.empty()) return;
    const std::shared_ptr<ActionListAsset> asset = AssetLoader::RetrieveActionListAssets(identity);
    if (!asset) {
        KelDebug::LogWarning(
            "Could not restore data related to the ActionList asset '" + identity +
            "' - to restore it correctly, the asset must be placed in a folder named Resources.");
        return;
    }
    actionListAsset = asset.get();
    if (ActionListAssetManager* manager = KickStarter::actionListAssetManager()) manager->AddToList(*this);
}

// The records of a registry

namespace {

bool Blocks(const ActiveList& record) {
    return record.IsRunning() && record.actionList->actionListType == ActionListType::PauseGameplay;
}

bool Unfreezes(const ActiveList& record) {
    return record.CanUnfreezePauseMenus() && record.IsRunning();
}

bool RunsInSkipQueue(const ActiveList& record) {
    return record.IsRunning() && record.inSkipQueue;
}

} // namespace

// The list view

void ActiveListRecords::push_back(Record record) {
    Append(std::move(record));
    // The caller keeps the record and may still change it.
    exposed = true;
}

void ActiveListRecords::clear() {
    records.clear();
    filing.clear();
    byList.Clear(0);
    byAsset.Clear(0);
    for (Slots& slots : marked)
        slots.clear();
    holes = 0;
    exposed = false;
    sweepAt = minimumSweep;
}

const std::vector<ActiveListRecords::Record>& ActiveListRecords::Exposed() const {
    if (holes > 0) Rebuild();
    exposed = true;
    return records;
}

// Filing

void ActiveListRecords::Sync() const {
    if (!exposed) return;
    exposed = false;
    Rebuild();
}

void ActiveListRecords::Rebuild() const {
    std::erase(records, nullptr);
    holes = 0;
    filing.assign(records.size(), Filing{});
    byList.Clear(records.size());
    byAsset.Clear(records.size());
    for (Slots& slots : marked)
        slots.clear();
    for (std::size_t slot = 0; slot < records.size(); ++slot) {
        records[slot]->slot = slot;
        File(slot);
    }
}

template <class Key> void ActiveListRecords::Chains<Key>::Link(const Key* key, std::size_t slot) {
    const auto [found, added] = first.TryEmplace(key, slot);
    if (added) {
        next[slot] = none;
        return;
    }
    std::size_t& head = *found;
    if (slot < head) {
        next[slot] = head;
        head = slot;
        return;
    }
    std::size_t at = head;
    while (next[at] != none && next[at] < slot)
        at = next[at];
    next[slot] = next[at];
    next[at] = slot;
}

template <class Key> void ActiveListRecords::Chains<Key>::Unlink(const Key* key, std::size_t slot) {
    std::size_t* head = first.Find(key);
    if (head == nullptr) return;
    if (*head == slot) {
        if (next[slot] == none)
            first.Erase(key);
        else
            *head = next[slot];
        return;
    }
    for (std::size_t at = *head; next[at] != none; at = next[at])
        if (next[at] == slot) {
            next[at] = next[slot];
            return;
        }
}

template <class Key> std::size_t ActiveListRecords::Chains<Key>::First(const Key* key) const {
    const std::size_t* head = first.Find(key);
    return head != nullptr ? *head : none;
}

template <class Key> void ActiveListRecords::Chains<Key>::Clear(std::size_t slots) {
    first.Clear(slots);
    next.assign(slots, none);
}

template <class Key>
void ActiveListRecords::Move(Chains<Key>& index, const Key*& filed, const Key* now, std::size_t slot) {
    if (filed == now) return;
    if (filed != nullptr) index.Unlink(filed, slot);
    filed = now;
    if (now != nullptr) index.Link(now, slot);
}

void ActiveListRecords::File(std::size_t slot) const {
    const ActiveList& record = *records[slot];
    Filing& filed = filing[slot];
    Move(byList, filed.list, record.actionList.Get(), slot);
    Move(byAsset, filed.asset, record.actionListAsset.Get(), slot);
    if (Blocks(record)) SetMark(slot, Blocking);
    if (Unfreezes(record)) SetMark(slot, Unfreezing);
    if (RunsInSkipQueue(record)) SetMark(slot, RunningInSkipQueue);
    if (record.inSkipQueue) SetMark(slot, InSkipQueue);
    SetMark(slot, Unneeded);
}

void ActiveListRecords::SetMark(std::size_t slot, Mark mark) const {
    const auto bit = static_cast<std::uint8_t>(1u << mark);
    if ((filing[slot].marks & bit) != 0) return;
    filing[slot].marks |= bit;
    marked[mark].push_back(slot);
}

bool ActiveListRecords::AnyMarked(Mark mark, bool (*holds)(const ActiveList&)) const {
    Sync();
    Slots& slots = marked[mark];
    const auto bit = static_cast<std::uint8_t>(1u << mark);
    // Newest first; a record that no longer holds is dropped until it is filed again.
    while (!slots.empty()) {
        const std::size_t slot = slots.back();
        if (records[slot] && holds(*records[slot])) return true;
        slots.pop_back();
        filing[slot].marks &= static_cast<std::uint8_t>(~bit);
    }
    return false;
}

void ActiveListRecords::Append(Record record) {
    if (!record) return;
    Sync();
    const std::size_t slot = records.size();
    record->slot = slot;
    records.push_back(std::move(record));
    filing.emplace_back();
    byList.next.push_back(none);
    byAsset.next.push_back(none);
    File(slot);
}

std::size_t ActiveListRecords::SlotOf(const ActiveList& record) const {
    return record.slot < records.size() && records[record.slot].get() == &record ? record.slot : none;
}

void ActiveListRecords::Remove(const ActiveList& record) {
    Sync();
    const std::size_t slot = SlotOf(record);
    if (slot == none) return;
    RemoveSlot(slot);
    CompactWhenHalfEmpty();
}

void ActiveListRecords::Refile(const ActiveList& record) {
    Sync();
    if (const std::size_t slot = SlotOf(record); slot != none) File(slot);
}

void ActiveListRecords::RemoveSlot(std::size_t slot) {
    Filing& filed = filing[slot];
    Move(byList, filed.list, static_cast<const ActionList*>(nullptr), slot);
    Move(byAsset, filed.asset, static_cast<const ActionListAsset*>(nullptr), slot);
    records[slot] = nullptr;
    if (holes++ == 0) holesFrame = Ostra::Time::frameCount();
}

// Compacting files every record again: a frame that ends thousands of lists leaves its holes to a
// later frame rather than visit the records it has yet to end once per halving.
void ActiveListRecords::CompactWhenHalfEmpty() {
    if (holes >= minimumSweep && holes * 2 >= records.size() && holesFrame != Ostra::Time::frameCount())
        Rebuild();
}

// Finding

std::vector<ActiveListRecords::Record> ActiveListRecords::All() const {
    std::vector<Record> result;
    result.reserve(size());
    for (const Record& record : records)
        if (record) result.push_back(record);
    return result;
}

std::vector<ActiveListRecords::Record> ActiveListRecords::Of(const ActionList* list) const {
    Sync();
    std::vector<Record> result;
    for (std::size_t slot = byList.First(list); slot != none; slot = byList.next[slot])
        if (records[slot]->IsFor(list)) result.push_back(records[slot]);
    return result;
}

std::vector<ActiveListRecords::Record> ActiveListRecords::Of(const ActionListAsset* asset) const {
    Sync();
    std::vector<Record> result;
    for (std::size_t slot = byAsset.First(asset); slot != none; slot = byAsset.next[slot])
        if (records[slot]->IsFor(asset)) result.push_back(records[slot]);
    return result;
}

ActiveListRecords::Record
ActiveListRecords::FirstOf(const ActionList* list, const ActionListAsset* asset,
                           const std::function<bool(const ActiveList&)>& test) const {
    Sync();
    std::size_t first = none;
    const auto look = [&](const auto& index, std::size_t slot) {
        for (; slot != none && slot < first; slot = index.next[slot]) {
            const ActiveList& record = *records[slot];
            if ((record.IsFor(list) || record.IsFor(asset)) && (!test || test(record))) {
                first = slot;
                return;
            }
        }
    };
    look(byList, byList.First(list));
    look(byAsset, byAsset.First(asset));
    return first != none ? records[first] : nullptr;
}

int ActiveListRecords::CountOf(const ActionListAsset* asset,
                               const std::function<bool(const ActiveList&)>& test) const {
    int count = 0;
    for (const Record& record : Of(asset))
        if (test(*record)) ++count;
    return count;
}

ActiveListRecords::Record ActiveListRecords::First(const std::function<bool(const ActiveList&)>& test) const {
    for (const Record& record : records)
        if (record && test(*record)) return record;
    return nullptr;
}

// Blocking and the skip queue

bool ActiveListRecords::AnyBlocking() const {
    return AnyMarked(Blocking, &Blocks);
}

ActiveListRecords::Record ActiveListRecords::FirstBlocking(const Action* actionToIgnore) const {
    Sync();
    std::size_t first = records.size();
    for (const std::size_t slot : marked[Blocking]) {
        const Record& record = records[slot];
        if (slot < first && record && Blocks(*record) &&
            (actionToIgnore == nullptr || record->actionList->IndexOf(actionToIgnore) < 0))
            first = slot;
    }
    return first < records.size() ? records[first] : nullptr;
}

bool ActiveListRecords::AnyUnfreezing() const {
    return AnyMarked(Unfreezing, &Unfreezes);
}

bool ActiveListRecords::AnyRunningInSkipQueue() const {
    return AnyMarked(RunningInSkipQueue, &RunsInSkipQueue);
}

void ActiveListRecords::LeaveSkipQueue() {
    Sync();
    const auto bit = static_cast<std::uint8_t>(1u << InSkipQueue);
    for (const std::size_t slot : marked[InSkipQueue]) {
        filing[slot].marks &= static_cast<std::uint8_t>(~bit);
        if (const Record& record = records[slot]) {
            record->inSkipQueue = false;
            SetMark(slot, Unneeded);
        }
    }
    marked[InSkipQueue].clear();
}

// Purging

void ActiveListRecords::Purge(bool everyRecord, const std::function<void(const ActiveList&)>& removing) {
    Sync();
    const bool sweep = everyRecord || records.size() >= sweepAt;
    const auto bit = static_cast<std::uint8_t>(1u << Unneeded);
    // The marks are taken into a kept buffer, so that a purge per ended list allocates nothing.
    visiting.clear();
    visiting.swap(marked[Unneeded]);
    for (const std::size_t slot : visiting)
        filing[slot].marks &= static_cast<std::uint8_t>(~bit);
    if (sweep) {
        visiting.resize(records.size());
        std::iota(visiting.begin(), visiting.end(), std::size_t{0});
    } else {
        std::sort(visiting.begin(), visiting.end());
    }
    std::size_t kept = 0;
    for (const std::size_t slot : visiting) {
        const Record& record = records[slot];
        if (!record || record->IsNecessary()) continue;
        if (removing) removing(*record);
        visiting[kept++] = slot;
    }
    visiting.resize(kept);
    // Taking most records out one by one would cost more than filing the rest again.
    if (kept * 2 >= size()) {
        for (const std::size_t slot : visiting)
            records[slot] = nullptr;
        holes += kept;
        Rebuild();
    } else {
        for (const std::size_t slot : visiting)
            RemoveSlot(slot);
        CompactWhenHalfEmpty();
    }
    if (sweep) sweepAt = std::max(minimumSweep, size() * 2);
}

} // namespace Kel
