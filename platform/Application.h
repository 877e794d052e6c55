#pragma once

#include "platform/MulticastEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

enum class SystemLanguage {
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hungarian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Swedish,
    Turkish,
    Ukrainian,
    Unknown,
};

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

// The running application: its folders, language, platform and the requests it makes of the
// device. Headless: quitting, opening URLs and vibrating are recorded for the engine and the
// tests, never carried out here.
class Application {
public:
    // Where the game's read-only data lives; by default the folder of the running program.
    static std::string dataPath();
    static void SetDataPath(std::string path);
    static std::string streamingAssetsPath();

    // Where saves and preferences go; by default $XDG_DATA_HOME/<folder> or ~/.local/share/<folder>,
    // the folder being the product name in lower case. The folder is created when first asked for.
    // Setting an empty path goes back to the default.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform value);
    static bool isMobilePlatform();

    // Records the request and raises `quitting`; the engine shuts down on it.
    static void Quit();
    static bool quitRequested();
    static MulticastEvent<void()>& quitting();

    // Recorded and logged only: a URL is never handed to a shell or another program.
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& openedUrls();

    // -1: as fast as the platform allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int value);

    // Whether the game goes on while the application is out of focus; off by default.
    static bool runInBackground();
    static void SetRunInBackground(bool value);

    static void Vibrate();
    static int vibrationCount();

    static std::string version();
    // "Game" until set. Set it at start-up, before the persistent-data folder is first asked for;
    // a default folder already found follows a new name. An empty name is refused.
    static std::string productName();
    static void SetProductName(std::string name);
    static bool isPlaying();

    // Back to the start-up state, quitting handlers included. The persistent-data folder stays
    // as set unless a new one is given (an empty one: the default).
    static void ResetState(std::optional<std::string> persistentDataPath = std::nullopt);
};

} // namespace Ostra
