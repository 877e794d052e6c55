/*
 * Gives a prefix's label in the requested language; numbers of 0 and below, or missing language
 * data, give the stored text.
 */
#include "interaction/HotspotPrefix.h"

#include "core/KickStarter.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

std::string HotspotPrefix::GetLabel(int languageNumber) const {
    if (languageNumber <= 0) return label;
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages != nullptr ? languages->GetTranslation(label, lineID, languageNumber) : label;
}

} // namespace Kel
