#include "speech/Speech.h"

#include "characters/Char.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

Speech::Speech(Char* speakingCharacter, int line) : lineID(line), speaker(speakingCharacter) {}

Char* Speech::GetSpeakingCharacter() const {
    return speaker.Get();
}

bool Speech::MenuCanShow(const Menu* menu) const {
    return menu != nullptr;
}

std::string Speech::GetSpeaker(int languageNumber) const {
    const Char* character = speaker.Get();
    if (character == nullptr) return "";
    if (character->speechLabel.empty()) return character->name();
    if (languageNumber <= 0) return character->speechLabel;
    return RuntimeLanguages::Translate(character->speechLabel, character->displayLineID, languageNumber,
                                       Kel_TextType::Character);
}

Ostra::Color Speech::GetColour() const {
    return Ostra::Color::white();
}

} // namespace Kel
