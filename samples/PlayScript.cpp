/*
 * Reads a text script of timed commands and plays it back frame by frame. Each command is a parser
 * that checks its arguments while the script is being read and returns a callback to run later, so
 * a mistake shows before the first frame. Commands must therefore be defined, and scenes
 * registered, before Load is called. The caller then runs the steps of each frame in two passes,
 * one for ordinary steps and one for those that need the finished frame. The quit flag and the
 * list of delayed releases belong to the caller.
 */
#include "samples/PlayScript.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Framebuffer.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace Samples {

namespace {

using Arguments = std::vector<std::string>;

// Positions are kept well inside what the game may turn into whole pixels.
constexpr float maxCoordinate = 1e6f;

// Both limits are inclusive: 1000000 passes and 1000001 does not. A value that is not a number
// fails the comparisons as well. On failure `out` may be half filled, so callers must drop it.
bool ParsePoint(const std::string& x, const std::string& y, Ostra::Vector2& out, std::string& error) {
    if (ParseNumber(x, out.x) && ParseNumber(y, out.y) && std::abs(out.x) <= maxCoordinate &&
        std::abs(out.y) <= maxCoordinate)
        return true;
    error = "the position '" + x + " " + y +
            "' must be two finite numbers of pixels, at most 1000000 away from 0";
    return false;
}

// No value means bad arguments, while "off" is a value that holds false. Callers must test for the
// value first and only then read it.
std::optional<bool> OnOff(const Arguments& a) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return std::nullopt;
    return a[0] == "on";
}

// None doubles as the sign of an unknown name, so it can never be pressed by a script.
std::optional<Ostra::KeyCode> ParseKey(const std::string& name, std::string& error) {
    const Ostra::KeyCode key = Ostra::KeyCodeFromName(name);
    if (key != Ostra::KeyCode::None) return key;
    error = "no key is named '" + name + "'";
    return std::nullopt;
}

