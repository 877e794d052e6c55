#include "speech/RuntimeLanguages.h"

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

} // namespace Kel
