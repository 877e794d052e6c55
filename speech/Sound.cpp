/*
 * Plays, fades and stops the clip of one audio source and works out how loud it should be. Volume
 * passes through three stages: relativeVolume and the category factor give maxVolume, smoothVolume
 * trails it, and _Update writes the result to the source once per frame. Starting, stopping and
 * fading only set up this state, so a fade moves on only while _Update is being called. Event
 * handlers keep the pause flag and volumes current, and they remove duplicates of the object when
 * a scene is initialised. Save data carries the whole fade and volume state, so a restored sound
 * can continue in the middle of a fade.
 */
#include "speech/Sound.h"

#include "actionlists/AssetLoader.h"
#include "characters/Player.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/Options.h"
#include "persistence/OptionsData.h"
#include "persistence/SceneChanger.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "speech/Dialog.h"
#include "speech/Soundtrack.h"
#include "speech/SpeechManager.h"

namespace Kel {

namespace {

// When true, the saved category volumes are left out of maxVolume and SetVolume treats its
// argument as 1. Without settings the answer is false, so volumes are then applied on the source
// itself.
bool VolumesThroughMixer() {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->volumeControl == VolumeControl::AudioMixerGroups;
}

bool IsPartOfPlayer(const Ostra::Component& component) {
    return component.GetComponentInParent<Player>(true) != nullptr;
}

// The pointer is not owned. It is null both for a missing source and for a source without a clip,
// so callers can pass it on to events without checking.
Ostra::AudioClip* ClipOf(Ostra::AudioSource* source) {
    return source != nullptr ? source->clip().get() : nullptr;
}

} // namespace

void Sound::OnEnable() {
    Subscribe();
}

void Sound::OnDisable() {
    Unsubscribe();
}

// Repeats the registration from Subscribe, which is skipped when no state handler exists at the
// time of enabling.
void Sound::Start() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void Sound::Subscribe() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
        // The state event reports only later changes, so a sound enabled during a pause has to
        // read the current state here.
        gameIsPaused = handler->IsPaused();
    }
    // Each handler is added with this object as its owner, which is the key Unsubscribe removes it
    // by. The lambdas hold a raw pointer to the object, so they must not outlive it.
    EventManager::OnInitialiseScene.Add([this] { OnInitialiseScene(); }, this);
    EventManager::OnChangeVolume.Add([this](SoundType type, float volume) { OnChangeVolume(type, volume); },
                                     this);
    EventManager::OnEnterGameState.Add([this](GameState state) { OnEnterGameState(state); }, this);
}

void Sound::Unsubscribe() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
    EventManager::OnInitialiseScene.RemoveOwner(this);
    EventManager::OnChangeVolume.RemoveOwner(this);
    EventManager::OnEnterGameState.RemoveOwner(this);
}

void Sound::OnApplicationPause(bool paused) {
    applicationIsPaused = paused;
}

// Looks the source up on first use and keeps it. The setup inside runs only when the source is
// found, and a failed look-up is tried again on the next call. Callers must expect null.
Ostra::AudioSource* Sound::audioSource() {
    if (!_audioSource) {
        _audioSource = GetComponent<Ostra::AudioSource>();
        if (Ostra::AudioSource* source = _audioSource.Get()) {
            source->playOnAwake = false;
            source->ignoreListenerPause = playWhilePaused;
            KelGame::AssignMixerGroup(source, soundType);
        }
    }
    return _audioSource.Get();
}

// Playing and stopping

void Sound::Play() {
    Ostra::AudioSource* source = audioSource();
    if (source == nullptr) return;
    // Cancels a running fade; otherwise the next _Update would go on scaling the volume of the new
    // playback. The smoothed volume jumps to the maximum too, so the sound starts at its full
    // level. The playback position is left alone, which is why the overloads set loop and position
    // before calling this.
    fadeTime = 0.0f;
    SetMaxVolume();
    smoothVolume = maxVolume;
    source->SetVolume(smoothVolume);
    source->Play();
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnPlaySound(this, source, ClipOf(source), 0.0f);
}

void Sound::Play(bool loop) {
    Ostra::AudioSource* source = audioSource();
    if (source == nullptr) return;
    source->loop = loop;
    source->SetTimeSamples(0);
    Play();
}

void Sound::Play(const std::shared_ptr<Ostra::AudioClip>& clip, bool loop, int _timeSamples) {
    Ostra::AudioSource* source = audioSource();
    if (source == nullptr) return;
    source->SetClip(clip);
    source->loop = loop;
    // Set after the clip, because the sample position refers to the clip now in the source.
    source->SetTimeSamples(_timeSamples);
    Play();
}

void Sound::PlayAtPoint(bool loop, int samplePoint) {
    Ostra::AudioSource* source = audioSource();
    if (source == nullptr) return;
    source->loop = loop;
    source->SetTimeSamples(samplePoint);
    Play();
}

