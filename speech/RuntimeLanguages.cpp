#include "speech/RuntimeLanguages.h"

#include "core/KickStarter.h"

namespace Kel {

void RuntimeLanguages::OnInitPersistentEngine() {}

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

std::string RuntimeLanguages::Translate(const std::string& originalText, int lineID, int language,
                                        Kel_TextType textType) {
    const RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages != nullptr ? languages->GetTranslation(originalText, lineID, language, textType)
                                : originalText;
}

} // namespace Kel
