#pragma once

#include "gamedata/ITranslatable.h"
#include "platform/Component.h"
#include "speech/SpeechLine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class AssetBundle;
class AudioClip;
class Object;
class Routine;
class TextAsset;
} // namespace Ostra

namespace Kel {

class Char;
struct MainData;

// The languages and the run-time copies of the translatable lines: translation look-ups for every
// subsystem, translations imported at run time, and the speak-once lines already spoken.
class RuntimeLanguages : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeLanguages"; }

    void OnInitPersistentEngine();
    // Copies the language lists from the speech settings.
    void TransferFromManager();
    // Fills the line map for the voice language and, when voice files come from asset bundles,
    // loads that language's bundles.
    virtual void LoadAssetBundle(int language);

    std::string GetTranslation(const std::string& originalText, int lineID, int language) const;
    // The text as given when its type is not translated at all.
    std::string GetTranslation(const std::string& originalText, int lineID, int language,
                               Kel_TextType textType) const;
    // The record's text at the index, in the current text language.
    std::string GetTranslatableText(const ITranslatable& translatable, int index = 0) const;
    // The run-time line of a text in a language; none for the base language, an untranslated
    // type, an empty text or a line that is not in the map.
    const SpeechLine* GetSpeechLine(const std::string& originalText, int lineID, int language,
                                    Kel_TextType textType) const;
    // The run-time line with that ID, else the stored one; none when neither exists.
    const SpeechLine* GetSpeechLine(int lineID) const;
    std::string GetCurrentLanguageText(int lineID) const;
    // The line's texts in every language after the original; empty without translations.
    std::vector<std::string> GetTranslations(int lineID) const;
    // Kept for the rest of the run: a later rebuild of the line map applies it again.
    void UpdateRuntimeTranslation(int lineID, int languageIndex, const std::string& translationText);

    void ImportRuntimeTranslation(const Ostra::TextAsset* textAsset, const std::string& languageName,
                                  int newTextColumn, bool ignoreEmptyCells, bool isRTL);
    void CreateLanguage(const std::string& languageName, bool isRTL);
    void ProcessTranslationFile(int languageIndex, const std::string& csvText, int newTextColumn,
                                bool ignoreEmptyCells);

    // The flag of language 0 for a language that is not listed.
    bool LanguageReadsRightToLeft(int languageIndex);
    bool LanguageReadsRightToLeft(const std::string& languageName);

    // Whether the line may play; a speak-once line is recorded as spoken.
    bool MarkLineAsSpoken(int lineID);

    MainData& SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);

    // Voice and lip-sync files of a line, as the speech settings reference them.
    virtual std::shared_ptr<Ostra::AudioClip> GetSpeechAudioClip(int lineID, const Char* speaker) const;
    virtual std::shared_ptr<Ostra::TextAsset> GetSpeechLipsyncFile(int lineID, const Char* speaker) const;
    std::shared_ptr<Ostra::AudioClip> GetLineCustomAudioClip(int lineID, int language) const;
    std::shared_ptr<Ostra::Object> GetLineCustomLipsyncFile(int lineID, int language) const;

    const std::vector<std::string>& Languages() const { return languages; }
    bool IsLoadingBundle() const { return isLoadingBundle; }
    const std::shared_ptr<Ostra::AssetBundle>& CurrentAudioAssetBundle() const {
        return currentAudioAssetBundle;
    }
    void SetCurrentAudioAssetBundle(std::shared_ptr<Ostra::AssetBundle> bundle);
    const std::shared_ptr<Ostra::AssetBundle>& CurrentLipsyncAssetBundle() const {
        return currentLipsyncAssetBundle;
    }
    void SetCurrentLipsyncAssetBundle(std::shared_ptr<Ostra::AssetBundle> bundle);

    // GetTranslation through the persistent component; the original text without one.
    static std::string Translate(const std::string& originalText, int lineID, int language,
                                 Kel_TextType textType);

    std::map<int, SpeechLine> speechLinesDictionary;
    std::vector<std::string> languages;
    std::vector<bool> languageIsRightToLeft;
    std::vector<std::string> languageAudioAssetBundles;
    std::vector<std::string> languageLipsyncAssetBundles;
    bool isLoadingBundle = false;
    std::vector<int> spokenOnceSpeechLineIDs;
    std::shared_ptr<Ostra::AssetBundle> currentAudioAssetBundle;
    std::string currentAudioAssetBundleName;
    std::shared_ptr<Ostra::AssetBundle> currentLipsyncAssetBundle;
    std::string currentLipsyncAssetBundleName;

private:
    struct ImportedLanguage {
        std::string name;
        bool isRTL = false;
    };

    void FillLineMap(int voiceLanguage);
    Ostra::Routine LoadAssetBundleCo(int language);
    // A bundle that neither slot holds any more is unloaded.
    void UnloadIfUnused(const std::shared_ptr<Ostra::AssetBundle>& bundle);
    std::shared_ptr<Ostra::Object> FindSpeechFile(int lineID, const Char* speaker, bool forLipsync,
                                                  const std::string& typeName,
                                                  bool (*fits)(const Ostra::Object&)) const;
    void ApplyImports(SpeechLine& line) const;
    static void SetTranslation(SpeechLine& line, int languageIndex, const std::string& translationText);

    // What was imported or changed at run time, laid over every rebuild of the line map so that
    // no rebuild loses it: languages made at run time, and texts by line ID and language.
    std::vector<ImportedLanguage> importedLanguages;
    std::map<int, std::map<int, std::string>> importedTranslations;
};

} // namespace Kel