void Sound::Interact() {
    // Restarts from sample 0 but keeps the loop setting the source already has.
    if (Ostra::AudioSource* source = audioSource()) Play(source->loop);
}

void Sound::TurnOn() {
    Ostra::AudioSource* source = audioSource();
    if (source == nullptr) return;
    source->SetTimeSamples(0);
    Play();
}

void Sound::FadeIn(float _fadeTime, bool loop, int _timeSamples) {
    Ostra::AudioSource* source = audioSource();
    if (source == nullptr || !source->clip()) return;
    source->loop = loop;
    fadeTime = originalFadeTime = _fadeTime;
    fadeType = FadeType::fadeIn;
    SetMaxVolume();
    // Silenced before playback begins, so that nothing is heard at the old volume until _Update
    // raises it.
    source->SetVolume(0.0f);
    source->SetTimeSamples(_timeSamples);
    source->Play();
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnPlaySound(this, source, ClipOf(source), _fadeTime);
}

// Fades only a source that is playing and only for a positive time; in other cases it stops at
// once. The stop event goes out here with the fade length, and again with length 0 when _Update
// finishes the fade through Stop.
void Sound::FadeOut(float _fadeTime) {
    Ostra::AudioSource* source = audioSource();
    if (_fadeTime > 0.0f && source != nullptr && source->isPlaying()) {
        fadeTime = originalFadeTime = _fadeTime;
        fadeType = FadeType::fadeOut;
        SetMaxVolume();
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnStopSound(this, source, ClipOf(source), _fadeTime);
        return;
    }
    Stop();
}

void Sound::TurnOff() {
    FadeOut(0.2f);
}

void Sound::Stop() {
    Ostra::AudioSource* source = audioSource();
    // A missing source does not end the call: the stop event is still raised, with null for source
    // and clip.
    Ostra::AudioClip* clip = ClipOf(source);
    fadeTime = 0.0f;
    if (source != nullptr) source->Stop();
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnStopSound(this, source, clip, 0.0f);
}

void Sound::Kill() {
    Stop();
}

// Ends this sound if it has the given type, with a fade of 0.1. One that is already fading out is
// skipped, since a second FadeOut would start its fade over.
void Sound::EndOld(SoundType _soundType, const Sound* ignoreSound) {
    if (soundType != _soundType || this == ignoreSound || IsFadingOut()) return;
    Ostra::AudioSource* source = audioSource();
    if (source != nullptr && source->isPlaying()) FadeOut(0.1f);
}

// Volume

void Sound::SetMaxVolume() {
    // Rebuilt from relativeVolume on each call, so the factors never pile up. For example,
    // relativeVolume 0.8 with an sfxVolume of 0.5 gives 0.4, and an sfxDucking of 0.25 during
    // speech lowers that to 0.3. Without options, only the Other type gets a category factor.
    maxVolume = relativeVolume;
    if (!VolumesThroughMixer()) {
        const std::shared_ptr<OptionsData>& options = Options::optionsData;
        if (options) {
            switch (soundType) {
            case SoundType::SFX:
                maxVolume *= options->sfxVolume;
                break;
            case SoundType::Music:
                maxVolume *= options->musicVolume;
                break;
            case SoundType::Speech:
                maxVolume *= options->speechVolume;
                break;
            case SoundType::Other:
                maxVolume *= otherVolume;
                break;
            }
        } else if (soundType == SoundType::Other) {
            maxVolume *= otherVolume;
        }
    }
    SetFinalVolume();
}

// The value is kept in otherVolume, which SetMaxVolume uses only for the Other type. For the
// remaining types it holds until the next SetMaxVolume, which goes back to the options.
void Sound::SetVolume(float volume) {
    if (VolumesThroughMixer()) volume = 1.0f;
    otherVolume = volume;
    maxVolume = relativeVolume * volume;
    SetFinalVolume();
}

// Lowers music and effects while dialogue audio is playing. It multiplies maxVolume in place, so
// it must follow a fresh assignment of maxVolume; calling it twice would duck twice.
void Sound::SetFinalVolume() {
    Dialog* dialog = KickStarter::dialog();
    if (dialog == nullptr || !dialog->AudioIsPlaying()) return;
    const auto speechManager = KickStarter::speechManager();
    if (!speechManager) return;
    if (soundType == SoundType::Music)
        maxVolume *= 1.0f - speechManager->musicDucking;
    else if (soundType == SoundType::SFX)
        maxVolume *= 1.0f - speechManager->sfxDucking;
}

void Sound::ChangeRelativeVolume(float newRelativeVolume, float changeTime) {
    // A timed change only records its start, target and length here, and _Update carries it out. A
    // time of zero or less takes effect at once and cancels a change still under way.
    if (changeTime > 0.0f) {
        targetRelativeVolume = newRelativeVolume;
        relativeChangeTime = originalRelativeChangeTime = changeTime;
        originalRelativeVolume = relativeVolume;
        return;
    }
    relativeChangeTime = 0.0f;
    relativeVolume = newRelativeVolume;
    SetMaxVolume();
}

