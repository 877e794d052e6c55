/*
 * Keeps save slots in one of two stores, files in a folder or keys in the preference store, behind
 * the same interface. Both derive a slot's name from the settings' save prefix and a suffix made
 * of save and profile ID, and both list slots by probing each ID below MAX_SAVES, so no index has
 * to be kept in step. PrepareSave must run before Save, because the file store writes to the path
 * it leaves in the SaveFile. Save logs through the report and ends by telling it the result.
 * Labels, times and pictures come from helpers the two stores share, driven by the current
 * settings.
 */
#include "persistence/SaveFileHandler.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/Base64.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/StringUtil.h"
#include "platform/Texture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace Kel {

namespace {

const std::string separator = "/";

// localtime_r fills the caller's own struct, where localtime would return a buffer shared between
// threads.
std::tm LocalTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// Only ever lengthens: 7 at width 2 gives "07", while 123 at width 2 stays "123".
std::string Padded(int value, int width) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < width)
        text.insert(text.begin(), '0');
    return text;
}

// Read anew on each call, so a changed prefix takes effect at once and makes the handlers look for
// differently named slots. Without a settings manager the prefix is empty.
std::string SavePrefix() {
    const auto settings = KickStarter::settingsManager();
    return settings ? settings->SavePrefix() : std::string();
}

// Slot 0 is the autosave, so ExceptWhenAutosaving excludes just that slot. Without settings no
// slot has a picture.
bool ScreenshotsFor(int saveID) {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return false;
    return settings->saveScreenshots == SaveScreenshots::Always ||
           (settings->saveScreenshots == SaveScreenshots::ExceptWhenAutosaving && saveID != 0);
}

// The autosave is tested first, so slot 0 gets its label even in an import list, and without a
// number. Slot 3 gets the save or import label followed by " 3".
std::string SlotLabel(int saveID, bool isImport) {
    if (saveID == 0) return SaveSystem::AutosaveLabel();
    return (isImport ? SaveSystem::ImportLabel() : SaveSystem::SaveLabel()) + " " + std::to_string(saveID);
}

// The time as the settings show it after a label, with a leading blank; "" for None.
std::string TimeString(std::chrono::system_clock::time_point dateTime) {
    // Without settings the date alone is shown. For 14:07 on 5 March 2024, DateOnly gives "
    // (03/05/2024)" and TimeAndDate gives " (03/05/2024 14:07)".
    const auto settings = KickStarter::settingsManager();
    const SaveTimeDisplay display = settings ? settings->saveTimeDisplay : SaveTimeDisplay::DateOnly;
    switch (display) {
    case SaveTimeDisplay::None:
        return "";
    case SaveTimeDisplay::CustomFormat:
        return " (" + FormatTime(dateTime, settings->customSaveFormat) + ")";
    case SaveTimeDisplay::DateOnly:
        return " (" + FormatTime(dateTime, "MM/dd/yyyy") + ")";
    case SaveTimeDisplay::TimeAndDate:
        return " (" + FormatTime(dateTime, "MM/dd/yyyy") + " " + FormatTime(dateTime, "HH:mm") + ")";
    }
    // Reached only if the setting holds a value outside the listed cases; the label then gets no
    // time.
    return "";
}

// A slot's label gets the time it was written, and its sort time unless it is the autosave.
void AddWriteTime(int saveID, std::chrono::system_clock::time_point written, std::string& label,
                  int64_t& updatedTime) {
    // Where updatedTime is not set it keeps the caller's 0, which SaveFile takes as untimed and
    // which sorts ahead of dated slots. That is what keeps the autosave in front although its
    // label does show the time.
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->saveTimeDisplay == SaveTimeDisplay::None) return;
    if (saveID != 0) updatedTime = SecondsSince2015(written);
    label += TimeString(written);
}

