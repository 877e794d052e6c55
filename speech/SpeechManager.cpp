/*
 * Finds stored lines by ID and answers questions about the speech settings. Path and file name
 * requests look the line up first, then leave the naming to the line itself, and give an empty
 * string for an unknown ID.
 */
#include "speech/SpeechManager.h"

#include "characters/Char.h"

namespace Kel {

// The pointer refers to the element inside the list, so it must not be kept across changes to that
// list.
const SpeechLine* SpeechManager::GetLine(int lineID) const {
    for (const SpeechLine& line : lines)
        if (line.lineID == lineID) return &line;
    return nullptr;
}

namespace {

std::string WithSlash(const std::string& folder) {
    // An empty folder stays empty, as a lone slash would turn a relative path into an absolute
    // one.
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}

} // namespace

std::string SpeechManager::AutoSpeechFolder() const {
    return WithSlash(autoSpeechFolder);
}

std::string SpeechManager::AutoLipsyncFolder() const {
    return WithSlash(autoLipsyncFolder);
}

std::string SpeechManager::GetAutoAssetPathAndName(int lineID, const Char* speaker,
                                                   const std::string& language, bool forLipsync) const {
    const SpeechLine* line = GetLine(lineID);
    if (line == nullptr) return "";
    // A custom override decides the whole path and is not told the speaker.
    if (GetAutoAssetPathAndNameOverride) return GetAutoAssetPathAndNameOverride(*line, language, forLipsync);
    return line->GetAutoAssetPathAndName(language, forLipsync, speaker != nullptr ? speaker->name() : "");
}

std::string SpeechManager::GetLineFilename(int lineID, const std::string& speakerName) const {
    const SpeechLine* line = GetLine(lineID);
    return line != nullptr ? line->GetFilename(speakerName) : "";
}

bool SpeechManager::IsTextTypeTranslatable(Kel_TextType textType) const {
    return (static_cast<int>(translatableTextTypes) & static_cast<int>(TextTypeFlag(textType))) != 0;
}

bool SpeechManager::UseFileBasedLipSyncing() const {
    return lipSyncMode == LipSyncMode::ReadPamelaFile || lipSyncMode == LipSyncMode::ReadSapiFile ||
           lipSyncMode == LipSyncMode::ReadPapagayoFile || lipSyncMode == LipSyncMode::RiloLipSync;
}

bool SpeechManager::LipSyncingIsAudioBased() const {
    // This relies on the enum's order and is wider than UseFileBasedLipSyncing: Lipra and Vesko2D
    // count here too.
    return static_cast<int>(lipSyncMode) >= static_cast<int>(LipSyncMode::ReadPamelaFile);
}

void SpeechManager::SyncLanguageData() {
    const std::size_t count = languages.size();
    // Resizing keeps the entries of existing languages, and drops those past the new count.
    languageIsRightToLeft.resize(count, false);
    languageAudioAssetBundles.resize(count, "");
    languageLipsyncAssetBundles.resize(count, "");
}

} // namespace Kel
