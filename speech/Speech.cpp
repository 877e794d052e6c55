#include "speech/Speech.h"

#include "characters/Char.h"

namespace Kel {

Speech::Speech(Char* speakingCharacter, int line) : lineID(line), speaker(speakingCharacter) {}

Char* Speech::GetSpeakingCharacter() const {
    return speaker.Get();
}

bool Speech::MenuCanShow(const Menu* menu) const {
    return menu != nullptr;
}

} // namespace Kel
