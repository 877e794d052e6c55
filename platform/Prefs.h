#pragma once

#include <string>
#include <string_view>

namespace Ostra {

// The key-value preference store. Values are kept in memory, read from
// Application::persistentDataPath() + "/prefs.dat" on first use and written back by Save().
// A corrupt file is reported and read as empty, and stays on disk as it is until the next Save().
// A file that is there but cannot be opened is reported too, and Save() refuses to replace it
// until a Reload() can read it.
// Getting a value of another type than the one stored gives the default. Main thread only.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every value to the file it was read from, atomically; false (and logged) on failure.
    static bool Save();
    // True when a value was set or deleted since the store was read or saved.
    static bool hasUnsavedChanges();
    // Drops what is in memory, unsaved changes included, and reads the file again.
    static void Reload();
    // Forgets what is in memory without touching the file; the next use reads it again, from
    // the persistent-data folder set at that time.
    static void ResetState();

    // The name that starts the file's header line, "<name>Prefs 1" ("Game" until set). Set it at
    // start-up; it is what Save writes. A file whose header carries another name of letters and
    // digits is read all the same, so a change of name loses no preferences. A name with a
    // control character is refused with a logged error.
    static void SetHeaderName(std::string_view name);
    static std::string headerName();
};

} // namespace Ostra
