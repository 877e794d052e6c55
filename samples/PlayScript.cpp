#include "samples/PlayScript.h"

#include "platform/Debug.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace Samples {

void PlayScript::Define(std::string name, Command command) {
    commands[std::move(name)] = std::move(command);
}

bool PlayScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Ostra::Debug::LogError("Cannot open the script '" + path + "'.");
        return false;
    }
    std::vector<Step> loaded;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        std::istringstream words(text);
        std::string frameText;
        if (!(words >> frameText) || frameText.front() == '#') continue;
        Step step{0, number, {}, {}};
        const auto [end, error] =
            std::from_chars(frameText.data(), frameText.data() + frameText.size(), step.frame);
        if (error != std::errc() || end != frameText.data() + frameText.size() || step.frame < 1 ||
            !(words >> step.command) || commands.find(step.command) == commands.end()) {
            Ostra::Debug::LogError("Script '" + path + "', line " + std::to_string(number) +
                                   ": expected '<frame> <command> [arguments]' with a known command.");
            return false;
        }
        for (std::string word; words >> word;)
            step.arguments.push_back(word);
        loaded.push_back(std::move(step));
    }
    steps.insert(steps.end(), loaded.begin(), loaded.end());
    return true;
}

void PlayScript::RunFrame(int frame) {
    for (const Step& step : steps) {
        if (step.frame != frame) continue;
        if (!commands[step.command](step.arguments))
            Ostra::Debug::LogError("Script line " + std::to_string(step.line) + ": bad arguments for '" +
                                   step.command + "'.");
    }
}

} // namespace Samples
