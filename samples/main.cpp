// kel-play: runs the sample game headless for a number of frames and prints its log.

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "samples/PlayScript.h"
#include "samples/SampleGame.h"
#include "samples/VarrowsPlay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Samples::PlayScript;
using Arguments = std::vector<std::string>;

void Usage(std::FILE* out) {
    std::fputs(
        "usage: kel-play [--game sample|varrows] [--frames N] [--dt SECONDS] [--scene NAME] [--script FILE]\n"
        "                [--data DIR]\n"
        "  --game NAME     the sample game (default) or the path-drawing puzzle game\n"
        "  --frames N      frames to run (default 300)\n"
        "  --dt SECONDS    frame time, above 0 (default 0.0166667)\n"
        "  --scene NAME    first scene (default: build index 0)\n"
        "  --data DIR      folder for preferences and saves (default: the user's data folder)\n"
        "  --script FILE   timed commands, one per line: <frame> <command> [arguments]\n"
        "                  commands: timescale <s>, pause on|off, focus on|off, load <scene>, quit,\n"
        "                  touch begin|move|end|cancel <id> <x> <y>, click <x> <y> [button],\n"
        "                  mouse <x> <y>, key down|up <KeyName>, press <KeyName>,\n"
        "                  button down|up <name>, type <text>;\n"
        "                  with --game varrows also pref <key>, show <object>\n",
        out);
}

template <class T> bool ParseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// Positions are kept well inside what the game may turn into whole pixels.
constexpr float maxCoordinate = 1e6f;

bool ParsePoint(const std::string& x, const std::string& y, Ostra::Vector2& out, std::string& error) {
    if (ParseNumber(x, out.x) && ParseNumber(y, out.y) && std::abs(out.x) <= maxCoordinate &&
        std::abs(out.y) <= maxCoordinate)
        return true;
    error = "the position '" + x + " " + y +
            "' must be two finite numbers of pixels, at most 1000000 away from 0";
    return false;
}

std::optional<bool> OnOff(const Arguments& a) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return std::nullopt;
    return a[0] == "on";
}

std::optional<Ostra::KeyCode> ParseKey(const std::string& name, std::string& error) {
    const Ostra::KeyCode key = Ostra::KeyCodeFromName(name);
    if (key != Ostra::KeyCode::None) return key;
    error = "no key is named '" + name + "'";
    return std::nullopt;
}

// Input commands act through the input driver, so they take effect at the next frame's input
// point; `later` holds what must happen one frame after (releases of clicks and presses).
void DefineInputCommands(PlayScript& script, std::vector<std::function<void()>>& later) {
    using Ostra::InputDriver;
    script.Define("touch", "touch begin|move|end|cancel <id> <x> <y>",
                  [](const Arguments& a, std::string& error) -> PlayScript::Action {
                      int id = 0;
                      Ostra::Vector2 p;
                      if (a.size() != 4 || !ParseNumber(a[1], id)) return {};
                      if (!ParsePoint(a[2], a[3], p, error)) return {};
                      if (a[0] == "begin") return [id, p] { InputDriver::BeginTouch(id, p); };
                      if (a[0] == "move") return [id, p] { InputDriver::MoveTouch(id, p); };
                      if (a[0] == "end")
                          return [id, p] {
                              InputDriver::MoveTouch(id, p);
                              InputDriver::EndTouch(id);
                          };
                      if (a[0] == "cancel")
                          return [id, p] {
                              InputDriver::MoveTouch(id, p);
                              InputDriver::CancelTouch(id);
                          };
                      return {};
                  });
    script.Define("click", "click <x> <y> [button]",
                  [&later](const Arguments& a, std::string& error) -> PlayScript::Action {
                      Ostra::Vector2 p;
                      int button = 0;
                      if (a.size() != 2 && a.size() != 3) return {};
                      if (!ParsePoint(a[0], a[1], p, error)) return {};
                      if (a.size() == 3 && (!ParseNumber(a[2], button) || button < 0 || button > 2)) {
                          error = "the button '" + a[2] + "' must be 0, 1 or 2";
                          return {};
                      }
                      return [&later, p, button] {
                          InputDriver::SetMousePosition(p);
                          InputDriver::PressMouse(button);
                          later.push_back([button] { InputDriver::ReleaseMouse(button); });
                      };
                  });
    script.Define("mouse", "mouse <x> <y>", [](const Arguments& a, std::string& error) -> PlayScript::Action {
        Ostra::Vector2 p;
        if (a.size() != 2 || !ParsePoint(a[0], a[1], p, error)) return {};
        return [p] { InputDriver::SetMousePosition(p); };
    });
    script.Define("key", "key down|up <KeyName>",
                  [](const Arguments& a, std::string& error) -> PlayScript::Action {
                      if (a.size() != 2 || (a[0] != "down" && a[0] != "up")) return {};
                      const auto key = ParseKey(a[1], error);
                      if (!key) return {};
                      if (a[0] == "down") return [key] { InputDriver::PressKey(*key); };
                      return [key] { InputDriver::ReleaseKey(*key); };
                  });
    script.Define("press", "press <KeyName>",
                  [&later](const Arguments& a, std::string& error) -> PlayScript::Action {
                      if (a.size() != 1) return {};
                      const auto key = ParseKey(a[0], error);
                      if (!key) return {};
                      return [&later, key] {
                          InputDriver::PressKey(*key);
                          later.push_back([key] { InputDriver::ReleaseKey(*key); });
                      };
                  });
    script.Define("button", "button down|up <name>",
                  [](const Arguments& a, std::string&) -> PlayScript::Action {
                      if (a.size() != 2 || (a[0] != "down" && a[0] != "up")) return {};
                      return [name = a[1], down = a[0] == "down"] { InputDriver::SetButton(name, down); };
                  });
    script.Define("type", "type <text>", [](const Arguments& a, std::string&) -> PlayScript::Action {
        if (a.empty()) return {};
        std::string text = a[0];
        for (std::size_t i = 1; i < a.size(); ++i)
            text += " " + a[i];
        return [text] { InputDriver::TypeText(text); };
    });
}