// Input commands act through the input driver, so they take effect at the next frame's input
// point; `later` holds what must happen one frame after (releases of clicks and presses).
void DefineInputCommands(PlayScript& script, std::vector<PlayScript::Action>& later) {
    using Ostra::InputDriver;
    script.Define("touch", "touch begin|move|end|cancel <id> <x> <y>",
                  [](const Arguments& a, std::string& error) -> PlayScript::Action {
                      int id = 0;
                      Ostra::Vector2 p;
                      // An empty callback with no error text makes Load show the usage line;
                      // ParsePoint and the like fill in the error where a more exact reason can be
                      // given.
                      if (a.size() != 4 || !ParseNumber(a[1], id)) return {};
                      if (!ParsePoint(a[2], a[3], p, error)) return {};
                      if (a[0] == "begin") return [id, p] { InputDriver::BeginTouch(id, p); };
                      if (a[0] == "move") return [id, p] { InputDriver::MoveTouch(id, p); };
                      if (a[0] == "end")
                          return [id, p] {
                              // The touch is moved first so that it ends at the point the script
                              // names, not at the last one it was moved to.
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
                      // The button is optional and stays 0 when left out. A third argument of 3 or
                      // -1 is refused with its own message.
                      if (a.size() == 3 && (!ParseNumber(a[2], button) || button < 0 || button > 2)) {
                          error = "the button '" + a[2] + "' must be 0, 1 or 2";
                          return {};
                      }
                      return [&later, p, button] {
                          // The position is set before the press, so that the press belongs to the
                          // new point.
                          InputDriver::SetMousePosition(p);
                          InputDriver::PressMouse(button);
                          // The release waits in `later` for the caller to run it; released at
                          // once, the button would go down and up in the same frame.
                          later.push_back([button] { InputDriver::ReleaseMouse(button); });
                      };
                  });
    script.Define("mouse", "mouse <x> <y>", [](const Arguments& a, std::string& error) -> PlayScript::Action {
        Ostra::Vector2 p;
        if (a.size() != 2 || !ParsePoint(a[0], a[1], p, error)) return {};
        return [p] { InputDriver::SetMousePosition(p); };
    });
    // Nothing is released by itself here: a key put down stays down until the script has a "key
    // up" for it. "press" does both.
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
                      // The key is copied into the callback and is known to hold a value, since an
                      // unknown name returned just above.
                      return [&later, key] {
                          InputDriver::PressKey(*key);
                          later.push_back([key] { InputDriver::ReleaseKey(*key); });
                      };
                  });
    script.Define("button", "button down|up <name>",
                  [](const Arguments& a, std::string&) -> PlayScript::Action {
                      if (a.size() != 2 || (a[0] != "down" && a[0] != "up")) return {};
                      // The name is not checked against the defined buttons, so a misspelt one
                      // does not stop the script from loading.
                      return [name = a[1], down = a[0] == "down"] { InputDriver::SetButton(name, down); };
                  });
    script.Define("type", "type <text>", [](const Arguments& a, std::string&) -> PlayScript::Action {
        if (a.empty()) return {};
        // Load has split the text at white space, so it is joined again with single spaces: "type
        // a   b" types "a b".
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
        // Here `on` surely has a value, and that value may be false: "pause off" passes the test
        // above and resumes the game.
        return [on] { Ostra::Engine::Instance().SetApplicationPause(*on); };
    });
    script.Define("focus", "focus on|off", [](const Arguments& a, std::string&) -> PlayScript::Action {
        const auto on = OnOff(a);
        if (!on) return {};
        return [on] { Ostra::Engine::Instance().SetApplicationFocus(*on); };
    });
    script.Define("load", "load <scene>", [](const Arguments& a, std::string& error) -> PlayScript::Action {
        if (a.size() != 1) return {};
        // Looked up while the script is read, so a scene has to be in the build by then. A name
        // with a space in it would arrive as two arguments and be refused.
        if (!IsScene(a[0])) {
            error = "no scene is named '" + a[0] + "'; the scenes are " + SceneNames();
            return {};
        }
        return [scene = a[0]] { Ostra::SceneManager::LoadScene(scene); };
    });
    script.DefineAfterFrame(
        "snap", "snap <file.png>", [](const Arguments& a, std::string& error) -> PlayScript::Action {
            if (a.size() != 1) return {};
            // The ending is compared letter by letter, so "room.PNG" is refused.
            if (!a[0].ends_with(".png")) {
                error = "the picture '" + a[0] + "' must be a .png file";
                return {};
            }
            // Found out when the script is read, not after the frames it took to
            // get there.
            const std::filesystem::path folder = std::filesystem::path(a[0]).parent_path();
            std::error_code ec;
            // A bare file name has an empty folder part and goes to the current folder, so there
            // is nothing to check. With the error code passed in, a folder that cannot be examined
            // counts as missing and does not throw.
            if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
                error = "the folder of the picture '" + a[0] + "' does not exist";
                return {};
            }
            return [path = a[0]] {
                if (Ostra::Framebuffer::WritePng(path))
                    Ostra::Debug::Log("Snapped the frame to '" + path + "'.");
            };
        });
    script.Define("quit", "quit", [&quit](const Arguments& a, std::string&) -> PlayScript::Action {
        if (!a.empty()) return {};
        // Only raises the caller's flag; other steps of the same frame still run.
        return [&quit] { quit = true; };
    });
}

} // namespace

bool IsScene(std::string_view name) {
    // A negative index means that no scene in the build has the name.
    return Ostra::SceneManager::GetBuildIndexByName(name) >= 0;
}

// Used in error messages: two scenes give "'FirstRoom', 'Parlour'", and none gives an empty text.
std::string SceneNames() {
    std::string names;
    for (int i = 0; i < Ostra::SceneManager::sceneCountInBuildSettings(); ++i)
        names += (i == 0 ? "'" : ", '") + Ostra::SceneManager::GetSceneNameByBuildIndex(i) + "'";
    return names;
}

// The commands keep references to `quit` and `later`, so both must outlive the script and its
// loaded steps.
void DefineStandardCommands(PlayScript& script, bool& quit, std::vector<PlayScript::Action>& later) {
    DefineCommands(script, quit);
    DefineInputCommands(script, later);
}

