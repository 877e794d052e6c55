#pragma once

#include "persistence/FileFormatHandler.h"
#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"
#include "platform/Component.h"
#include "platform/Debug.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Kel {

class iSaveFileHandler;

// Completes one save. The main record is finished on the main thread; a copy of the records is
// then serialised and written, on a worker thread when saving with threading. The worker reads
// no live component and logs nothing itself: its lines and its result come back to the main
// thread, which raises the save's events in the per-frame step.
class SaveOperation : public Ostra::ScriptBehaviour {
public:
    SaveOperation();
    ~SaveOperation() override;
    std::string_view TypeName() const override { return "Kel.SaveOperation"; }

    void BeginOperation(std::shared_ptr<SaveData> saveData, const SaveFile& saveFile);
    void Update() override;
    void OnDestroy() override;
    bool Matches(const SaveFile& saveFile) const;
    void OnFinishSaveRequest(bool wasSuccesful);
    static std::string MergeData(const std::string& mainData, const std::string& levelData);
    // Waits for the worker, if one runs.
    void Join();

    std::atomic<bool> saveThreadComplete = false;
    std::shared_ptr<SaveData> saveData;
    SaveFile requestedSave;
    std::string allData;

private:
    class WorkerReport;

    void SendSaveToFile();
    void DeliverWorkerLines();

    bool threaded = false;
    std::shared_ptr<iSaveFileHandler> saveFileHandler;
    std::shared_ptr<iFileFormatHandler> fileFormatHandler;
    // What the worker serialises: copies taken on the main thread.
    SaveData snapshot;
    LevelDataList levelSnapshot;
    std::unique_ptr<WorkerReport> workerReport;
    std::thread worker;
};

} // namespace Kel