// A picture decoded from JPEG bytes, at first of the save system's screenshot size.
std::shared_ptr<Ostra::Texture2D> Screenshot(const std::vector<uint8_t>& bytes) {
    // A null result means no picture, and the callers still list the slot. The size is raised to
    // at least 1 by 1, so a zero or negative screenshot size never reaches the texture.
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (saveSystem == nullptr) return nullptr;
    auto texture = std::make_shared<Ostra::Texture2D>(std::max(1, saveSystem->ScreenshotWidth()),
                                                      std::max(1, saveSystem->ScreenshotHeight()),
                                                      Ostra::TextureFormat::RGB24, false);
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

// 1 January 2000, universal time, in seconds since 1970.
constexpr int64_t start2000 = 946684800;

// What some keys of the preference store hold, to be put back when the store cannot be written:
// a change that failed must not turn up later, when something else saves the store.
class KeptKeys {
public:
    // Reads the store at construction, so it has to be created before the first change to any of
    // these keys.
    explicit KeptKeys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            values.emplace_back(key, Ostra::Prefs::HasKey(key) ? std::optional(Ostra::Prefs::GetString(key))
                                                               : std::nullopt);
    }
    // A key that was absent is deleted again, not set to an empty text: GetSaveFile lists a slot
    // as soon as HasKey finds its key. Restore does not call Prefs::Save itself.
    void Restore() const {
        for (const auto& [key, value] : values) {
            if (value)
                Ostra::Prefs::SetString(key, *value);
            else
                Ostra::Prefs::DeleteKey(key);
        }
    }

private:
    // No value marks a key that did not exist, as distinct from one that held an empty text.
    std::vector<std::pair<std::string, std::optional<std::string>>> values;
};

constexpr const char* noScreenshot = "Cannot save screenshot - SaveFile's screenshot variable is null.";

} // namespace

// A time before 2015 gives a negative result, which SaveFile treats as no time.
int64_t SecondsSince2015(std::chrono::system_clock::time_point time) {
    constexpr int64_t start2015 = 1420070400;
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count() - start2015;
}

// The preference store writes this value as a slot's timestamp, and its GetSaveFile adds start2000
// to get back to seconds since 1970. Both sides must use the same start.
int64_t SecondsSince2000(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count() - start2000;
}