// Per frame

void Sound::_Update() {
    float dt = Ostra::Time::deltaTime();
    if (gameIsPaused) {
        // Fades and volume changes stand still during a pause unless this sound plays through it.
        // In that case they run on unscaled time, which does not depend on the game's time scale.
        if (!playWhilePaused) return;
        dt = Ostra::Time::unscaledDeltaTime();
    }

    if (relativeChangeTime > 0.0f) {
        relativeChangeTime -= dt;
        if (relativeChangeTime > 0.0f && originalRelativeChangeTime > 0.0f) {
            // A change from 1 to 0.5 over 2 seconds has p = 0.25 after half a second, giving 0.75
            // * 1 + 0.25 * 0.5 = 0.875. Once the time has run out, the target is assigned exactly.
            const float p = (originalRelativeChangeTime - relativeChangeTime) / originalRelativeChangeTime;
            relativeVolume = (1.0f - p) * originalRelativeVolume + p * targetRelativeVolume;
        } else {
            relativeVolume = targetRelativeVolume;
        }
        SetMaxVolume();
    }

    Ostra::AudioSource* source = audioSource();
    if (source == nullptr) return;
    // A fade advances only while the source is playing. With a length of 0.2 and 0.05 elapsed, p
    // is 0.25, so a fade-out plays at 0.75 of the maximum and a fade-in at 0.25.
    if (fadeTime > 0.0f && source->isPlaying()) {
        fadeTime -= dt;
        smoothVolume = maxVolume;
        // A restored fade without its length counts as done.
        const float p = originalFadeTime > 0.0f ? (originalFadeTime - fadeTime) / originalFadeTime : 1.0f;
        // A fade ends at progress 1 exactly too: times like 0.2 - 0.1 - 0.1 reach it, and
        // waiting a frame longer would play that frame at full volume.
        if (fadeType == FadeType::fadeOut) {
            if (p >= 1.0f) {
                // Silenced before stopping. Stop also clears fadeTime, so the next frame takes the
                // normal path below.
                source->SetVolume(0.0f);
                Stop();
            } else {
                source->SetVolume((1.0f - p) * smoothVolume);
            }
        } else if (p >= 1.0f) {
            source->SetVolume(smoothVolume);
            fadeTime = 0.0f;
        } else {
            source->SetVolume(p * smoothVolume);
        }
        SetSmoothVolume();
        return;
    }
    SetSmoothVolume();
    source->SetVolume(smoothVolume);
}

// Moves smoothVolume part of the way towards maxVolume, so that ducking, for one, does not cut in
// abruptly. A speed of zero or less turns the smoothing off.
void Sound::SetSmoothVolume() {
    if (Ostra::Mathf::Approximately(smoothVolume, maxVolume)) return;
    if (smoothUpdateSpeed <= 0.0f) {
        smoothVolume = maxVolume;
        return;
    }
    const float step =
        gameIsPaused ? Ostra::Time::fixedDeltaTime() : Ostra::Time::deltaTime() * smoothUpdateSpeed;
    smoothVolume = Ostra::Mathf::Lerp(smoothVolume, maxVolume, step);
}

// Queries

bool Sound::IsPlaying() {
    Ostra::AudioSource* source = audioSource();
    if (source == nullptr) return false;
    // During a pause the playback position decides: a sound that has moved past its start still
    // counts as playing. GetSaveData relies on this, so a sound interrupted by the pause is saved
    // as playing.
    if (gameIsPaused && !playWhilePaused) return source->time() > 0.0f;
    if (applicationIsPaused && source->time() > 0.0f) return true;
    return source->isPlaying();
}

// Asks the source directly, without the pause rules of the other overload. A null clip never
// matches, even when the source has none.
bool Sound::IsPlaying(const Ostra::AudioClip* clip) {
    Ostra::AudioSource* source = audioSource();
    return source != nullptr && clip != nullptr && source->clip().get() == clip && source->isPlaying();
}

// Handlers

void Sound::OnChangeVolume(SoundType _soundType, float) {
    if (_soundType != soundType) return;
    Ostra::AudioSource* source = audioSource();
    if (source == nullptr) {
        KelDebug::LogWarning("Sound object " + sceneObject().name() + " has no AudioSource component.", this);
        return;
    }
    source->ignoreListenerPause = playWhilePaused;
    if (source->playOnAwake && source->clip())
        FadeIn(0.5f, source->loop, 0);
    else
        SetMaxVolume();
    smoothVolume = maxVolume;
}

void Sound::OnEnterGameState(GameState gameState) {
    gameIsPaused = gameState == GameState::Paused;
}

