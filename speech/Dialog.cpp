#include "speech/Dialog.h"

namespace Kel {

void Dialog::_Update() {}
void Dialog::_LateUpdate() {}

Speech* Dialog::GetLatestSpeech() const {
    return nullptr;
}

bool Dialog::FoundAudio() const {
    return false;
}

} // namespace Kel
