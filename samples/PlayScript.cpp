#include "samples/PlayScript.h"

#include "platform/Debug.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Samples {

void PlayScript::Define(std::string name, std::string usage, Command command) {
    commands[std::move(name)] = {std::move(usage), std::move(command)};
}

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
    for (int number = 1; std::getline(in, text); ++number) {
        const std::string where = "Script '" + path + "', line " + std::to_string(number) + ": ";
        std::istringstream words(text);
        std::string frameText, name;
        if (!(words >> frameText) || frameText.front() == '#') continue;
        int frame = 0;
        const auto [end, error] =
            std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
        const auto found = (words >> name) ? commands.find(name) : commands.end();
        if (error != std::errc() || end != frameText.data() + frameText.size() || frame < 1 ||
            found == commands.end()) {
            Ostra::Debug::LogError(where +
                                   "expected '<frame> <command> [arguments]' with a frame of 1 or more "
                                   "and a known command.");
            return false;
        }
        std::vector<std::string> arguments;
        for (std::string word; words >> word;)
            arguments.push_back(word);
        std::string reason;
        Action action = found->second.command(arguments, reason);
        if (!action) {
            Ostra::Debug::LogError(where +
                                   (reason.empty() ? "bad arguments; expected '" + found->second.usage + "'"
                                                   : "'" + name + "': " + reason) +
                                   ".");
            return false;
        }
        loaded.push_back({frame, number, std::move(action)});
    }
    if (in.bad()) {
        Ostra::Debug::LogError("Cannot read the script '" + path + "'.");
        return false;
    }
    steps.insert(steps.end(), loaded.begin(), loaded.end());
    return true;
}

void PlayScript::RunFrame(int frame) {
    for (const Step& step : steps)
        if (step.frame == frame) step.action();
}

std::vector<int> PlayScript::LinesAfter(int frame) const {
    std::vector<int> lines;
    for (const Step& step : steps)
        if (step.frame > frame) lines.push_back(step.line);
    return lines;
}

} // namespace Samples
