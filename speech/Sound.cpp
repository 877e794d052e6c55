#include "speech/Sound.h"

#include "actionlists/AssetLoader.h"
#include "persistence/RememberMedia.h"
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

SoundData& Sound::GetSaveData(SoundData& soundData) {
    const Ostra::AudioSource* source = GetComponent<Ostra::AudioSource>();
    if (source == nullptr) return soundData;
    soundData.isPlaying = source->isPlaying();
    soundData.isLooping = source->loop;
    soundData.samplePoint = source->timeSamples();
    soundData.clipID = source->clip() ? AssetLoader::GetAssetInstanceID(source->clip().get()) : "";
    return soundData;
}

void Sound::LoadData(const SoundData& soundData) {
    Ostra::AudioSource* source = GetComponent<Ostra::AudioSource>();
    if (source == nullptr) return;
    if (!soundData.isPlaying) {
        source->Stop();
        return;
    }
    source->loop = soundData.isLooping;
    source->SetTimeSamples(soundData.samplePoint);
    source->Play();
}

} // namespace Kel
