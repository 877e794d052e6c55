#include "speech/SpeechManager.h"

namespace Kel {

const SpeechLine* SpeechManager::GetLine(int lineID) const {
    for (const SpeechLine& line : lines)
        if (line.lineID == lineID) return &line;
    return nullptr;
}

bool SpeechManager::IsTextTypeTranslatable(Kel_TextType textType) const {
    return (static_cast<int>(translatableTextTypes) & static_cast<int>(TextTypeFlag(textType))) != 0;
}

bool SpeechManager::UseFileBasedLipSyncing() const {
    return lipSyncMode == LipSyncMode::ReadPamelaFile || lipSyncMode == LipSyncMode::ReadSapiFile ||
           lipSyncMode == LipSyncMode::ReadPapagayoFile || lipSyncMode == LipSyncMode::RiloLipSync;
}

bool SpeechManager::LipSyncingIsAudioBased() const {
    return static_cast<int>(lipSyncMode) >= static_cast<int>(LipSyncMode::ReadPamelaFile);
}

void SpeechManager::SyncLanguageData() {
    const std::size_t count = languages.size();
    languageIsRightToLeft.resize(count, false);
    languageAudioAssetBundles.resize(count, "");
    languageLipsyncAssetBundles.resize(count, "");
}

} // namespace Kel
