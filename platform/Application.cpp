/*
 * Keeps the application's settings and recorded requests in one process-wide State, which the
 * static methods read and write. The folder getters work lazily: the first call finds a default
 * and stores it, and later calls return the stored text until a setter or ResetState changes it.
 * pathMutex covers the two folders, their flags and the product name; the getters and setters of
 * the other fields do not take it. Quit, OpenURL and Vibrate leave a record in State, and Quit
 * also raises the event that quitting() hands out.
 */
#include "platform/Application.h"

#include "platform/Debug.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace Ostra {

namespace fs = std::filesystem;

namespace {

struct State {
    // Empty means not yet looked up; the getter fills it on the first request.
    std::optional<std::string> dataPath;
    std::optional<std::string> persistentDataPath;
    // True while the folder was derived from the product name, so SetProductName knows it may drop
    // it.
    bool persistentPathIsDefault = false;
    bool persistentFolderReady = false;
    SystemLanguage systemLanguage = SystemLanguage::English;
    // With this start value isMobilePlatform() is true until SetPlatform names a platform that is
    // not mobile.
    RuntimePlatform platform = RuntimePlatform::Android;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    int targetFrameRate = -1;
    bool runInBackground = false;
    int vibrationCount = 0;
};

State state;
// A setting, not start-up state: it outlives ResetState like the persistent-data folder.
std::string product = "Game";
// The save thread asks for the folders too.
std::mutex pathMutex;

// A function-local static is built on the first call, so a handler can be added even from another
// file's static initialiser.
MulticastEvent<void()>& QuittingEvent() {
    static MulticastEvent<void()> event;
    return event;
}

std::string DefaultDataPath() {
    std::error_code ec;
    // On Linux this link names the running executable, so the result does not depend on the folder
    // the program was started from. If it cannot be read, the current folder is used, and "." if
    // that fails too.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && program.has_parent_path()) return program.parent_path().string();
    const fs::path current = fs::current_path(ec);
    return ec ? std::string(".") : current.string();
}

// The product name as one folder name: lower case, no separators or control characters.
std::string DataFolderName(std::string_view name) {
    std::string folder;
    for (char c : name) {
        // Compared as unsigned: where char is signed, UTF-8 bytes of 0x80 and up would be negative
        // and count as control characters. They pass through unchanged, so "My/Game" becomes
        // "my_game" while accented letters keep their bytes and their case.
        const auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || b < 0x20 || b == 0x7F)
            folder += '_';
        else
            folder += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // These two names would point at the parent folder's own level or above it instead of a folder
    // inside it.
    return folder == "." || folder == ".." ? "_" : folder;
}

// The XDG rule: a relative $XDG_DATA_HOME is ignored. Without a home folder the data goes to the
// temporary folder, with a warning.
std::string DefaultPersistentDataPath(std::string& warning) {
    // Reads product directly, so the caller must hold pathMutex; productName() would lock the same
    // non-recursive mutex again.
    const std::string folder = DataFolderName(product);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && fs::path(xdg).is_absolute()) return (fs::path(xdg) / folder).string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && fs::path(home).is_absolute())
        return (fs::path(home) / ".local/share" / folder).string();
    // The error_code overload reports a missing temporary folder through ec instead of throwing;
    // "/tmp" then takes its place.
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    const std::string fallback = ((ec ? fs::path("/tmp") : temp) / folder).string();
    warning = "No home folder is known; keeping persistent data in '" + fallback + "'.";
    return fallback;
}

// A URL for the log: control characters percent-encoded so they cannot forge log lines, and
// any user name or password before the host hidden.
std::string UrlForLog(std::string_view url) {
    // Declared at function level because url may become a view into it and is read until the end.
    std::string shown;
    const std::size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) {
        const std::size_t authority = scheme + 3;
        // Without a path, query or fragment find_first_of gives npos, which min turns into the end
        // of the text. Stopping here keeps an '@' in the path from being taken for the end of the
        // user name.
        const std::size_t authorityEnd = std::min(url.find_first_of("/?#", authority), url.size());
        const std::size_t at = url.substr(0, authorityEnd).rfind('@');
        if (at != std::string_view::npos && at >= authority) {
            shown = std::string(url.substr(0, authority)) + "***" + std::string(url.substr(at));
            url = shown;
        }
    }
    std::string out;
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            // Room for '%', two hex digits and the terminating null; a newline becomes "%0A".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", b);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string Application::dataPath() {
    std::lock_guard lock(pathMutex);
    if (!state.dataPath) state.dataPath = DefaultDataPath();
    return *state.dataPath;
}

void Application::SetDataPath(std::string path) {
    std::lock_guard lock(pathMutex);
    state.dataPath = std::move(path);
}

std::string Application::streamingAssetsPath() {
    // Takes no lock here, since dataPath() locks pathMutex itself.
    return dataPath() + "/StreamingAssets";
}

