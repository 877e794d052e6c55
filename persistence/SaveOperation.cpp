/*
 * Carries one save from the live records to written text. BeginOperation completes the main record
 * and copies the data on the main thread; SendSaveToFile then serialises the copies, joins the two
 * texts and hands them to the file handler, either at once or on a worker thread. A SaveReport
 * brings log lines and the result back, directly to the save system on the main thread, or through
 * WorkerReport and the saveThreadComplete flag that Update polls. A finished save ends in
 * SaveSystem::OnCompleteSaveOperation, which destroys this component.
 */
#include "persistence/SaveOperation.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeVariables.h"
#include "menus/PlayerMenus.h"
#include "persistence/LevelStorage.h"
#include "persistence/SaveFileHandler.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "persistence/Serializer.h"
#include "platform/StringUtil.h"
#include "runtime/StateHandler.h"
#include "speech/RuntimeLanguages.h"

#include "characters/Player.h"

namespace Kel {

namespace {

// The rest of the main record, from the persistent components; main thread only.
void CompleteMainData(MainData& mainData) {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->SaveMainData(mainData);
    const auto settings = KickStarter::settingsManager();
    if (settings) mainData.movementMethod = static_cast<int>(settings->movementMethod);
    // With no player in the scene the settings' empty-player ID is stored; if the settings are
    // missing too, the field keeps its earlier value.
    if (const Player* player = KickStarter::player())
        mainData.currentPlayerID = player->ID();
    else if (settings)
        mainData.currentPlayerID = settings->GetEmptyPlayerID();
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        const auto& selected = inventory->SelectedInstance();
        // An invalid selection is written as -1 so that an item selected at an earlier save does
        // not linger in the reused record. isGivingItem is left alone then.
        if (InvInstance::IsValid(selected)) {
            mainData.selectedInventoryID = selected->ItemID();
            mainData.isGivingItem = selected->GetSelectItemMode() == SelectItemMode::Give;
        } else {
            mainData.selectedInventoryID = -1;
        }
    }
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) variables->SaveMainData(mainData);
    if (const PlayerMenus* menus = KickStarter::playerMenus()) menus->SaveMainData(mainData);
    if (const RuntimeLanguages* languages = KickStarter::runtimeLanguages())
        languages->SaveMainData(mainData);
    if (const SceneChanger* sceneChanger = KickStarter::sceneChanger()) sceneChanger->SaveMainData(mainData);
}

// The player records are held by shared pointer, so a plain copy of SaveData would leave the
// worker reading records that the main thread may still change. Null entries stay null, which
// keeps the positions in the list.
SaveData DeepCopy(const SaveData& saveData) {
    SaveData copy;
    copy.mainData = saveData.mainData;
    if (saveData.playerData) {
        copy.playerData.emplace();
        for (const auto& record : *saveData.playerData)
            copy.playerData->push_back(record ? std::make_shared<PlayerData>(*record) : nullptr);
    }
    return copy;
}

LevelDataList DeepCopy(const LevelDataList& levels) {
    LevelDataList copy;
    copy.reserve(levels.size());
    for (const auto& level : levels) {
        if (!level) {
            copy.push_back(nullptr);
            continue;
        }
        // Copying a level duplicates its transform pointers, not the transforms behind them. The
        // loop below therefore swaps each non-null pointer for one to a fresh copy.
        auto levelCopy = std::make_shared<SingleLevelData>(*level);
        if (levelCopy->allTransformData)
            for (auto& transform : *levelCopy->allTransformData)
                if (transform) transform = std::make_shared<TransformData>(*transform);
        copy.push_back(std::move(levelCopy));
    }
    return copy;
}

void LogOnMainThread(Ostra::LogType type, const std::string& message) {
    if (type == Ostra::LogType::Warning)
        KelDebug::LogWarning(message);
    else if (type == Ostra::LogType::Error)
        KelDebug::LogError(message);
    else
        KelDebug::Log(message);
}

// On the main thread the store reports straight to the save system.
class MainThreadReport : public SaveReport {
public:
    void Log(Ostra::LogType type, std::string message) override { LogOnMainThread(type, message); }
    void OnFinishSaveRequest(const SaveFile& saveFile, bool wasSuccesful) override {
        // The save system passes this on to the operation that matches saveFile, so on this route
        // the result returns to SaveOperation::OnFinishSaveRequest.
        if (SaveSystem* saveSystem = KickStarter::saveSystem())
            saveSystem->OnFinishSaveRequest(saveFile, wasSuccesful);
    }
};

} // namespace

// Filled by the worker only; read by the main thread only once the operation's flag says the
// worker is done.
class SaveOperation::WorkerReport : public SaveReport {
public:
    explicit WorkerReport(SaveOperation& operation) : operation(operation) {}

    void Log(Ostra::LogType type, std::string message) override {
        lines.emplace_back(type, std::move(message));
    }
    void OnFinishSaveRequest(const SaveFile& saveFile, bool wasSuccesful) override {
        // The result is written before the flag's release store. Update reads the flag with
        // acquire, so once it sees true it also sees success and the lines logged before it.
        // Reversing the two steps would let it read a stale result.
        success = wasSuccesful && operation.Matches(saveFile);
        operation.saveThreadComplete.store(true, std::memory_order_release);
    }

    SaveOperation& operation;
    std::vector<std::pair<Ostra::LogType, std::string>> lines;
    bool success = false;
};

SaveOperation::SaveOperation() = default;

SaveOperation::~SaveOperation() {
    // Destroying a std::thread that is still joinable ends the program, and the worker uses this
    // object's members, so it has to finish first.
    Join();
}

