// libFuzzer target: the texts a game reads from outside for speech: a translation CSV and the
// lip-sync files of each reader. The first byte chooses the reader, the rest is the text.
#include "characters/NPC.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "speech/CSVReader.h"
#include "speech/Dialog.h"
#include "speech/SpeechEnums.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct World {
    World() {
        Ostra::Engine::Reset();
        dialog = Ostra::SceneObject::Create("Dialog")->AddComponent<Kel::Dialog>();
        speaker = Ostra::SceneObject::Create("Speaker")->AddComponent<Kel::NPC>();
    }
    Kel::Dialog* dialog = nullptr;
    Kel::Char* speaker = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static World world;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        if (const auto grid = Kel::CSVReader::SplitCsvGrid(text)) {
            // A grid that was read can be written and read again.
            std::vector<std::vector<std::string>> rows;
            for (const auto& column : *grid)
                for (std::size_t row = 0; row < column.size(); ++row) {
                    if (rows.size() <= row) rows.resize(row + 1);
                    rows[row].push_back(column[row]);
                }
            Kel::CSVReader::SplitCsvGrid(Kel::CSVReader::CreateCSVGrid(rows));
        }
        Kel::CSVReader::SplitLegacyGrid(text);
        break;
    default: {
        static const Kel::LipSyncMode modes[] = {
            Kel::LipSyncMode::ReadPamelaFile, Kel::LipSyncMode::ReadSapiFile,
            Kel::LipSyncMode::ReadPapagayoFile, Kel::LipSyncMode::RiloLipSync};
        const Ostra::TextAsset file("lipsync", text);
        world.dialog->GenerateLipSyncShapes(modes[data[0] % 5 - 1], 1, world.speaker, "", "", &file);
        break;
    }
    }
    return 0;
}
