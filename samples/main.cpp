// kel-play: runs the sample game headless for a number of frames and prints its log.

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "samples/PlayScript.h"
#include "samples/SampleGame.h"
#include "samples/VarrowsPlay.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void Usage() {
    std::puts(
        "usage: kel-play [--game sample|varrows] [--frames N] [--dt SECONDS] [--scene NAME] [--script FILE]\n"
        "                [--data DIR] [--screen WIDTHxHEIGHT]\n"
        "  --game NAME     the sample game (default) or the path-drawing puzzle game\n"
        "  --frames N      frames to run (default 300)\n"
        "  --dt SECONDS    frame time (default 0.0166667)\n"
        "  --scene NAME    first scene (default: build index 0)\n"
        "  --data DIR      folder for preferences and saves (default: the user's data folder)\n"
        "  --screen WxH    screen size in pixels (default 1920x1080)\n"
        "  --script FILE   timed commands, one per line: <frame> <command> [arguments]\n"
        "                  commands: timescale <s>, pause on|off, focus on|off, load <scene>, quit,\n"
        "                  touch begin|move|end|cancel <id> <x> <y>, click <x> <y> [button],\n"
        "                  mouse <x> <y>, key down|up <KeyName>, press <KeyName>,\n"
        "                  button down|up <name>, type <text>;\n"
        "                  with --game varrows also pref <key>, show <object>");
}

template <class T> bool ParseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool OnOff(const std::vector<std::string>& a, bool& out) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return false;
    out = a[0] == "on";
    return true;
}

bool ParsePoint(const std::string& x, const std::string& y, Ostra::Vector2& out) {
    return ParseNumber(x, out.x) && ParseNumber(y, out.y);
}

// "1024x768": both sizes above 0.
bool ParseScreen(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    return x != std::string_view::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0;
}

bool ParseKey(const std::string& name, Ostra::KeyCode& out) {
    out = Ostra::KeyCodeFromName(name);
    return out != Ostra::KeyCode::None;
}

// Input commands act through the input driver, so they take effect at the next frame's input
// point; `later` holds what must happen one frame after (releases of clicks and presses).
void DefineInputCommands(Samples::PlayScript& script, std::vector<std::function<void()>>& later) {
    using Ostra::InputDriver;
    script.Define("touch", [](const std::vector<std::string>& a) {
        int id = 0;
        Ostra::Vector2 p;
        if (a.size() != 4 || !ParseNumber(a[1], id) || !ParsePoint(a[2], a[3], p)) return false;
        if (a[0] == "begin") {
            InputDriver::BeginTouch(id, p);
        } else if (a[0] == "move") {
            InputDriver::MoveTouch(id, p);
        } else if (a[0] == "end" || a[0] == "cancel") {
            InputDriver::MoveTouch(id, p);
            a[0] == "end" ? InputDriver::EndTouch(id) : InputDriver::CancelTouch(id);
        } else {
            return false;
        }
        return true;
    });
    script.Define("click", [&later](const std::vector<std::string>& a) {
        Ostra::Vector2 p;
        int button = 0;
        if ((a.size() != 2 && a.size() != 3) || !ParsePoint(a[0], a[1], p)) return false;
        if (a.size() == 3 && (!ParseNumber(a[2], button) || button < 0 || button > 2)) return false;
        InputDriver::SetMousePosition(p);
        InputDriver::PressMouse(button);
        later.push_back([button] { InputDriver::ReleaseMouse(button); });
        return true;
    });
    script.Define("mouse", [](const std::vector<std::string>& a) {
        Ostra::Vector2 p;
        if (a.size() != 2 || !ParsePoint(a[0], a[1], p)) return false;
        InputDriver::SetMousePosition(p);
        return true;
    });
    script.Define("key", [](const std::vector<std::string>& a) {
        Ostra::KeyCode key;
        if (a.size() != 2 || !ParseKey(a[1], key) || (a[0] != "down" && a[0] != "up")) return false;
        a[0] == "down" ? InputDriver::PressKey(key) : InputDriver::ReleaseKey(key);
        return true;
    });
    script.Define("press", [&later](const std::vector<std::string>& a) {
        Ostra::KeyCode key;
        if (a.size() != 1 || !ParseKey(a[0], key)) return false;
        InputDriver::PressKey(key);
        later.push_back([key] { InputDriver::ReleaseKey(key); });
        return true;
    });
    script.Define("button", [](const std::vector<std::string>& a) {
        if (a.size() != 2 || (a[0] != "down" && a[0] != "up")) return false;
        InputDriver::SetButton(a[1], a[0] == "down");
        return true;
    });
    script.Define("type", [](const std::vector<std::string>& a) {
        if (a.empty()) return false;
        std::string text = a[0];
        for (std::size_t i = 1; i < a.size(); ++i)
            text += " " + a[i];
        InputDriver::TypeText(text);
        return true;
    });
}

