#pragma once

#include "gamedata/ITranslatable.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class AudioClip;
class Object;
} // namespace Ostra

namespace Kel {

// A stored text in the base language, with its translations and its voice data per language.
class SpeechLine {
public:
    SpeechLine() = default;
    SpeechLine(int id, std::string baseText, Kel_TextType type)
        : lineID(id), text(std::move(baseText)), textType(type) {}
    // Every translation starts as a copy of the text.
    SpeechLine(int id, std::string sceneName, std::string ownerName, std::string baseText, int numLanguages,
               Kel_TextType type, bool isPlayerLine);

    // Translation n for language n > 0, the original text for language 0; the original text, with
    // a warning, when the line has no translation n.
    std::string GetTranslation(const std::string& originalText, int language) const;
    // Same text, type and owner, and the same ID unless told to ignore it.
    bool IsMatch(const SpeechLine& other, bool ignoreID) const;

    // Voice and lip-sync file naming. An override name is the speaking character's object name.
    std::string GetAutoAssetPathAndName(const std::string& language, bool forLipsync,
                                        const std::string& overrideName = "") const;
    std::string GetRelativePath(const std::string& language, bool forLipsync,
                                const std::string& overrideName = "") const;
    std::string GetFilename(const std::string& overrideName = "") const;
    // The speaker part of file names and subfolders, made safe for file names.
    std::string GetSubfolderPath(const std::string& overrideName = "") const;
    // A shared player line whose audio is kept per player.
    bool SeparatePlayerAudio() const;
    // "Narrator" for narration, "Player" for a player line unless real names are used, else the owner.
    std::string GetSpeakerName() const;
    std::string DefaultFilename() const;

    // Texts that file names may not hold; each becomes "_", as does the double quote.
    static const std::vector<std::string> badChars;
    static const std::string& SpeechMarkAsString();

    bool isPlayer = false;
    int lineID = -1;
    std::string scene;
    // The speaker's name, empty for narration.
    std::string owner;
    std::string text;
    // A comment for translators.
    std::string description;
    Kel_TextType textType = Kel_TextType::Speech;
    // Translation n at index n - 1.
    std::vector<std::string> translationText;
    std::shared_ptr<Ostra::AudioClip> customAudioClip;
    std::shared_ptr<Ostra::Object> customLipsyncFile;
    std::vector<std::shared_ptr<Ostra::AudioClip>> customTranslationAudioClips;
    std::vector<std::shared_ptr<Ostra::Object>> customTranslationLipsyncFiles;
    int tagID = -1;
    // Spoken at most once per game.
    bool onlyPlaySpeechOnce = false;
    bool alwaysRetainInSpeechManager = false;
    std::string customFilename;
    bool gotCommentFromDescription = false;
};

// A speaker tag.
class SpeechTag {
public:
    // The lowest ID of 0 or more that none of the used IDs has.
    explicit SpeechTag(const std::vector<int>& idArray);
    explicit SpeechTag(std::string tagLabel) : label(std::move(tagLabel)) {}

    int ID = 0;
    std::string label;
};

} // namespace Kel
