#pragma once

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Samples {

// A script of timed commands for kel-play, one per line: "<frame> <command> [arguments...]".
// Blank lines and lines starting with '#' are skipped. Every line is checked when the script is
// read, so a script with a bad line never starts.
class PlayScript {
public:
    // What a line does when its frame comes.
    using Action = std::function<void()>;
    // Checks a line's arguments and gives its action; no action when they are wrong, with the
    // reason in `error` (left empty when they just do not fit the command's usage).
    using Command = std::function<Action(const std::vector<std::string>& arguments, std::string& error)>;

    // Adds a command; `usage` shows its arguments, as "click <x> <y> [button]".
    void Define(std::string name, std::string usage, Command command);
    // Adds a command that acts once its frame has been stepped, on what that frame drew.
    void DefineAfterFrame(std::string name, std::string usage, Command command);
    // Reads a script file; a bad line is reported with the file name and line number and the
    // whole script refused.
    bool Load(const std::string& path);
    // Runs the commands due at this frame, in file order, once the frame's scene loads are done
    // and before its physics and input...
    void RunFrame(int frame);
    // ...and those that act on the frame once it has been stepped.
    void RunAfterFrame(int frame);
    // Line numbers of the commands due after `frame`, in file order.
    std::vector<int> LinesAfter(int frame) const;
    // The defined commands' names, quoted, in alphabetical order.
    std::string CommandNames() const;

private:
    struct Definition {
        std::string usage;
        Command command;
        bool afterFrame = false;
    };
    struct Step {
        int frame;
        int line;
        Action action;
        bool afterFrame;
    };
    std::map<std::string, Definition, std::less<>> commands;
    std::vector<Step> steps;
};

// kel-play's own commands: time scale, pause, focus, scene loads, quit and input. "quit" sets
// `quit`; `later` collects what must happen one frame after a line (releases of clicks and presses).
void DefineStandardCommands(PlayScript& script, bool& quit, std::vector<PlayScript::Action>& later);

// Whole-text numbers; floating-point ones must be finite.
template <class T> bool ParseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// Whether the build list has a scene of this name, and the names it has, for messages.
bool IsScene(std::string_view name);
std::string SceneNames();

} // namespace Samples