void DefineCommands(Samples::PlayScript& script, bool& quit) {
    script.Define("timescale", [](const std::vector<std::string>& a) {
        float scale = 0;
        if (a.size() != 1 || !ParseNumber(a[0], scale)) return false;
        Ostra::Time::SetTimeScale(scale);
        return true;
    });
    script.Define("pause", [](const std::vector<std::string>& a) {
        bool on = false;
        if (!OnOff(a, on)) return false;
        Ostra::Engine::Instance().SetApplicationPause(on);
        return true;
    });
    script.Define("focus", [](const std::vector<std::string>& a) {
        bool on = false;
        if (!OnOff(a, on)) return false;
        Ostra::Engine::Instance().SetApplicationFocus(on);
        return true;
    });
    script.Define("load", [](const std::vector<std::string>& a) {
        if (a.size() != 1) return false;
        Ostra::SceneManager::LoadScene(a[0]);
        return true;
    });
    script.Define("quit", [&quit](const std::vector<std::string>& a) {
        quit = true;
        return a.empty();
    });
}

} // namespace

int main(int argc, char** argv) {
    int frames = 300;
    int screenWidth = 0, screenHeight = 0;
    float dt = 1.0f / 60.0f;
    std::string scene, scriptPath, dataFolder, game = "sample";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue && ParseNumber(argv[i + 1], frames) && frames >= 0) {
            ++i;
        } else if (arg == "--dt" && hasValue && ParseNumber(argv[i + 1], dt) && dt >= 0.0f) {
            ++i;
        } else if (arg == "--scene" && hasValue) {
            scene = argv[++i];
        } else if (arg == "--game" && hasValue &&
                   (std::string_view(argv[i + 1]) == "sample" ||
                    std::string_view(argv[i + 1]) == "varrows")) {
            game = argv[++i];
        } else if (arg == "--script" && hasValue) {
            scriptPath = argv[++i];
        } else if (arg == "--screen" && hasValue && ParseScreen(argv[i + 1], screenWidth, screenHeight)) {
            ++i;
        } else if (arg == "--data" && hasValue && argv[i + 1][0] != '\0') {
            dataFolder = argv[++i];
        } else {
            Usage();
            return arg == "--help" ? 0 : 2;
        }
    }

    Ostra::Debug::logMessageReceived().Add([](const Ostra::LogEntry& e) {
        const auto type = Ostra::Debug::TypeName(e.type);
        std::printf("[frame %d] %.*s: %s\n", Ostra::Time::frameCount(), static_cast<int>(type.size()),
                    type.data(), e.message.c_str());
    });

    // A run under test keeps its progress out of the user's own preferences.
    if (!dataFolder.empty()) Ostra::Application::SetPersistentDataPath(dataFolder);
    Ostra::Engine& engine = Ostra::Engine::Instance();
    if (screenWidth > 0) Ostra::Screen::SetSize(screenWidth, screenHeight);
    bool quit = false;
    Samples::PlayScript script;
    DefineCommands(script, quit);
    std::vector<std::function<void()>> later;
    DefineInputCommands(script, later);
    if (game == "varrows")
        Samples::RegisterVarrows(script);
    else
        Samples::RegisterSampleGame();
    if (!scriptPath.empty() && !script.Load(scriptPath)) return 1;

    if (scene.empty())
        Ostra::SceneManager::LoadScene(0);
    else
        Ostra::SceneManager::LoadScene(scene);

    for (int frame = 1; frame <= frames && !quit; ++frame) {
        for (const auto& action : std::exchange(later, {}))
            action();
        script.RunFrame(frame);
        engine.RunFrame(dt);
    }
    engine.Quit();
    std::printf("kel-play: ran %d frames, %.3f s of game time.\n", Ostra::Time::frameCount(),
                Ostra::Time::time());
    return 0;
}