void SaveOperation::OnDestroy() {
    Join();
}

void SaveOperation::Join() {
    // Not joinable means that no worker was started or that it was joined already, so Update,
    // OnDestroy and the destructor can each call this.
    if (worker.joinable()) worker.join();
}

void SaveOperation::BeginOperation(std::shared_ptr<SaveData> data, const SaveFile& saveFile) {
    saveData = std::move(data);
    requestedSave = saveFile;
    const auto settings = KickStarter::settingsManager();
    threaded = settings && settings->saveWithThreading;

    // The main record has to be complete before DeepCopy runs below, because the copy, not
    // saveData, is what gets serialised.
    if (saveData) CompleteMainData(saveData->mainData);
    // Both handlers are fetched here and kept, so the worker has no need to ask SaveSystem for
    // them while the main thread might be replacing an override.
    saveFileHandler = SaveSystem::SaveFileHandler();
    fileFormatHandler = SaveSystem::FileFormatHandler();
    saveFileHandler->PrepareSave(requestedSave);
    if (saveData) snapshot = DeepCopy(*saveData);
    if (const LevelStorage* levelStorage = KickStarter::levelStorage())
        levelSnapshot = DeepCopy(levelStorage->allLevelData);

    if (!threaded) {
        SendSaveToFile();
        return;
    }
    // The report must exist before the thread starts, since SendSaveToFile dereferences it when
    // threaded is set.
    workerReport = std::make_unique<WorkerReport>(*this);
    worker = std::thread([this] { SendSaveToFile(); });
}

void SaveOperation::SendSaveToFile() {
    // Works from the snapshots and the stored handlers, as it may run on either thread. allData is
    // a member because Update may still have to write it after the worker has ended.
    const std::string mainText = Serializer::SerializeObject(snapshot, true, fileFormatHandler.get());
    const std::string levelText = fileFormatHandler->SerializeAllRoomData(levelSnapshot);
    allData = MergeData(mainText, levelText);

    MainThreadReport mainReport;
    SaveReport& report = threaded ? static_cast<SaveReport&>(*workerReport) : mainReport;
    // A record that cannot be written is a failed save, never an empty slot.
    if (mainText.empty()) {
        report.Log(Ostra::LogType::Warning, "Could not save data to file '" + requestedSave.fileName +
                                                "'. Exception: the save data could not be serialised");
        report.OnFinishSaveRequest(requestedSave, false);
        return;
    }
    // A handler that cannot save from a worker gets no Save call here. The worker stops after the
    // serialising, marks that part as a success and leaves the writing of allData to Update.
    if (threaded && !saveFileHandler->SupportsSaveThreading()) {
        workerReport->success = true;
        saveThreadComplete.store(true, std::memory_order_release);
        return;
    }
    saveFileHandler->Save(requestedSave, allData, report);
}

void SaveOperation::DeliverWorkerLines() {
    if (!workerReport) return;
    for (const auto& [type, message] : workerReport->lines)
        LogOnMainThread(type, message);
    // Cleared so that a later call cannot log the same lines twice.
    workerReport->lines.clear();
}

void SaveOperation::Update() {
    if (!saveThreadComplete.load(std::memory_order_acquire)) return;
    // Lowered at once, so the following frames do not deliver the same result again.
    saveThreadComplete.store(false, std::memory_order_relaxed);
    // The flag is raised from inside the worker, which may still be returning from its call.
    // Joining first means nothing else touches the report or allData below.
    Join();
    DeliverWorkerLines();
    const bool success = workerReport && workerReport->success;
    // Second half of a save whose handler does not support threading: the text is ready and is now
    // written from the main thread. The result then arrives through MainThreadReport, so this
    // branch must return without completing the operation itself.
    if (success && !saveFileHandler->SupportsSaveThreading()) {
        threaded = false;
        MainThreadReport mainReport;
        saveFileHandler->Save(requestedSave, allData, mainReport);
        return;
    }
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (!success) {
        // The failure event goes out before OnCompleteSaveOperation, which raises no event of its
        // own for a failed save.
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnSave(FileAccessState::Fail, requestedSave.saveID);
    }
    if (saveSystem != nullptr) saveSystem->OnCompleteSaveOperation(requestedSave, success, this);
}

bool SaveOperation::Matches(const SaveFile& saveFile) const {
    // Save ID and profile ID together identify a request; label, picture and time are not
    // compared.
    return saveFile.saveID == requestedSave.saveID && saveFile.profileID == requestedSave.profileID;
}

void SaveOperation::OnFinishSaveRequest(bool wasSuccesful) {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (!wasSuccesful) {
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnSave(FileAccessState::Fail, requestedSave.saveID);
    }
    if (saveSystem != nullptr) saveSystem->OnCompleteSaveOperation(requestedSave, wasSuccesful, this);
}

std::string SaveOperation::MergeData(const std::string& mainData, const std::string& levelData) {
    using Ostra::StringUtil;
    // A divider occurring inside either half is replaced first, so the first divider in the merged
    // text is the join between them. SaveSystem::GetDivider relies on this, and the Extract
    // methods put the replaced dividers back.
    return StringUtil::Replace(mainData, SaveSystem::mainDataDivider,
                               SaveSystem::mainDataDivider_Replacement) +
           std::string(SaveSystem::mainDataDivider) +
           StringUtil::Replace(levelData, SaveSystem::mainDataDivider,
                               SaveSystem::mainDataDivider_Replacement);
}

} // namespace Kel
