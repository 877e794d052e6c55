// libFuzzer target: token replacement. The first line of the input is the text; each further
// line is the value of a global text variable (ids 0, 1, ...), which may hold tokens itself.
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "gamedata/GVar.h"
#include "gamedata/RuntimeVariables.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "tests/support/kel/KelFixture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A world with the framework's managers and a scene, as a game has when it shows text.
    Ostra::Application::SetPersistentDataPath(std::filesystem::temp_directory_path() / "kel-tokens-fuzz");
    Ostra::Engine::Reset();
    Kel::ResetStatics();
    Ostra::Resources::Add("References", KelTest::MakeReferences(std::make_shared<Kel::SettingsManager>()));
    Ostra::SceneManager::AddToBuild("Room", [](Ostra::Scene) { KelTest::MakeSceneEngine(); });
    Ostra::SceneManager::LoadScene("Room");
    Ostra::Engine::Instance().RunFrames(2, 0.02f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\n', start);
        lines.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    Kel::RuntimeVariables* variables = Kel::KickStarter::runtimeVariables();
    if (variables == nullptr) __builtin_trap();
    variables->globalVars.clear();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Kel::GVar variable(static_cast<int>(i - 1), Kel::VariableType::String);
        variable.textVal = lines[i];
        variables->globalVars.push_back(variable);
    }
    Kel::KelGame::ConvertTokens(lines.front());
    return 0;
}
