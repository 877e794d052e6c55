/*
 * Starts, fades or stops a sound, waiting for it where asked. AssignValues picks the clip and the
 * sound object, and Run acts on them. A return above zero from Run means it must be called again
 * after that time, and isRunning tells the first call from the later ones. Skip reaches an end
 * state without waiting, sharing the preparing and stopping steps with Run.
 */
#include "actions/ActionSound.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "speech/Sound.h"

#include <cmath>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSound, "ActionSound")

void ActionSound::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    ActionFields::Object(visitor, "soundObject", soundObject);
    ActionFields::Asset(visitor, "audioClip", audioClip);
    visitor.Field("audioClipParameterID", audioClipParameterID);
    visitor.Field("fadeTime", fadeTime);
    visitor.Field("loop", loop);
    visitor.Field("ignoreIfPlaying", ignoreIfPlaying);
    ActionFields::Enum(visitor, "soundAction", soundAction);
    visitor.Field("affectChildren", affectChildren);
    visitor.Field("autoEndOtherMusicWhenPlayed", autoEndOtherMusicWhenPlayed);
}

// A parameter yields a raw pointer, but the action needs shared ownership, so the owning pointer
// is looked up by instance ID. When the parameter changes nothing, the field is returned as it is,
// with no lookup. An asset that is not found, or is not an audio clip, gives null.
std::shared_ptr<Ostra::AudioClip> ActionSound::AssignClip(std::vector<ActionParameter>* parameters,
                                                          int parameterID,
                                                          const std::shared_ptr<Ostra::AudioClip>& field) {
    Ostra::AudioClip* given = AssignObject<Ostra::AudioClip>(parameters, parameterID, field.get());
    if (given == field.get()) return field;
    if (given == nullptr) return nullptr;
    return std::dynamic_pointer_cast<Ostra::AudioClip>(ActionFields::FindAsset(given->GetInstanceID()));
}

void ActionSound::AssignValues(std::vector<ActionParameter>* parameters) {
    // The clip comes first because the fallback below tests it: a clip without a sound object goes
    // to the scene's default sound. With neither, runtimeSound stays empty and Run does nothing.
    audioClip = AssignClip(parameters, audioClipParameterID, audioClip);
    runtimeSound = AssignFile<Sound>(parameters, parameterID, constantID, soundObject.Get(), false);
    if (!runtimeSound && audioClip)
        if (const SceneSettings* settings = KickStarter::sceneSettings())
            runtimeSound = settings->defaultSound;
}

float ActionSound::FadeTime() const {
    // A negative time, or one that is not a number, is no fade.
    return std::isfinite(fadeTime) && fadeTime > 0.0f ? fadeTime : 0.0f;
}

bool ActionSound::PrepareToPlay(Sound& sound) {
    // With a clip set, only that clip already playing blocks the start, so a different clip may
    // still replace it. Without a clip, whatever the sound is playing blocks it.
    if (ignoreIfPlaying && (audioClip ? sound.IsPlaying(audioClip.get()) : sound.IsPlaying())) return false;
    if (!audioClip) return true;
    if (Ostra::AudioSource* source = sound.audioSource()) source->SetClip(audioClip);
    // Other music is ended only when a clip is given, since the method has returned by now without
    // one. The loop also visits the sound being started, so it is passed along for EndOld to tell
    // it from the rest.
    if (sound.soundType == SoundType::Music && autoEndOtherMusicWhenPlayed)
        for (Sound* other : Ostra::FindObjectsOfType<Sound>())
            other->EndOld(SoundType::Music, &sound);
    return true;
}

// Reaches direct children only; sounds further down the hierarchy keep playing.
void ActionSound::StopAll(Sound& sound) const {
    sound.Stop();
    if (!affectChildren) return;
    const Ostra::Transform& parent = sound.transform();
    for (int i = 0; i < parent.childCount(); ++i)
        if (Sound* childSound = parent.GetChild(i)->sceneObject().GetComponent<Sound>()) childSound->Stop();
}

float ActionSound::Run() {
    Sound* sound = runtimeSound.Get();
    if (sound == nullptr) return 0.0f;
    // A later call after a wait. Playing sounds are polled until they fall silent, but a fade-out
    // has already waited its full time, so it ends here even if the sound still plays.
    if (isRunning) {
        if (soundAction != SoundAction::FadeOut && sound->IsPlaying()) return defaultPauseTime;
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    const float time = FadeTime();
    switch (soundAction) {
    case SoundAction::Play:
    case SoundAction::FadeIn:
        // A refused start leaves the switch, so the action finishes at once and does not wait for
        // the sound already playing.
        if (!PrepareToPlay(*sound)) break;
        if (soundAction == SoundAction::FadeIn && time > 0.0f) {
            sound->FadeIn(time, loop);
        } else {
            sound->Play(loop);
            // A fade-in with no usable time starts at full and ends the action without waiting,
            // even with willWait set.
            if (soundAction == SoundAction::FadeIn) break;
        }
        // A looping sound has no end to wait for, so only a single play can hold up the list.
        if (!loop && willWait) return defaultPauseTime;
        break;
    case SoundAction::FadeOut:
        if (time <= 0.0f) {
            sound->Stop();
            break;
        }
        // A fade of 2 seconds with willWait returns 2, and the next call then finishes the action.
        sound->FadeOut(time);
        if (willWait) return time;
        break;
    case SoundAction::Stop:
        StopAll(*sound);
        break;
    }
    isRunning = false;
    return 0.0f;
}

void ActionSound::Skip() {
    Sound* sound = runtimeSound.Get();
    if (sound == nullptr) return;
    switch (soundAction) {
    case SoundAction::FadeOut:
        // A fade would outlive the skip: the sound ends at once.
        sound->Stop();
        break;
    case SoundAction::Stop:
        StopAll(*sound);
        break;
    case SoundAction::Play:
    case SoundAction::FadeIn:
        // A sound that would have been waited for is not started.
        if (loop && PrepareToPlay(*sound)) sound->Play(loop);
        break;
    }
}

std::shared_ptr<ActionSound> ActionSound::CreateNew_Play(Sound* sound,
                                                         std::shared_ptr<Ostra::AudioClip> newClip,
                                                         float fadeDuration, bool doLoop,
                                                         bool ignoreIfAlreadyPlaying, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionSound>();
    action->soundObject = sound;
    action->audioClip = std::move(newClip);
    action->soundAction = fadeDuration > 0.0f ? SoundAction::FadeIn : SoundAction::Play;
    action->fadeTime = fadeDuration;
    action->loop = doLoop;
    action->ignoreIfPlaying = ignoreIfAlreadyPlaying;
    action->willWait = waitUntilFinish;
    return action;
}

std::shared_ptr<ActionSound> ActionSound::CreateNew_Stop(Sound* sound, float fadeDuration,
                                                         bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionSound>();
    action->soundObject = sound;
    action->soundAction = fadeDuration > 0.0f ? SoundAction::FadeOut : SoundAction::Stop;
    action->fadeTime = fadeDuration;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