std::string Application::persistentDataPath() {
    std::string path;
    std::string warning;
    std::string error;
    {
        // Lookup and folder creation happen under one lock, so two threads asking at once agree on
        // the path and the folder is tried once.
        std::lock_guard lock(pathMutex);
        if (!state.persistentDataPath) {
            state.persistentDataPath = DefaultPersistentDataPath(warning);
            // Set only when the path was derived here, so a folder given by SetPersistentDataPath
            // is not replaced when the product name changes.
            state.persistentPathIsDefault = true;
        }
        if (!state.persistentFolderReady) {
            std::error_code ec;
            // An existing folder is not an error for create_directories, and missing parents are
            // made as well.
            fs::create_directories(*state.persistentDataPath, ec);
            if (ec)
                error = "Cannot create the persistent data folder '" + *state.persistentDataPath +
                        "': " + ec.message();
            // Tried once per setting; later failures show up where the files are written.
            state.persistentFolderReady = true;
        }
        path = *state.persistentDataPath;
    }
    // Logged outside the lock: a log listener may ask for the folder itself.
    if (!warning.empty()) Debug::LogWarning(warning);
    // The path is returned even after a failure, so callers cannot take a returned path as proof
    // that the folder exists.
    if (!error.empty()) Debug::LogError(error);
    return path;
}

void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(pathMutex);
    // An empty path clears the stored one, and the next persistentDataPath() call derives the
    // default again and sets the flag.
    state.persistentDataPath = path.empty() ? std::nullopt : std::optional<std::string>(std::move(path));
    state.persistentPathIsDefault = false;
    // A new setting has not been tried yet, so the next request creates its folder.
    state.persistentFolderReady = false;
}

SystemLanguage Application::systemLanguage() {
    return state.systemLanguage;
}
void Application::SetSystemLanguage(SystemLanguage language) {
    state.systemLanguage = language;
}

RuntimePlatform Application::platform() {
    return state.platform;
}
void Application::SetPlatform(RuntimePlatform value) {
    state.platform = value;
}

bool Application::isMobilePlatform() {
    return state.platform == RuntimePlatform::Android || state.platform == RuntimePlatform::IPhonePlayer;
}

void Application::Quit() {
    // Set before the event is raised, so handlers that ask quitRequested() already see true. A
    // second Quit raises the event again.
    state.quitRequested = true;
    QuittingEvent().Invoke();
}

bool Application::quitRequested() {
    return state.quitRequested;
}
MulticastEvent<void()>& Application::quitting() {
    return QuittingEvent();
}

void Application::OpenURL(std::string_view url) {
    // The record keeps the URL exactly as given; the masking and escaping apply to the log line.
    state.openedUrls.emplace_back(url);
    Debug::Log("Opening URL: " + UrlForLog(url));
}

// Refers to the live list: a later OpenURL adds to it and may move its elements, and ResetState
// empties it.
const std::vector<std::string>& Application::openedUrls() {
    return state.openedUrls;
}

int Application::targetFrameRate() {
    return state.targetFrameRate;
}
void Application::SetTargetFrameRate(int value) {
    state.targetFrameRate = value;
}

bool Application::runInBackground() {
    return state.runInBackground;
}
void Application::SetRunInBackground(bool value) {
    state.runInBackground = value;
}

void Application::Vibrate() {
    ++state.vibrationCount;
}
int Application::vibrationCount() {
    return state.vibrationCount;
}

std::string Application::version() {
    return "1.0";
}
std::string Application::productName() {
    std::lock_guard lock(pathMutex);
    return product;
}

void Application::SetProductName(std::string name) {
    if (name.empty()) {
        // Reported before the lock is taken, because productName() locks pathMutex and a log
        // listener may ask for a folder.
        Debug::LogError("The product name cannot be empty; it stays '" + Application::productName() + "'.");
        return;
    }
    std::lock_guard lock(pathMutex);
    product = std::move(name);
    // A default folder follows the name; one that was set stays.
    if (state.persistentPathIsDefault) {
        // Forgetting the path is enough: the next persistentDataPath() call builds it from the new
        // name and creates that folder. The old folder and its files stay where they are.
        state.persistentDataPath.reset();
        state.persistentPathIsDefault = false;
        state.persistentFolderReady = false;
    }
}
bool Application::isPlaying() {
    return true;
}

void Application::ResetState(std::optional<std::string> persistentDataPath) {
    std::lock_guard lock(pathMutex);
    // Fields not copied below fall back to their start values, including the data path, which is
    // then looked up again when asked for.
    State fresh;
    if (!persistentDataPath) {
        // The path travels with its two flags, so a default folder still follows a later product
        // name and a folder already tried is not tried again.
        fresh.persistentDataPath = std::move(state.persistentDataPath);
        fresh.persistentPathIsDefault = state.persistentPathIsDefault;
        fresh.persistentFolderReady = state.persistentFolderReady;
    } else if (!persistentDataPath->empty()) {
        // The flags stay false: the given folder is created on the next request and does not
        // follow the product name. An empty text skips this branch, leaving no path and so the
        // default.
        fresh.persistentDataPath = std::move(*persistentDataPath);
    }
    state = std::move(fresh);
    QuittingEvent().Clear();
}

} // namespace Ostra
