#include "speech/SpeechLine.h"

#include "core/KelDebug.h"
#include "platform/AudioClip.h"

#include <algorithm>

namespace Kel {

SpeechLine::SpeechLine(int id, std::string sceneName, std::string ownerName, std::string baseText,
                       int numLanguages, Kel_TextType type, bool isPlayerLine)
    : isPlayer(isPlayerLine), lineID(id), scene(std::move(sceneName)), owner(std::move(ownerName)),
      text(std::move(baseText)), textType(type) {
    if (numLanguages > 1) translationText.assign(static_cast<std::size_t>(numLanguages - 1), text);
}

std::string SpeechLine::GetTranslation(const std::string& originalText, int language) const {
    if (language <= 0) return originalText;
    if (static_cast<std::size_t>(language) <= translationText.size())
        return translationText[static_cast<std::size_t>(language - 1)];
    KelDebug::LogWarning("A translation is being requested that does not exist!");
    return originalText;
}

bool SpeechLine::IsMatch(const SpeechLine& other, bool ignoreID) const {
    return text == other.text && textType == other.textType && owner == other.owner &&
           (ignoreID || lineID == other.lineID);
}

SpeechTag::SpeechTag(const std::vector<int>& idArray) {
    // The IDs may come in any order, so a single pass past each equal one is not enough.
    while (std::find(idArray.begin(), idArray.end(), ID) != idArray.end())
        ++ID;
}

} // namespace Kel