// A time scale of 0 or less would freeze the game for the rest of the run; "pause" is for that.
std::optional<float> ParseTimeScale(std::string_view text) {
    float scale = 0;
    if (!ParseNumber(text, scale) || scale <= 0.0f) return std::nullopt;
    return scale;
}

bool IsScene(std::string_view name) {
    return Ostra::SceneManager::GetBuildIndexByName(name) >= 0;
}

std::string SceneNames() {
    std::string names;
    for (int i = 0; i < Ostra::SceneManager::sceneCountInBuildSettings(); ++i)
        names += (i == 0 ? "'" : ", '") + Ostra::SceneManager::GetSceneNameByBuildIndex(i) + "'";
    return names;
}

void DefineCommands(PlayScript& script, bool& quit) {
    script.Define("timescale", "timescale <s>",
                  [](const Arguments& a, std::string& error) -> PlayScript::Action {
                      if (a.size() != 1) return {};
                      const auto scale = ParseTimeScale(a[0]);
                      if (!scale) {
                          error = "the time scale '" + a[0] +
                                  "' must be a finite number above 0 (use 'pause on' to stop time)";
                          return {};
                      }
                      return [scale] { Ostra::Time::SetTimeScale(*scale); };
                  });
    script.Define("pause", "pause on|off", [](const Arguments& a, std::string&) -> PlayScript::Action {
        const auto on = OnOff(a);
        if (!on) return {};
        return [on] { Ostra::Engine::Instance().SetApplicationPause(*on); };
    });
    script.Define("focus", "focus on|off", [](const Arguments& a, std::string&) -> PlayScript::Action {
        const auto on = OnOff(a);
        if (!on) return {};
        return [on] { Ostra::Engine::Instance().SetApplicationFocus(*on); };
    });
    script.Define("load", "load <scene>", [](const Arguments& a, std::string& error) -> PlayScript::Action {
        if (a.size() != 1) return {};
        if (!IsScene(a[0])) {
            error = "no scene is named '" + a[0] + "'; the scenes are " + SceneNames();
            return {};
        }
        return [scene = a[0]] { Ostra::SceneManager::LoadScene(scene); };
    });
    script.Define("quit", "quit", [&quit](const Arguments& a, std::string&) -> PlayScript::Action {
        if (!a.empty()) return {};
        return [&quit] { quit = true; };
    });
}

