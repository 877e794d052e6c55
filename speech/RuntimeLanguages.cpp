#include "speech/RuntimeLanguages.h"

#include "core/KickStarter.h"
#include "persistence/MainData.h"
#include "persistence/Options.h"
#include "speech/SpeechManager.h"

namespace Kel {

void RuntimeLanguages::OnInitPersistentEngine() {
    if (const auto speechManager = KickStarter::speechManager()) languages = speechManager->languages;
}

void RuntimeLanguages::LoadAssetBundle(int) {}

std::string RuntimeLanguages::GetTranslatableText(const ITranslatable& translatable, int index) const {
    return GetTranslation(translatable.GetTranslatableString(index), translatable.GetTranslationID(index),
                          Options::GetLanguage(), translatable.GetTranslationType(index));
}

MainData& RuntimeLanguages::SaveMainData(MainData& mainData) const {
    return mainData;
}

void RuntimeLanguages::LoadMainData(const MainData&) {}

std::string RuntimeLanguages::GetCurrentLanguageText(int) const {
    return "";
}

bool RuntimeLanguages::LanguageReadsRightToLeft(int) const {
    return false;
}

std::string RuntimeLanguages::GetTranslation(const std::string& originalText, int, int, Kel_TextType) const {
    return originalText;
}

std::vector<std::string> RuntimeLanguages::GetTranslations(int) const {
    return {};
}

const SpeechLine* RuntimeLanguages::GetSpeechLine(int lineID) const {
    const auto speechManager = KickStarter::speechManager();
    return speechManager ? speechManager->GetLine(lineID) : nullptr;
}

std::string RuntimeLanguages::Translate(const std::string& originalText, int lineID, int language,
                                        Kel_TextType textType) {
    const RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages != nullptr ? languages->GetTranslation(originalText, lineID, language, textType)
                                : originalText;
}

} // namespace Kel