// Walks the pattern in runs of one repeated character, where the letter picks the field and the
// run's length its form. "MM/dd/yyyy" splits into MM, /, dd, / and yyyy, so 5 March 2024 gives
// "03/05/2024". Names are English whatever the system's language. There is no quoting, so a
// pattern letter inside a literal word is replaced as well.
std::string FormatTime(std::chrono::system_clock::time_point time, const std::string& pattern) {
    static constexpr std::array<const char*, 12> months = {"January",   "February", "March",    "April",
                                                           "May",       "June",     "July",     "August",
                                                           "September", "October",  "November", "December"};
    static constexpr std::array<const char*, 7> days = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                        "Thursday", "Friday", "Saturday"};
    const std::tm t = LocalTime(time);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        // The run is at least 1 long, so the outer loop moves on even for characters that mean
        // nothing here.
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        const int n = static_cast<int>(run);
        switch (c) {
        case 'y':
            // One or two letters give the year within its century: 2005 is "5" for y and "05" for
            // yy. Longer runs give the full year, padded to the run's length. tm_year counts from
            // 1900.
            out += n <= 2 ? Padded((t.tm_year + 1900) % 100, n) : Padded(t.tm_year + 1900, n);
            break;
        case 'M':
            // tm_mon starts at 0, so it indexes the names directly but needs 1 added as a number.
            // March is "3", "03", "Mar" or "March" for one to four letters.
            out += n >= 4   ? std::string(months[t.tm_mon])
                   : n == 3 ? std::string(months[t.tm_mon]).substr(0, 3)
                            : Padded(t.tm_mon + 1, n);
            break;
        case 'd':
            // One or two letters give the day of the month, three or more the weekday. tm_wday is
            // 0 on Sunday, so the table of names has to begin there.
            out += n >= 4   ? std::string(days[t.tm_wday])
                   : n == 3 ? std::string(days[t.tm_wday]).substr(0, 3)
                            : Padded(t.tm_mday, n);
            break;
        case 'H':
            // The width stops at 2 for hours, minutes and seconds, so HHH prints the same as HH.
            out += Padded(t.tm_hour, std::min(n, 2));
            break;
        case 'h':
            // On the 12-hour clock both midnight and noon read 12: hour 0 gives 12, hour 12 gives
            // 12 and hour 13 gives 1.
            out += Padded(t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12, std::min(n, 2));
            break;
        case 'm':
            out += Padded(t.tm_min, std::min(n, 2));
            break;
        case 's':
            out += Padded(t.tm_sec, std::min(n, 2));
            break;
        case 't':
            // A single t gives "A" or "P", longer runs the whole "AM" or "PM". Hour 12 already
            // counts as PM.
            out += std::string(t.tm_hour < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2);
            break;
        default:
            // Separators and unknown letters are copied for the full length of the run, so double
            // blanks survive.
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

// Goes through the virtual GetTimeString, so an override changes this label. The labels of listed
// slots are built in GetSaveFile through the shared TimeString instead.
std::string SaveFileHandler_SystemFile::GetDefaultSaveLabel(int saveID) {
    return SlotLabel(saveID, false) + GetTimeString(std::chrono::system_clock::now());
}

// The list is complete before the first deletion, so removing files does not disturb the loop. A
// slot for which Delete returns false does not stop the others.
void SaveFileHandler_SystemFile::DeleteAll(int profileID) {
    for (const SaveFile& saveFile : GatherSaveFiles(profileID))
        Delete(saveFile);
}

// Works on the paths held in the entry and does not rebuild them from the IDs, so the entry should
// come from GetSaveFile or have been through PrepareSave.
bool SaveFileHandler_SystemFile::Delete(const SaveFile& saveFile) {
    if (saveFile.fileName.empty() || !Ostra::Files::Exists(saveFile.fileName)) return false;
    Ostra::Files::Delete(saveFile.fileName);
    if (ScreenshotsFor(saveFile.saveID)) DeleteScreenshot(saveFile.screenshotFilename);
    KelDebug::Log("File deleted: " + saveFile.fileName);
    return true;
}

// The folder, prefix and extension come from the running game's managers, so they are resolved
// here on the main thread. Save then needs nothing but fileName.
void SaveFileHandler_SystemFile::PrepareSave(SaveFile& saveFile) {
    saveFile.fileName = GetSaveDirectory() + separator + GetSaveFilename(saveFile.saveID, saveFile.profileID);
}

// The old save stays whole until the new one is on disk: the text goes to a temporary file in the
// same folder, flushed, which then replaces the slot.
void SaveFileHandler_SystemFile::Save(const SaveFile& saveFile, const std::string& dataToSave,
                                      SaveReport& report) {
    // May run on a worker thread, which is why messages go to the report and not to KelDebug. The
    // checks stop at the first failure: an empty path writes nothing, and a bare file name has no
    // folder to create. Either outcome tells the report exactly once, after its log line.
    const std::string& path = saveFile.fileName;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const bool written = !path.empty() && (folder.empty() || Ostra::Files::CreateDirectory(folder)) &&
                         Ostra::Files::WriteAllText(path, dataToSave);
    if (written) {
        report.Log(Ostra::LogType::Log, "File written: " + path);
        report.OnFinishSaveRequest(saveFile, true);
        return;
    }
    report.Log(Ostra::LogType::Warning,
               "Could not save data to file '" + path + "'. Exception: the file could not be written");
    report.OnFinishSaveRequest(saveFile, false);
}

// A missing file, a failed read and an empty file all give "", so the caller cannot tell them
// apart.
std::string SaveFileHandler_SystemFile::Load(const SaveFile& saveFile, bool doLog) {
    std::string text;
    if (!Ostra::Files::Exists(saveFile.fileName) || !Ostra::Files::ReadAllText(saveFile.fileName, text))
        return "";
    if (doLog && !text.empty()) KelDebug::Log("File read: " + saveFile.fileName);
    return text;
}

// The empty product name selects this game's own folder, and -1 turns the import check off.
std::vector<SaveFile> SaveFileHandler_SystemFile::GatherSaveFiles(int profileID) {
    return GatherSaveFiles(profileID, false, -1, "", "");
}

std::vector<SaveFile> SaveFileHandler_SystemFile::GatherImportFiles(int profileID, int boolID,
                                                                    const std::string& separateProductName,
                                                                    const std::string& separateFilePrefix) {
    // Both names are required. With an empty product name GetSaveDirectory would return this
    // game's own folder, and the search would run there.
    if (separateProductName.empty() || separateFilePrefix.empty()) return {};
    return GatherSaveFiles(profileID, true, boolID, separateProductName, separateFilePrefix);
}

std::optional<SaveFile> SaveFileHandler_SystemFile::GetSaveFile(int saveID, int profileID) {
    return GetSaveFile(saveID, profileID, false, -1, "", "");
}

// Builds one list entry, or none when the slot has no file or fails the import check. For own
// saves the path must match what GetSaveFilename and GetSaveDirectory give PrepareSave, or a
// written save would not be found again. The name is put together here because an import uses the
// other product's prefix.
std::optional<SaveFile> SaveFileHandler_SystemFile::GetSaveFile(int saveID, int profileID, bool isImport,
                                                                int boolID,
                                                                const std::string& separateProductName,
                                                                const std::string& separateFilePrefix) {
    const std::string directory = GetSaveDirectory(separateProductName);
    const std::string prefix = isImport ? separateFilePrefix : SavePrefix();
    const std::string baseName = prefix + SaveSystem::GenerateSaveSuffix(saveID, profileID);
    const std::string fullPath =
        directory + separator + baseName + SaveSystem::FileFormatHandler()->GetSaveExtension();
    if (!Ostra::Files::Exists(fullPath)) return std::nullopt;

    // The check needs the save's contents, so the whole file is read for each import candidate,
    // without a log line. A negative boolID skips this and accepts every file that exists.
    if (isImport && boolID >= 0 && !SaveSystem::DoImportCheck(LoadFile(fullPath, false), boolID))
        return std::nullopt;

    std::string label = SlotLabel(saveID, isImport);
    int64_t updatedTime = 0;
    // If the write time cannot be had, the slot is still listed, with a plain label and
    // updatedTime 0.
    if (const auto written = Ostra::Files::LastWriteTime(fullPath))
        AddWriteTime(saveID, *written, label, updatedTime);

    std::string screenshotFilename;
    std::shared_ptr<Ostra::Texture2D> screenShot;
    // The picture's path is kept even when loading gives no picture. With screenshots off for this
    // slot both stay empty.
    if (ScreenshotsFor(saveID)) {
        screenshotFilename = directory + separator + baseName + ".jpg";
        screenShot = LoadScreenshot(screenshotFilename);
    }
    return SaveFile(saveID, profileID, label, fullPath, screenShot, screenshotFilename, updatedTime);
}

std::vector<SaveFile> SaveFileHandler_SystemFile::GatherSaveFiles(int profileID, bool isImport, int boolID,
                                                                  const std::string& separateProductName,
                                                                  const std::string& separateFilePrefix) {
    std::vector<SaveFile> found;
    // Starts at 0 to include the autosave. Gaps are skipped and the order is by ID: slots 0, 3 and
    // 7 give three entries in that order.
    for (int saveID = 0; saveID < SaveSystem::MAX_SAVES; ++saveID)
        if (auto saveFile =
                GetSaveFile(saveID, profileID, isImport, boolID, separateProductName, separateFilePrefix))
            found.push_back(std::move(*saveFile));
    return found;
}

void SaveFileHandler_SystemFile::SaveScreenshot(const SaveFile& saveFile) {
    if (!saveFile.screenShot) {
        KelDebug::LogWarning(noScreenshot);
        return;
    }
    // The path is built from the IDs, not taken from screenshotFilename, and gives the .jpg the
    // name GetSaveFile looks for. The folder is created first because a picture may be written
    // before any save has made it.
    const std::string path =
        GetSaveDirectory() + separator + GetSaveFilename(saveFile.saveID, saveFile.profileID, ".jpg");
    Ostra::Files::CreateDirectory(GetSaveDirectory());
    if (Ostra::Files::WriteAllBytes(path, saveFile.screenShot->EncodeToJPG()))
        KelDebug::Log("Saved screenshot: " + path);
}

void SaveFileHandler_SystemFile::DeleteScreenshot(const std::string& screenshotFilename) {
    if (!screenshotFilename.empty() && Ostra::Files::Exists(screenshotFilename))
        Ostra::Files::Delete(screenshotFilename);
}

// Gives null when there is no save system, no file, or bytes that cannot be read or decoded.
std::shared_ptr<Ostra::Texture2D> SaveFileHandler_SystemFile::LoadScreenshot(const std::string& fileName) {
    if (KickStarter::saveSystem() == nullptr || !Ostra::Files::Exists(fileName)) return nullptr;
    std::vector<uint8_t> bytes;
    if (!Ostra::Files::ReadAllBytes(fileName, bytes)) return nullptr;
    return Screenshot(bytes);
}

// The override includes its dot, as in ".jpg", and leaves the rest of the name alone, so a picture
// always sits beside its save.
std::string SaveFileHandler_SystemFile::GetSaveFilename(int saveID, int profileID,
                                                        const std::string& extensionOverride) {
    const std::string extension =
        extensionOverride.empty() ? SaveSystem::FileFormatHandler()->GetSaveExtension() : extensionOverride;
    return SavePrefix() + SaveSystem::GenerateSaveSuffix(saveID, profileID) + extension;
}

// For another product the last folder name is swapped: "/data/Game" with "Other" gives
// "/data/Other".
std::string SaveFileHandler_SystemFile::GetSaveDirectory(const std::string& separateProjectName) {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    std::string folder =
        saveSystem != nullptr ? saveSystem->PersistentDataPath() : Ostra::Application::persistentDataPath();
    if (separateProjectName.empty()) return folder;
    // Without a slash the whole text counts as the last part. A folder ending in a slash has an
    // empty last part and is returned unchanged.
    const size_t slash = folder.find_last_of('/');
    const std::string lastPart = slash == std::string::npos ? folder : folder.substr(slash + 1);
    if (lastPart.empty()) return folder;
    // Only the last part names the product: an earlier folder of the same name stays.
    return folder.substr(0, folder.size() - lastPart.size()) + separateProjectName;
}

std::string SaveFileHandler_SystemFile::GetTimeString(std::chrono::system_clock::time_point dateTime) {
    return TimeString(dateTime);
}

// Like Load, but takes a full path, so the import check can read a file before there is an entry
// for it.
std::string SaveFileHandler_SystemFile::LoadFile(const std::string& fullFilename, bool doLog) {
    std::string text;
    if (!Ostra::Files::Exists(fullFilename) || !Ostra::Files::ReadAllText(fullFilename, text)) return "";
    if (doLog && !text.empty()) KelDebug::Log("File Read: " + fullFilename);
    return text;
}

// SaveFileHandler_Ferrow

std::string SaveFileHandler_Ferrow::GetPrefKeyName(int saveID, int profileID) {
    // Each method here rebuilds the key from the two IDs and the current prefix, and the timestamp
    // and picture keys are this key with an ending added.
    return SavePrefix() + SaveSystem::GenerateSaveSuffix(saveID, profileID);
}

std::string SaveFileHandler_Ferrow::GetDefaultSaveLabel(int saveID) {
    return SlotLabel(saveID, false) + TimeString(std::chrono::system_clock::now());
}

void SaveFileHandler_Ferrow::DeleteAll(int profileID) {
    for (const SaveFile& saveFile : GatherSaveFiles(profileID))
        Delete(saveFile);
}

// The main key alone decides whether the slot exists. All three keys go in one write, so no
// timestamp or picture is left behind for a later save in the same slot.
bool SaveFileHandler_Ferrow::Delete(const SaveFile& saveFile) {
    const std::string key = GetPrefKeyName(saveFile.saveID, saveFile.profileID);
    if (!Ostra::Prefs::HasKey(key)) return false;
    const std::vector<std::string> keys = {key, key + "_timestamp", key + "_screenshot"};
    const KeptKeys kept(keys);
    for (const std::string& each : keys)
        Ostra::Prefs::DeleteKey(each);
    // On failure the keys return to their former contents and the slot counts as not deleted.
    if (!Ostra::Prefs::Save()) {
        kept.Restore();
        return false;
    }
    KelDebug::Log("Ferrow key deleted: " + key);
    return true;
}

// This store does not read fileName back; the key is put there so that the entry matches the one
// GetSaveFile builds.
void SaveFileHandler_Ferrow::PrepareSave(SaveFile& saveFile) {
    saveFile.fileName = GetPrefKeyName(saveFile.saveID, saveFile.profileID);
}

void SaveFileHandler_Ferrow::Save(const SaveFile& saveFile, const std::string& dataToSave,
                                  SaveReport& report) {
    const std::string key = GetPrefKeyName(saveFile.saveID, saveFile.profileID);
    // Taken before the first SetString, and limited to the two keys changed here. The picture key
    // is written separately by SaveScreenshot.
    const KeptKeys kept({key, key + "_timestamp"});
    Ostra::Prefs::SetString(key, dataToSave);
    Ostra::Prefs::SetString(key + "_timestamp",
                            std::to_string(SecondsSince2000(std::chrono::system_clock::now())));
    if (Ostra::Prefs::Save()) {
        report.Log(Ostra::LogType::Log, "Ferrow key written: " + key);
        report.OnFinishSaveRequest(saveFile, true);
        return;
    }
    // Restored before the report is told, so whoever reacts to the failure already finds the old
    // slot in place.
    kept.Restore();
    report.Log(Ostra::LogType::Warning, "Could not write Ferrow key: " + key);
    report.OnFinishSaveRequest(saveFile, false);
}

std::string SaveFileHandler_Ferrow::Load(const SaveFile& saveFile, bool doLog) {
    const std::string key = GetPrefKeyName(saveFile.saveID, saveFile.profileID);
    std::string text = Ostra::Prefs::GetString(key);
    if (doLog && !text.empty()) KelDebug::Log("Ferrow key read: " + key);
    return text;
}

std::vector<SaveFile> SaveFileHandler_Ferrow::GatherSaveFiles(int profileID) {
    std::vector<SaveFile> found;
    for (int saveID = 0; saveID < SaveSystem::MAX_SAVES; ++saveID)
        if (auto saveFile = GetSaveFile(saveID, profileID)) found.push_back(std::move(*saveFile));
    return found;
}

// A slot is listed whenever its main key exists; a missing or unreadable timestamp or picture only
// leaves that detail out.
std::optional<SaveFile> SaveFileHandler_Ferrow::GetSaveFile(int saveID, int profileID) {
    const std::string key = GetPrefKeyName(saveID, profileID);
    if (!Ostra::Prefs::HasKey(key)) return std::nullopt;
    std::string label = SlotLabel(saveID, false);
    int64_t updatedTime = 0;
    const std::string stamp = Ostra::Prefs::GetString(key + "_timestamp");
    int64_t seconds = 0;
    // Reaching the end of the text is required as well as a successful parse: "123abc" would
    // otherwise pass as 123. A missing stamp is accepted silently, while a malformed one is
    // logged.
    const auto [end, error] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), seconds);
    if (!stamp.empty() && error == std::errc() && end == stamp.data() + stamp.size()) {
        // Shifts the stamp back to seconds since 1970: 100 becomes 946684900.
        const std::chrono::system_clock::time_point written{std::chrono::seconds(seconds + start2000)};
        AddWriteTime(saveID, written, label, updatedTime);
    } else if (!stamp.empty()) {
        KelDebug::LogWarning("Ferrow key " + key +
                             "_timestamp does not hold a time; the save is listed without one.");
    }
    std::shared_ptr<Ostra::Texture2D> screenShot;
    // Text that does not decode, or decodes to no bytes, gives no picture and never reaches the
    // JPEG decoder.
    if (ScreenshotsFor(saveID))
        if (const auto bytes = Ostra::Base64::Decode(Ostra::Prefs::GetString(key + "_screenshot")))
            if (!bytes->empty()) screenShot = Screenshot(*bytes);
    // The key stands in for a file name, and the screenshot file name is empty because the picture
    // lies in the store itself.
    return SaveFile(saveID, profileID, label, key, screenShot, "", updatedTime);
}

std::vector<SaveFile> SaveFileHandler_Ferrow::GatherImportFiles(int, int, const std::string&,
                                                                const std::string&) {
    return {};
}

void SaveFileHandler_Ferrow::SaveScreenshot(const SaveFile& saveFile) {
    if (!saveFile.screenShot) {
        KelDebug::LogWarning(noScreenshot);
        return;
    }
    const std::string key = GetPrefKeyName(saveFile.saveID, saveFile.profileID) + "_screenshot";
    // The picture is a write of its own, apart from Save. If it fails, the previous picture is put
    // back and the slot's text is not touched.
    const KeptKeys kept({key});
    Ostra::Prefs::SetString(key, Ostra::Base64::Encode(saveFile.screenShot->EncodeToJPG()));
    if (!Ostra::Prefs::Save()) kept.Restore();
}

} // namespace Kel
