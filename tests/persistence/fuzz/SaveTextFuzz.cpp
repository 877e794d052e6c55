// libFuzzer target: the text of a save slot and of a stored options record, as a file on a
// player's device may hold them, read with the binary format and with the Json one.
#include "persistence/FileFormatHandler.h"
#include "persistence/OptionsData.h"
#include "persistence/SaveData.h"
#include "persistence/SaveSystem.h"
#include "persistence/Serializer.h"
#include "persistence/SingleLevelData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (auto format :
         {std::shared_ptr<Kel::iFileFormatHandler>(),
          std::shared_ptr<Kel::iFileFormatHandler>(std::make_shared<Kel::FileFormatHandler_Json>())}) {
        Kel::SaveSystem::SetFileFormatHandler(format);
        if (const auto saveData = Kel::SaveSystem::ExtractMainData(text)) {
            // What is read can be written again.
            if (Kel::Serializer::SerializeObject(*saveData).empty()) __builtin_trap();
        }
        Kel::SaveSystem::ExtractSceneData(text);
        Kel::Serializer::DeserializeOptionsData(text);
    }
    Kel::SaveSystem::SetFileFormatHandler(nullptr);
    return 0;
}
