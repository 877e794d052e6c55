#pragma once

#include "gamedata/ITranslatable.h"
#include "platform/Object.h"
#include "speech/SpeechEnums.h"
#include "speech/SpeechLine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class AudioClip;
}

namespace Kel {

class Char;

// One bit per text type: the flag of type t is 2 to the power t.
enum class Kel_TextTypeFlags : int {
    Speech = 1 << 0,
    Hotspot = 1 << 1,
    DialogueOption = 1 << 2,
    InventoryItem = 1 << 3,
    CursorIcon = 1 << 4,
    MenuElement = 1 << 5,
    HotspotPrefix = 1 << 6,
    JournalEntry = 1 << 7,
    InventoryItemProperty = 1 << 8,
    Variable = 1 << 9,
    Character = 1 << 10,
    Document = 1 << 11,
    Custom = 1 << 12,
    Objective = 1 << 13
};
constexpr Kel_TextTypeFlags allTextTypeFlags = static_cast<Kel_TextTypeFlags>((1 << 14) - 1);
constexpr Kel_TextTypeFlags TextTypeFlag(Kel_TextType textType) {
    return static_cast<Kel_TextTypeFlags>(1 << static_cast<int>(textType));
}

// Replaces the voice-file naming: (line, language, forLipsync) -> resource path.
using AutoAssetPathAndNameOverride = std::function<std::string(const SpeechLine&, const std::string&, bool)>;

// The authored asset of speech lines, languages, subtitle and lip-sync settings.
class SpeechManager : public Ostra::Object {
public:
    SpeechManager() : Ostra::Object("SpeechManager") {}
    std::string_view TypeName() const override { return "Kel.SpeechManager"; }

    // The stored line with that ID; none when it is not stored.
    const SpeechLine* GetLine(int lineID) const;

    // The folder settings with a trailing "/"; "" when empty.
    std::string AutoSpeechFolder() const;
    std::string AutoLipsyncFolder() const;
    // The resource path of a line's voice or lip-sync file; "" when the line is not stored.
    std::string GetAutoAssetPathAndName(int lineID, const Char* speaker, const std::string& language,
                                        bool forLipsync) const;
    // "" when the line is not stored.
    std::string GetLineFilename(int lineID, const std::string& speakerName = "") const;
    bool IsTextTypeTranslatable(Kel_TextType textType) const;
    bool UseFileBasedLipSyncing() const;
    bool LipSyncingIsAudioBased() const;
    // Brings the per-language lists to the length of the language list.
    void SyncLanguageData();

    bool scrollSubtitles = true;
    bool scrollNarration = false;
    float textScrollSpeed = 50.0f;
    std::shared_ptr<Ostra::AudioClip> textScrollCLip;
    std::shared_ptr<Ostra::AudioClip> narrationTextScrollCLip;
    bool playScrollAudioEveryCharacter = true;
    SpeechScrollAudioSource speechScrollAudioSource = SpeechScrollAudioSource::SFX;
    float waitTimeOffset = 0.0f;
    bool displayForever = false;
    bool displayNarrationForever = false;
    bool playAnimationForever = true;
    bool canSkipWithMouseClicks = true;
    float minimumDisplayTime = 1.0f;
    float screenTimeFactor = 0.1f;
    bool allowSpeechSkipping = false;
    bool allowGameplaySpeechSkipping = false;
    float skipThresholdTime = 0.0f;
    bool endScrollBeforeSkip = false;
    IfSkipWhileScrolling ifSkipWhileScrolling = IfSkipWhileScrolling::DisplayFullText;
    bool scrollingTextFactorsLength = false;
    bool syncSubtitlesToAudio = false;
    bool useAssetBundles = false;
    bool searchAudioFiles = true;
    bool autoNameSpeechFiles = true;
    ReferenceSpeechFiles referenceSpeechFiles = ReferenceSpeechFiles::ByDirectReference;
    std::string autoSpeechFolder = "Speech";
    std::string autoLipsyncFolder = "Lipsync";
    // Lines without audio show subtitles even when subtitles are off.
    bool forceSubtitles = true;
    bool translateAudio = true;
    bool separateVoiceAndTextLanguages = false;
    bool fallbackAudio = false;
    bool keepTextInBuffer = false;
    bool relegateBackgroundSpeechAudio = false;
    bool usePlayerRealName = false;
    bool separateSharedPlayerAudio = false;
    bool placeAudioInSubfolders = false;
    bool separateLines = false;
    float separateLinePause = 1.0f;
    bool resetExpressionsEachLine = true;
    // Every stored text.
    std::vector<SpeechLine> lines;
    // Entry 0 is the base language.
    std::vector<std::string> languages;
    std::vector<bool> languageIsRightToLeft;
    std::vector<std::string> languageAudioAssetBundles;
    std::vector<std::string> languageLipsyncAssetBundles;
    bool ignoreOriginalText = false;
    float sfxDucking = 0.0f;
    float musicDucking = 0.0f;
    LipSyncMode lipSyncMode = LipSyncMode::Off;
    LipSyncOutput lipSyncOutput = LipSyncOutput::Portrait;
    // Mouth shapes; each entry lists its spellings separated by "/".
    std::vector<std::string> phonemes;
    float lipSyncSpeed = 1.0f;
    AutoAssetPathAndNameOverride GetAutoAssetPathAndNameOverride;
    Kel_TextTypeFlags translatableTextTypes = allTextTypeFlags;
};

} // namespace Kel
