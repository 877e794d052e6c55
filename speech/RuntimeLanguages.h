#pragma once

#include "gamedata/ITranslatable.h"
#include "platform/Component.h"
#include "speech/SpeechLine.h"

#include <string>
#include <vector>

namespace Kel {

struct MainData;

// The current language and the translated lines.
class RuntimeLanguages : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeLanguages"; }

    void OnInitPersistentEngine();
    // Fills the line map for the voice language.
    virtual void LoadAssetBundle(int language);
    // The record's text at the index, in the current text language.
    std::string GetTranslatableText(const ITranslatable& translatable, int index = 0) const;
    MainData& SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);
    const std::vector<std::string>& Languages() const { return languages; }
    // The line's text in the current language; empty when the line is not known.
    std::string GetCurrentLanguageText(int lineID) const;
    bool LanguageReadsRightToLeft(int languageIndex) const;
    // The text in the language: the original for language 0 or a line without a translation.
    std::string GetTranslation(const std::string& originalText, int lineID, int language,
                               Kel_TextType textType) const;
    // The line's texts in every language after the original; empty without translations.
    std::vector<std::string> GetTranslations(int lineID) const;
    // The stored line with that ID; none when it is not stored.
    const SpeechLine* GetSpeechLine(int lineID) const;
    // GetTranslation through the persistent component; the original text without one.
    static std::string Translate(const std::string& originalText, int lineID, int language,
                                 Kel_TextType textType);

    std::vector<std::string> languages;
};

} // namespace Kel
