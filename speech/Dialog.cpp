#include "speech/Dialog.h"

#include "speech/Speech.h"

namespace Kel {

void Dialog::_Update() {}
void Dialog::_LateUpdate() {}

Speech* Dialog::GetLatestSpeech() const {
    return nullptr;
}

std::string Dialog::GetSpeaker(int languageNumber) const {
    const Speech* latest = GetLatestSpeech();
    return latest != nullptr ? latest->GetSpeaker(languageNumber) : "";
}

bool Dialog::FoundAudio() const {
    return false;
}

} // namespace Kel
