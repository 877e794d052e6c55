#pragma once

#include "platform/Component.h"
#include <string>

namespace Kel {

// The current language and the translated lines.
class RuntimeLanguages : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeLanguages"; }

    void OnInitPersistentEngine();
    // The line's text in the current language; empty when the line is not known.
    std::string GetCurrentLanguageText(int lineID) const;
    bool LanguageReadsRightToLeft(int languageIndex) const;
    // A text's translation in a language; the original text where there is none.
    std::string GetTranslation(const std::string& originalText, int lineID, int language) const;
};

} // namespace Kel
