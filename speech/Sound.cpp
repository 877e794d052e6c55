#include "speech/Sound.h"

#include "platform/AudioSource.h"

namespace Kel {

void Sound::_Update() {}
void Sound::SetMaxVolume() {}

void Sound::Stop() {
    if (Ostra::AudioSource* audioSource = GetComponent<Ostra::AudioSource>()) audioSource->Stop();
}

} // namespace Kel
