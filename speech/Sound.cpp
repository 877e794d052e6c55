#include "speech/Sound.h"

#include "platform/AudioSource.h"

namespace Kel {

void Sound::_Update() {}
void Sound::SetMaxVolume() {}

void Sound::Play(bool loop) {
    Ostra::AudioSource* source = GetComponent<Ostra::AudioSource>();
    if (source == nullptr) return;
    source->loop = loop;
    source->SetTime(0.0f);
    SetMaxVolume();
    source->Play();
}

void Sound::Stop() {
    if (Ostra::AudioSource* audioSource = GetComponent<Ostra::AudioSource>()) audioSource->Stop();
}

} // namespace Kel
