#pragma once

#include "persistence/SaveFile.h"
#include "platform/Debug.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostra {
class Texture2D;
}

namespace Kel {

// Where a store reports the end of a write and the lines it logs meanwhile. A threaded save
// hands the store one that keeps both for the main thread.
class SaveReport {
public:
    virtual ~SaveReport() = default;
    virtual void Log(Ostra::LogType type, std::string message) = 0;
    virtual void OnFinishSaveRequest(const SaveFile& saveFile, bool wasSuccesful) = 0;
};

// Keeps one text per save slot, and its picture.
class iSaveFileHandler {
public:
    virtual ~iSaveFileHandler() = default;

    virtual std::string GetDefaultSaveLabel(int saveID) = 0;
    virtual void DeleteAll(int profileID) = 0;
    // True when something was deleted.
    virtual bool Delete(const SaveFile& saveFile) = 0;
    virtual bool SupportsSaveThreading() = 0;
    // Called on the main thread before Save, which may then run on a worker thread: it fills in
    // whatever Save needs, so that Save reads no state of the game.
    virtual void PrepareSave(SaveFile& saveFile) = 0;
    // Writes the text; ends by telling the report.
    virtual void Save(const SaveFile& saveFile, const std::string& dataToSave, SaveReport& report) = 0;
    // The slot's text, "" when there is none.
    virtual std::string Load(const SaveFile& saveFile, bool doLog) = 0;
    virtual std::vector<SaveFile> GatherSaveFiles(int profileID) = 0;
    virtual std::optional<SaveFile> GetSaveFile(int saveID, int profileID) = 0;
    virtual std::vector<SaveFile> GatherImportFiles(int profileID, int boolID,
                                                    const std::string& separateProductName,
                                                    const std::string& separateFilePrefix) = 0;
    virtual void SaveScreenshot(const SaveFile& saveFile) = 0;
};

// Slots as files in the persistent-data folder: prefix_ID.save (prefix_ID_profile.save with
// profiles), each with its picture in a .jpg of the same name.
class SaveFileHandler_SystemFile : public iSaveFileHandler {
public:
    std::string GetDefaultSaveLabel(int saveID) override;
    void DeleteAll(int profileID) override;
    bool Delete(const SaveFile& saveFile) override;
    void PrepareSave(SaveFile& saveFile) override;
    void Save(const SaveFile& saveFile, const std::string& dataToSave, SaveReport& report) override;
    std::string Load(const SaveFile& saveFile, bool doLog) override;
    bool SupportsSaveThreading() override { return true; }
    std::vector<SaveFile> GatherSaveFiles(int profileID) override;
    std::vector<SaveFile> GatherImportFiles(int profileID, int boolID, const std::string& separateProductName,
                                            const std::string& separateFilePrefix) override;
    std::optional<SaveFile> GetSaveFile(int saveID, int profileID) override;
    virtual std::optional<SaveFile> GetSaveFile(int saveID, int profileID, bool isImport, int boolID,
                                                const std::string& separateProductName,
                                                const std::string& separateFilePrefix);
    virtual std::vector<SaveFile> GatherSaveFiles(int profileID, bool isImport, int boolID,
                                                  const std::string& separateProductName,
                                                  const std::string& separateFilePrefix);
    void SaveScreenshot(const SaveFile& saveFile) override;
    virtual void DeleteScreenshot(const std::string& screenshotFilename);
    virtual std::shared_ptr<Ostra::Texture2D> LoadScreenshot(const std::string& fileName);
    // The slot's file name without folder; profile -1 is the active one, no extension the format's.
    virtual std::string GetSaveFilename(int saveID, int profileID = -1,
                                        const std::string& extensionOverride = "");
    virtual std::string GetSaveDirectory(const std::string& separateProjectName = "");
    // The time as the settings show it after a label, with a leading blank; "" for None.
    virtual std::string GetTimeString(std::chrono::system_clock::time_point dateTime);
    virtual std::string LoadFile(const std::string& fullFilename, bool doLog);
};

// Slots in the engine's preference store under the save prefix + "_" + save ID (+ "_" + profile ID
// with profiles), with the key + "_timestamp" (whole seconds since 1 January 2000, universal time)
// and the key + "_screenshot" (the picture as Base64 JPEG). The store is written as a whole or not
// at all, so a slot is either the old one or the new one. Saves are written on the main thread.
class SaveFileHandler_Ferrow : public iSaveFileHandler {
public:
    std::string GetDefaultSaveLabel(int saveID) override;
    void DeleteAll(int profileID) override;
    bool Delete(const SaveFile& saveFile) override;
    bool SupportsSaveThreading() override { return false; }
    void PrepareSave(SaveFile& saveFile) override;
    void Save(const SaveFile& saveFile, const std::string& dataToSave, SaveReport& report) override;
    std::string Load(const SaveFile& saveFile, bool doLog) override;
    std::vector<SaveFile> GatherSaveFiles(int profileID) override;
    std::optional<SaveFile> GetSaveFile(int saveID, int profileID) override;
    // Another product's preferences are not this one's to read: none.
    std::vector<SaveFile> GatherImportFiles(int profileID, int boolID, const std::string& separateProductName,
                                            const std::string& separateFilePrefix) override;
    void SaveScreenshot(const SaveFile& saveFile) override;

    // Profile -1 is the active one.
    static std::string GetPrefKeyName(int saveID, int profileID);
};

// The seconds from 1 January 2015 to the time.
int64_t SecondsSince2015(std::chrono::system_clock::time_point time);
// The seconds from 1 January 2000 (universal time) to the time.
int64_t SecondsSince2000(std::chrono::system_clock::time_point time);
// A .NET-style date pattern ("MMMM dd, yyyy", "HH:mm") applied to a local time.
std::string FormatTime(std::chrono::system_clock::time_point time, const std::string& pattern);

} // namespace Kel
