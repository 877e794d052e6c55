/*
 * Gives the stored label itself for language 0 or below, and otherwise asks RuntimeLanguages for
 * its translation.
 */
#include "gamedata/HotspotPrefix.h"

#include "speech/RuntimeLanguages.h"

namespace Kel {

std::string HotspotPrefix::GetLabel(int languageNumber) const {
    if (languageNumber <= 0) return label;
    return RuntimeLanguages::Translate(label, lineID, languageNumber, Kel_TextType::HotspotPrefix);
}

} // namespace Kel
