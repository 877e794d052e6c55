#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Samples {

// A script of timed commands for kel-play, one per line: "<frame> <command> [arguments...]".
// Blank lines and lines starting with '#' are skipped.
class PlayScript {
public:
    using Command = std::function<bool(const std::vector<std::string>& arguments)>;

    // Adds a command; it returns false when its arguments are wrong.
    void Define(std::string name, Command command);
    // Reads a script file; a bad line is reported with its number and the whole script refused.
    bool Load(const std::string& path);
    // Runs the commands due at this frame, in file order.
    void RunFrame(int frame);

private:
    struct Step {
        int frame;
        int line;
        std::string command;
        std::vector<std::string> arguments;
    };
    std::map<std::string, Command, std::less<>> commands;
    std::vector<Step> steps;
};

} // namespace Samples
