// libFuzzer target: the record texts of the remembered components, as a save's scene half holds
// them, in the binary format and in the Json one. Whatever record a text gives can be written
// again and read back.
#include "persistence/FileFormatHandler.h"
#include "persistence/MoveableData.h"
#include "persistence/NPCData.h"
#include "persistence/RememberCharacters.h"
#include "persistence/RememberMedia.h"
#include "persistence/RememberSwitches.h"
#include "persistence/SaveSystem.h"
#include "persistence/Serializer.h"
#include "persistence/TransformData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

template <class T> void ReadAndWriteAgain(const std::string& text) {
    const auto record = Kel::Serializer::LoadScriptData<T>(text);
    if (!record) return;
    const std::string again = Kel::Serializer::SaveScriptData(*record);
    if (again.empty() || !Kel::Serializer::LoadScriptData<T>(again)) __builtin_trap();
}

template <class... T> void ReadAll(const std::string& text) {
    (ReadAndWriteAgain<T>(text), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (auto format :
         {std::shared_ptr<Kel::iFileFormatHandler>(),
          std::shared_ptr<Kel::iFileFormatHandler>(std::make_shared<Kel::FileFormatHandler_Json>())}) {
        Kel::SaveSystem::SetFileFormatHandler(format);
        ReadAll<Kel::TriggerData, Kel::ColliderData, Kel::LightData, Kel::NameData, Kel::ParticleSystemData,
                Kel::HotspotData, Kel::VisibilityData, Kel::NPCData, Kel::MoveableData, Kel::TrackData,
                Kel::NavMesh2DData, Kel::ShapeableData, Kel::FootstepSoundData, Kel::ContainerData,
                Kel::ConversationData, Kel::VariablesData, Kel::ActionListParamData, Kel::AnimatorData,
                Kel::TimelineData, Kel::VideoPlayerData, Kel::SoundData, Kel::MaterialData,
                Kel::TransformData>(text);
    }
    Kel::SaveSystem::SetFileFormatHandler(nullptr);
    return 0;
}