void Sound::OnInitialiseScene() {
    if (surviveSceneChange) {
        Ostra::Transform& root = transform().root();
        // Detached from its parent first, so that the object is a root of its own when it is
        // marked to outlive the scene.
        if (&root != &transform()) transform().SetParent(nullptr);
        Ostra::DontDestroyOnLoad(&sceneObject());
    }
    if (Ostra::AudioSource* source = audioSource()) {
        source->playOnAwake = false;
        source->ignoreListenerPause = playWhilePaused;
    }

    const ConstantID* ownID = GetComponent<ConstantID>();
    StateHandler* handler = KickStarter::stateHandler();
    // Duplicates are recognised by their ConstantID, so a sound without one takes no part. Sounds
    // belonging to a player are left out on both sides.
    if (ownID == nullptr || handler == nullptr || IsPartOfPlayer(*this)) return;
    // Twins handling the same event: one that a twin has already removed removes nobody, so one
    // of them survives.
    SceneChanger* changer = KickStarter::sceneChanger();
    const auto removed = [changer](const Sound& sound) {
        return changer != nullptr ? changer->IsScheduledForDeletion(&sound.sceneObject())
                                  : sound.sceneObject().IsBeingDestroyed();
    };
    if (removed(*this)) return;
    for (Sound* other : handler->Sounds()) {
        if (other == this || IsPartOfPlayer(*other) || removed(*other)) continue;
        const ConstantID* otherID = other->GetComponent<ConstantID>();
        if (otherID == nullptr || otherID->constantID != ownID->constantID) continue;
        // Asked before the removal, because the answer decides whether the search goes on.
        const bool wasPlaying = other->IsPlaying();
        if (changer != nullptr)
            changer->ScheduleForDeletion(&other->sceneObject());
        else
            Ostra::Destroy(&other->sceneObject());
        if (wasPlaying) break;
    }
}

// Scenes and saving

void Sound::TryDestroy() {
    if (dynamic_cast<Music*>(this) != nullptr || dynamic_cast<Ambience*>(this) != nullptr) return;
    if (!surviveSceneChange || IsPlaying()) return;
    if (GetComponentInParent<Player>(true) != nullptr || GetComponentInChildren<Player>(true) != nullptr)
        return;
    KelDebug::Log("Deleting Sound object '" + sceneObject().name() +
                      "' as it is not currently playing any sound.",
                  &sceneObject());
    Ostra::Destroy(&sceneObject());
}

SoundState& Sound::GetSaveData(SoundState& soundData) {
    Ostra::AudioSource* source = audioSource();
    soundData.isPlaying = IsPlaying();
    soundData.isLooping = source != nullptr && source->loop;
    soundData.samplePoint = source != nullptr ? source->timeSamples() : 0;
    soundData.relativeVolume = relativeVolume;
    soundData.maxVolume = maxVolume;
    soundData.smoothVolume = smoothVolume;
    soundData.fadeTime = fadeTime;
    soundData.originalFadeTime = originalFadeTime;
    soundData.fadeType = static_cast<int>(fadeType);
    soundData.otherVolume = otherVolume;
    soundData.targetRelativeVolume = targetRelativeVolume;
    soundData.originalRelativeVolume = originalRelativeVolume;
    soundData.relativeChangeTime = relativeChangeTime;
    soundData.originalRelativeChangeTime = originalRelativeChangeTime;
    // Without a clip, clipID keeps whatever the passed record already held.
    if (source != nullptr && source->clip())
        soundData.clipID = AssetLoader::GetAssetInstanceID(source->clip().get());
    return soundData;
}

void Sound::LoadData(const SoundState& soundData) {
    // Playback comes first because Play and Stop clear fadeTime, and Play recalculates the
    // volumes; the saved values then overwrite both. The clip is not restored here, so it must
    // already be in the source. The usual play or stop event is raised as well.
    if (soundData.isPlaying)
        PlayAtPoint(soundData.isLooping, soundData.samplePoint);
    else
        Stop();
    relativeVolume = soundData.relativeVolume;
    maxVolume = soundData.maxVolume;
    smoothVolume = soundData.smoothVolume;
    fadeTime = soundData.fadeTime;
    originalFadeTime = soundData.originalFadeTime;
    // A stored number other than that of fadeOut is read as a fade-in.
    fadeType =
        soundData.fadeType == static_cast<int>(FadeType::fadeOut) ? FadeType::fadeOut : FadeType::fadeIn;
    otherVolume = soundData.otherVolume;
    targetRelativeVolume = soundData.targetRelativeVolume;
    originalRelativeVolume = soundData.originalRelativeVolume;
    relativeChangeTime = soundData.relativeChangeTime;
    originalRelativeChangeTime = soundData.originalRelativeChangeTime;
}

} // namespace Kel