// Prints a message on one line: line breaks within it (the framework logger's suffix starts
// with two) become a single space.
std::string OneLine(std::string_view message) {
    std::string line;
    bool gap = false;
    for (char c : message) {
        if (c == '\n' || c == '\r') {
            gap = true;
            continue;
        }
        if (gap && (c == ' ' || c == '\t')) continue;
        if (gap && !line.empty()) line += ' ';
        gap = false;
        line += c;
    }
    return line;
}

struct Options {
    int frames = 300;
    float dt = 1.0f / 60.0f;
    std::string scene, scriptPath, dataFolder, game = "sample";
    bool help = false;
};

// The options, or no value with the reason in `error`, naming the argument that is wrong.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            o.help = true;
            continue;
        }
        if (arg != "--frames" && arg != "--dt" && arg != "--scene" && arg != "--game" && arg != "--script" &&
            arg != "--data") {
            error = "unknown argument '" + std::string(arg) + "'";
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        const std::string named = std::string(arg) + " '" + value + "': ";
        if (arg == "--frames") {
            if (!ParseNumber(value, o.frames) || o.frames < 0) {
                error = named + "the frame count must be a whole number of 0 or more";
                return std::nullopt;
            }
        } else if (arg == "--dt") {
            // A frame time of 0 would stop the game's clock; infinity or NaN would break it.
            if (!ParseNumber(value, o.dt) || o.dt <= 0.0f) {
                error = named + "the frame time must be a finite number of seconds above 0";
                return std::nullopt;
            }
        } else if (arg == "--game") {
            if (value != "sample" && value != "varrows") {
                error = named + "the game must be 'sample' or 'varrows'";
                return std::nullopt;
            }
            o.game = value;
        } else if (value.empty()) {
            error = std::string(arg) + " needs a value that is not empty";
            return std::nullopt;
        } else if (arg == "--scene") {
            o.scene = value;
        } else if (arg == "--script") {
            o.scriptPath = value;
        } else {
            o.dataFolder = value;
        }
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "kel-play: %s.\n", error.c_str());
        Usage(stderr);
        return 2;
    }
    if (options->help) {
        Usage(stdout);
        return 0;
    }

    Ostra::Debug::logMessageReceived().Add([](const Ostra::LogEntry& e) {
        const auto type = Ostra::Debug::TypeName(e.type);
        std::printf("[frame %d] %.*s: %s\n", Ostra::Time::frameCount(), static_cast<int>(type.size()),
                    type.data(), OneLine(e.message).c_str());
    });

    // A run under test keeps its progress out of the user's own preferences.
    if (!options->dataFolder.empty()) Ostra::Application::SetPersistentDataPath(options->dataFolder);
    Ostra::Engine& engine = Ostra::Engine::Instance();
    bool quit = false;
    PlayScript script;
    DefineCommands(script, quit);
    std::vector<std::function<void()>> later;
    DefineInputCommands(script, later);
    if (options->game == "varrows")
        Samples::RegisterVarrows(script);
    else
        Samples::RegisterSampleGame();
    if (!options->scene.empty() && !IsScene(options->scene)) {
        std::fprintf(stderr, "kel-play: --scene '%s': no scene has that name; the scenes are %s.\n",
                     options->scene.c_str(), SceneNames().c_str());
        return 2;
    }
    if (!options->scriptPath.empty() && !script.Load(options->scriptPath)) return 1;
    const std::vector<int> tooLate = script.LinesAfter(options->frames);
    if (!tooLate.empty()) {
        std::string lines;
        for (int line : tooLate)
            lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        const bool one = tooLate.size() == 1;
        Ostra::Debug::LogWarning("kel-play: the script's line" + std::string(one ? " " : "s ") + lines +
                                 (one ? " comes" : " come") + " after the last frame (" +
                                 std::to_string(options->frames) + ") and never run" + (one ? "s." : "."));
    }

    if (options->scene.empty())
        Ostra::SceneManager::LoadScene(0);
    else
        Ostra::SceneManager::LoadScene(options->scene);

    for (int frame = 1; frame <= options->frames && !quit; ++frame) {
        for (const auto& action : std::exchange(later, {}))
            action();
        script.RunFrame(frame);
        engine.RunFrame(options->dt);
    }
    engine.Quit();
    std::printf("kel-play: ran %d frames, %.3f s of game time.\n", Ostra::Time::frameCount(),
                Ostra::Time::time());
    return 0;
}