// A name defined twice keeps the later definition. Steps already loaded hold their own callback
// and are not changed by it.
void PlayScript::Define(std::string name, std::string usage, Command command) {
    commands[std::move(name)] = {std::move(usage), std::move(command), false};
}

void PlayScript::DefineAfterFrame(std::string name, std::string usage, Command command) {
    commands[std::move(name)] = {std::move(usage), std::move(command), true};
}

// All or nothing: steps are gathered in a list of their own and added only when the whole file has
// been read, so a failed load leaves the earlier steps as they were.
bool PlayScript::Load(const std::string& path) {
    std::error_code ec;
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    if (std::filesystem::is_directory(path, ec)) {
        Ostra::Debug::LogError("Cannot open the script '" + path + "': it is a folder.");
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        Ostra::Debug::LogError("Cannot open the script '" + path + "'.");
        return false;
    }
    std::vector<Step> loaded;
    std::string text;
    // Blank lines and comments are counted too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, text); ++number) {
        const std::string where = "Script '" + path + "', line " + std::to_string(number) + ": ";
        std::istringstream words(text);
        std::string frameText, name;
        // Skips lines that are empty or whose first word starts with '#'. A '#' further along is
        // an ordinary argument.
        if (!(words >> frameText) || frameText.front() == '#') continue;
        int frame = 0;
        const auto [end, error] =
            std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
        const bool named = static_cast<bool>(words >> name);
        // The number must take up the whole word: "12x" stops short of the end and is refused, and
        // so is "0", as frames count from 1.
        if (error != std::errc() || end != frameText.data() + frameText.size() || frame < 1 || !named) {
            Ostra::Debug::LogError(where +
                                   "expected '<frame> <command> [arguments]' with a frame of 1 or more "
                                   "and a known command.");
            return false;
        }
        const auto found = commands.find(name);
        if (found == commands.end()) {
            Ostra::Debug::LogError(where + "no command is named '" + name + "'; the commands are " +
                                   CommandNames() + ".");
            return false;
        }
        std::vector<std::string> arguments;
        for (std::string word; words >> word;)
            arguments.push_back(word);
        std::string reason;
        // This runs the command's parser, not its effect: what comes back is the callback for the
        // step's frame, or an empty one if the arguments are refused.
        Action action = found->second.command(arguments, reason);
        if (!action) {
            Ostra::Debug::LogError(where +
                                   (reason.empty() ? "bad arguments; expected '" + found->second.usage + "'"
                                                   : "'" + name + "': " + reason) +
                                   ".");
            return false;
        }
        loaded.push_back({frame, number, std::move(action), found->second.afterFrame});
    }
    // The loop ends in the same way at the end of the file and on a read error. Without this test
    // a script cut short by an error would be taken as complete.
    if (in.bad()) {
        Ostra::Debug::LogError("Cannot read the script '" + path + "'.");
        return false;
    }
    // Adds to what is there, so several scripts can be loaded and played together.
    steps.insert(steps.end(), loaded.begin(), loaded.end());
    return true;
}

// Goes through all steps, so a script need not be sorted by frame; steps of one frame run in the
// order they were loaded. The frame must match exactly, so a frame number the caller leaves out
// loses its steps. An action must not call Load, which would change the list during the loop.
void PlayScript::RunFrame(int frame) {
    for (const Step& step : steps)
        if (step.frame == frame && !step.afterFrame) step.action();
}

// The second pass, for steps such as "snap" that need the picture of the finished frame. Within
// one frame they come after the ordinary steps, even when the script lists them first.
void PlayScript::RunAfterFrame(int frame) {
    for (const Step& step : steps)
        if (step.frame == frame && step.afterFrame) step.action();
}

std::string PlayScript::CommandNames() const {
    std::string names;
    for (const auto& [name, definition] : commands)
        names += (names.empty() ? "'" : ", '") + name + "'";
    return names;
}

// Tells which steps a run that ends at this frame would never reach. With steps at frames 5, 10
// and 20, asking for 10 gives only the line of the last. Both kinds of step count.
std::vector<int> PlayScript::LinesAfter(int frame) const {
    std::vector<int> lines;
    for (const Step& step : steps)
        if (step.frame > frame) lines.push_back(step.line);
    return lines;
}

} // namespace Samples
