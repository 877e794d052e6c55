/*
 * Plays a queue of tracks on one audio source, with timed fades between them, and writes that
 * state to save texts and restores it. Requests go through HandlePlay, which resolves a track ID
 * to its storage and either appends to the queue or replaces it and starts a transition. _Update
 * then steps the transitions and moves the queue on, its front entry being the current track. For
 * an overlap, the outgoing sound is handed to a temporary MusicCrossfade so the main source is
 * free for the incoming clip. Music and Ambience supply the sound type, track list and load
 * options from the settings. A copy must be made before the main source is changed, because it
 * reads the clip, volume and position from there.
 */
#include "speech/Soundtrack.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/MainData.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <cmath>

namespace Kel {

using Ostra::StringUtil;

namespace {

std::string SoundTypeName(SoundType type) {
    switch (type) {
    case SoundType::SFX:
        return "SFX";
    case SoundType::Music:
        return "Music";
    case SoundType::Other:
        return "Other";
    case SoundType::Speech:
        return "Speech";
    }
    return "";
}

} // namespace

// Queue entries

QueuedSoundtrack::QueuedSoundtrack(int id, bool loop, float fade, bool crossfade, bool resume, int samples,
                                   float overlap)
    : trackID(id), trackLoop(loop), fadeTime(fade), isCrossfade(crossfade && fade > 0.0f), doResume(resume),
      newTimeSamples(samples), loopingOverlapTime(overlap) {}

// Start options belong to one request, so a copied entry drops them: it neither looks up a
// remembered position nor carries a start sample. Track, loop, fade, crossfade and overlap are
// kept.
QueuedSoundtrack QueuedSoundtrack::CopyOf(const QueuedSoundtrack& other) {
    QueuedSoundtrack copy = other;
    copy.doResume = false;
    copy.newTimeSamples = 0;
    return copy;
}

// Crossfade copies

MusicCrossfade* MusicCrossfade::FadeOut(Soundtrack* soundtrack, Ostra::AudioSource* audioSourceToCopy,
                                        float _fadeTime) {
    // Gives null when there is nothing to copy or no time to fade over. Refusing a fade of 0 or
    // less also keeps the division by originalFadeTime in _Update valid.
    if (soundtrack == nullptr || audioSourceToCopy == nullptr || !audioSourceToCopy->clip() ||
        _fadeTime <= 0.0f)
        return nullptr;
    Ostra::SceneObject* object =
        Ostra::SceneObject::Create(SoundTypeName(soundtrack->soundType) + " crossfade");
    object->transform().SetParent(&soundtrack->transform(), false);
    object->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* source = object->AddComponent<Ostra::AudioSource>();
    source->spatialBlend = 0.0f;
    source->playOnAwake = false;
    // The copy follows its soundtrack's pause rule, so both halves of a crossfade behave alike
    // while the listener is paused.
    source->ignoreListenerPause = soundtrack->playWhilePaused;
    auto* crossfade = object->AddComponent<MusicCrossfade>();
    crossfade->_audioSource = source;
    // From here the copy takes over clip, mixer group, volume, position and loop flag, so that it
    // carries on where the main source is now. The caller can then give the main source another
    // clip without cutting off the old sound.
    source->SetClip(audioSourceToCopy->clip());
    source->outputAudioMixerGroup = audioSourceToCopy->outputAudioMixerGroup;
    source->SetVolume(audioSourceToCopy->volume());
    source->SetTimeSamples(audioSourceToCopy->timeSamples());
    source->loop = audioSourceToCopy->loop;
    source->Play();
    // Both times start equal, so the ratio that _Update computes begins at 1 and the copy starts
    // at the volume it took over.
    crossfade->originalFadeTime = crossfade->fadeTime = _fadeTime;
    crossfade->originalVolume = audioSourceToCopy->volume();
    return crossfade;
}

Ostra::AudioSource* MusicCrossfade::audioSource() const {
    return _audioSource.Get();
}

// Fades linearly from the volume taken over: with originalFadeTime 2, fadeTime 0.5 and
// originalVolume 0.8, the volume becomes 0.5 / 2 * 0.8 = 0.2. It is stepped by the owning
// Soundtrack. The volume is set before the time is reduced, so the first step still plays at full
// original volume.
void MusicCrossfade::_Update() {
    if (Ostra::AudioSource* source = _audioSource.Get())
        source->SetVolume(fadeTime / originalFadeTime * originalVolume);
    const float dt = Ostra::Time::deltaTime();
    // A frame time of about zero, as when time is halted, is replaced by the fixed step; otherwise
    // the fade would never finish.
    fadeTime -= Ostra::Mathf::Approximately(dt, 0.0f) ? Ostra::Time::fixedDeltaTime() : dt;
    if (fadeTime <= 0.0f) Ostra::Destroy(&sceneObject());
}

// Removes the copy at once, without finishing its fade; used for hard stops, loading and
// restarting.
void MusicCrossfade::Stop() {
    Ostra::DestroyImmediate(&sceneObject());
}

// Lifecycle

void Soundtrack::Awake() {
    surviveSceneChange = true;
    OnInitialiseScene();
    queuedSoundtrack.clear();
}

// The handler is registered with this object as its owner, which is what lets OnDisable remove it
// again.
void Soundtrack::OnEnable() {
    EventManager::OnRestartGame.Add([this] { OnRestartGame(); }, this);
    Sound::OnEnable();
}

void Soundtrack::OnDisable() {
    EventManager::OnRestartGame.RemoveOwner(this);
    Sound::OnDisable();
}

// The sound type and pause rule are set before the shared Awake runs, so the initialisation there
// already sees them.
void Music::Awake() {
    soundType = SoundType::Music;
    const auto settings = KickStarter::settingsManager();
    playWhilePaused = settings && settings->playMusicWhilePaused;
    Soundtrack::Awake();
}

// Ambience counts as SFX. The pause test in _Update and the mixer group choice both rely on this,
// treating an SFX soundtrack as ambience.
void Ambience::Awake() {
    soundType = SoundType::SFX;
    const auto settings = KickStarter::settingsManager();
    playWhilePaused = settings && settings->playAmbienceWhilePaused;
    Soundtrack::Awake();
}

// Requests

float Soundtrack::Play(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore,
                       int newTrackTimeSamples, float loopingOverlapTime) {
    return HandlePlay(trackID, loop, isQueued, fadeTime, false, resumeIfPlayedBefore, newTrackTimeSamples,
                      loopingOverlapTime);
}

float Soundtrack::Crossfade(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore,
                            int newTrackTimeSamples, float loopingOverlapTime) {
    return HandlePlay(trackID, loop, isQueued, fadeTime, true, resumeIfPlayedBefore, newTrackTimeSamples,
                      loopingOverlapTime);
}

// Handles both Play and Crossfade. The result is the length of the transition in seconds, or 0
// when the track was only queued, was already current, could not be found or starts at once.
// Unless it is queued behind others, a new track replaces the whole queue.
float Soundtrack::HandlePlay(int trackID, bool loop, bool isQueued, float fadeTime, bool isCrossfade,
                             bool resumeIfPlayedBefore, int newTrackTimeSamples, float loopingOverlapTime) {
    const std::shared_ptr<MusicStorage> storage = GetSoundtrack(trackID);
    if (!storage || !storage->audioClip) {
        KelDebug::LogWarning("Cannot play " + sceneObject().name() + " - no AudioClip assigned to track " +
                             std::to_string(trackID) + "!");
        return 0.0f;
    }
    // Queuing needs something to wait behind. With an empty queue the request falls through and
    // starts now.
    if (isQueued && !queuedSoundtrack.empty()) {
        queuedSoundtrack.emplace_back(trackID, loop, fadeTime, isCrossfade, resumeIfPlayedBefore,
                                      newTrackTimeSamples, loopingOverlapTime);
        return 0.0f;
    }
    Ostra::AudioSource* source = audioSource();
    // Asking for the track that is already current does not restart it. With resumeIfPlayedBefore
    // the loop flag is still brought up to date, on the source and in the queue entry, because
    // _Update reads the entry.
    if (!queuedSoundtrack.empty() && queuedSoundtrack.front().trackID == trackID) {
        if (resumeIfPlayedBefore) {
            if (source != nullptr) source->loop = loop;
            queuedSoundtrack.front().trackLoop = loop;
        }
        return 0.0f;
    }

    // Sounds of the same kind are faded out, this one excepted.
    if (EndsOthers())
        for (Sound* sound : Ostra::FindObjectsOfType<Sound>())
            sound->EndOld(soundType, this);

    const bool wasEmpty = queuedSoundtrack.empty();
    // The outgoing track's position must be noted before the queue is cleared, since the front
    // entry says which track it belongs to.
    if (!wasEmpty) StoreSoundtrackSampleByIndex(0);
    const int start = resumeIfPlayedBefore ? GetSoundtrackSample(trackID) : newTrackTimeSamples;

    queuedSoundtrack.clear();
    // The new front entry keeps a fade only for a loop that overlaps itself. Start options are
    // left at their defaults, as this request applies its own start position below.
    if (loopingOverlapTime > 0.0f && loop)
        queuedSoundtrack.emplace_back(trackID, true, fadeTime, false, false, 0, loopingOverlapTime);
    else
        queuedSoundtrack.emplace_back(trackID, loop, 0.0f, false, false, 0, 0.0f);

    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnPlaySoundtrack(trackID, IsMusic(), loop, fadeTime, start);

    // Nothing was current, so there is no sound to fade from and a crossfade request becomes a
    // plain fade in.
    if (wasEmpty) {
        SetupAudioSourceForSoundtrack(*storage);
        if (fadeTime > 0.0f) {
            if (source != nullptr) source->SetClip(storage->audioClip);
            FadeIn(fadeTime, loop, start);
            return fadeTime;
        }
        StateHandler* handler = KickStarter::stateHandler();
        // While the game is paused the clip is started directly; otherwise a start without a fade
        // goes through a 1 ms fade in, which is also the time returned.
        if (handler != nullptr && handler->IsPaused()) {
            Sound::Play(storage->audioClip, loop, start);
            return 0.0f;
        }
        if (source != nullptr) source->SetClip(storage->audioClip);
        FadeIn(0.001f, loop, start);
        return 0.001f;
    }

    if (fadeTime <= 0.0f) {
        Stop();
        SetupAudioSourceForSoundtrack(*storage);
        Sound::Play(storage->audioClip, loop, start);
        return 0.0f;
    }
    // The copy is made first, while the source still holds the old clip, mixer group and volume.
    // Setting up the new track earlier would give the fading tail the wrong settings.
    if (isCrossfade) {
        CreateNewCrossfade(fadeTime);
        SetupAudioSourceForSoundtrack(*storage);
        if (source != nullptr) source->SetClip(storage->audioClip);
        FadeIn(fadeTime, loop, start);
        return fadeTime;
    }
    FadeOutThenIn(*storage, fadeTime, loop, resumeIfPlayedBefore, start);
    // The old track fades out fully before the new one fades in, so a fade of 1.5 s takes 3 s in
    // all.
    return 2.0f * fadeTime;
}

// Applies a track's mixer group and volume. The track's own override wins over the group for the
// sound type; without an override or settings the source keeps its present group. SetMaxVolume
// must follow the change of relativeVolume for the new value to take effect.
void Soundtrack::SetupAudioSourceForSoundtrack(const MusicStorage& storage) {
    if (Ostra::AudioSource* source = audioSource()) {
        const auto settings = KickStarter::settingsManager();
        if (storage.overrideMixerGroup)
            source->outputAudioMixerGroup = storage.overrideMixerGroup;
        else if (settings && soundType == SoundType::SFX)
            source->outputAudioMixerGroup = settings->sfxMixerGroup;
        else if (settings && soundType == SoundType::Music)
            source->outputAudioMixerGroup = settings->musicMixerGroup;
    }
    relativeVolume = storage.relativeVolume;
    SetMaxVolume();
}

// Checks that the source holds the front entry's clip, not merely that something plays. In a fade
// out then in, the front entry already names the new track while the old clip is still sounding.
bool Soundtrack::CurrentClipIsPlaying() {
    if (queuedSoundtrack.empty()) return false;
    const std::shared_ptr<MusicStorage> storage = GetSoundtrack(queuedSoundtrack.front().trackID);
    Ostra::AudioSource* source = audioSource();
    return storage && storage->audioClip && source != nullptr && source->clip() == storage->audioClip &&
           IsPlaying();
}

// Remembers how far a track has played. Since the clip must match, the position of an old track
// that is still fading out is not stored under the new track's ID.
void Soundtrack::StoreSoundtrackSampleByIndex(std::size_t index) {
    if (index >= queuedSoundtrack.size()) return;
    const int trackID = queuedSoundtrack[index].trackID;
    const std::shared_ptr<MusicStorage> storage = GetSoundtrack(trackID);
    Ostra::AudioSource* source = audioSource();
    if (storage && storage->audioClip && source != nullptr && source->clip() == storage->audioClip &&
        IsPlaying())
        SetSoundtrackSample(trackID, source->timeSamples());
}

// Starts the fade out and parks the next track in the delay fields; _Update counts delayTime down
// and AfterDelay starts the track. A delayAudioID of 0 or more marks this wait, and -1 means none.
void Soundtrack::FadeOutThenIn(const MusicStorage& storage, float fadeTime, bool loop,
                               bool resumeIfPlayedBefore, int newTrackTimeSamples) {
    FadeOut(fadeTime);
    delayTime = delayFadeTime = fadeTime;
    delayAudioID = storage.ID;
    delayLoop = loop;
    delayResumeIfPlayedBefore = resumeIfPlayedBefore;
    delayNewTrackTimeSamples = newTrackTimeSamples;
}

// Second half of FadeOutThenIn: the fade out is over, so the waiting track is set on the source
// and faded in over the same time. The wait ends even if the track can no longer be found, so the
// queue is not held up.
void Soundtrack::AfterDelay() {
    if (delayAudioID >= 0) {
        delayTime = 0.0f;
        if (const std::shared_ptr<MusicStorage> storage = GetSoundtrack(delayAudioID)) {
            // The remembered position is looked up now rather than when the wait began, so a
            // change made in between counts.
            const int start =
                delayResumeIfPlayedBefore ? GetSoundtrackSample(delayAudioID) : delayNewTrackTimeSamples;
            if (Ostra::AudioSource* source = audioSource()) source->SetClip(storage->audioClip);
            SetupAudioSourceForSoundtrack(*storage);
            FadeIn(delayFadeTime, delayLoop, start);
        }
    }
    delayAudioID = -1;
}

void Soundtrack::CreateNewCrossfade(float fadeTime) {
    // FadeOut gives null when there is nothing to copy, and then no entry is added.
    if (MusicCrossfade* crossfade = MusicCrossfade::FadeOut(this, audioSource(), fadeTime))
        crossfades.emplace_back(crossfade);
}

int Soundtrack::StartSample(const QueuedSoundtrack& entry) const {
    return entry.doResume ? GetSoundtrackSample(entry.trackID) : entry.newTimeSamples;
}

// Gives the sample position after which a transition of t seconds should begin so that it ends
// with the clip. For a 10 s clip of 441000 samples and t = 2, that is (10 - 2) / 10 * 441000 =
// 352800. With t = 12 the time is clamped to 10 and the result is 0. An empty clip gives 0 without
// dividing by its length.
int Soundtrack::TransitionThreshold(const Ostra::AudioClip& clip, float t) {
    const float length = clip.length();
    if (length <= 0.0f) return 0;
    // A time past the track's length (from a damaged save) starts the transition at its start.
    const float within = std::isfinite(t) ? std::clamp(t, 0.0f, length) : length;
    return static_cast<int>((length - within) / length * static_cast<float>(clip.samples()));
}

// Per frame

void Soundtrack::_Update() {
    float dt = Ostra::Time::deltaTime();
    // While paused, only music or ambience whose setting allows it goes on; other sound types stop
    // here. The fixed step then replaces the frame time, so a pending delay still runs down.
    // Returning early also leaves wasPlayingLastFrame alone, so pausing is not reported as a stop.
    if (gameIsPaused) {
        const auto settings = KickStarter::settingsManager();
        bool goesOn = false;
        if (soundType == SoundType::Music) goesOn = settings && settings->playMusicWhilePaused;
        if (soundType == SoundType::SFX) goesOn = settings && settings->playAmbienceWhilePaused;
        if (!goesOn) return;
        dt = Ostra::Time::fixedDeltaTime();
    }

    // A copy may remove itself while stepping.
    const std::vector<Ostra::Ref<MusicCrossfade>> copies = crossfades;
    for (const Ostra::Ref<MusicCrossfade>& copy : copies)
        if (MusicCrossfade* crossfade = copy.Get()) crossfade->_Update();

    if (delayAudioID >= 0 && delayTime > 0.0f) {
        delayTime -= dt;
        if (delayTime <= 0.0f) AfterDelay();
        Sound::_Update();
    }

    Ostra::AudioSource* source = audioSource();
    // The queue rests while a track waits for its fade in. Otherwise the silence between the two
    // fades would look like the end of a track, and the waiting entry would be removed.
    if (!queuedSoundtrack.empty() && delayAudioID < 0 && source != nullptr) {
        if (!IsPlaying()) {
            // The track ran to its end, so its remembered position is dropped and a later resume
            // starts from the beginning. The next entry, if there is one, starts without a fade.
            ClearSoundtrackSample(queuedSoundtrack.front().trackID);
            queuedSoundtrack.erase(queuedSoundtrack.begin());
            if (!queuedSoundtrack.empty()) {
                const QueuedSoundtrack& next = queuedSoundtrack.front();
                const std::shared_ptr<MusicStorage> storage = GetSoundtrack(next.trackID);
                if (storage && storage->audioClip) {
                    SetupAudioSourceForSoundtrack(*storage);
                    Sound::Play(storage->audioClip, next.trackLoop, StartSample(next));
                }
            }
        } else if (queuedSoundtrack.size() >= 2) {
            // Taken by value, because the erase below shifts the entries and a reference would
            // then point at a different one.
            const QueuedSoundtrack next = queuedSoundtrack[1];
            // An entry with a fade starts that many seconds before the current track ends: a fade
            // of 2 s on a 10 s track begins just after 8 s. An entry without a fade waits for the
            // track to stop and is handled by the branch above.
            if (next.fadeTime > 0.0f && source->clip() &&
                source->timeSamples() > TransitionThreshold(*source->clip(), next.fadeTime)) {
                const std::shared_ptr<MusicStorage> storage = GetSoundtrack(next.trackID);
                ClearSoundtrackSample(queuedSoundtrack.front().trackID);
                queuedSoundtrack.erase(queuedSoundtrack.begin());
                if (!storage || !storage->audioClip) {
                    // The track has gone since it was queued: drop it rather than play nothing.
                    queuedSoundtrack.erase(queuedSoundtrack.begin());
                } else if (next.isCrossfade) {
                    CreateNewCrossfade(next.fadeTime);
                    SetupAudioSourceForSoundtrack(*storage);
                    source->SetClip(storage->audioClip);
                    FadeIn(next.fadeTime, next.trackLoop, StartSample(next));
                } else {
                    FadeOutThenIn(*storage, next.fadeTime, next.trackLoop, next.doResume,
                                  next.newTimeSamples);
                }
            }
        } else {
            // The last entry may loop by overlapping itself. Near the end, a copy takes over the
            // tail and the main source fades in again from sample 0: for a 60 s clip with an
            // overlap of 3 s, this happens just after 57 s. The copy has to come first, as FadeIn
            // moves the source back.
            const QueuedSoundtrack& current = queuedSoundtrack.front();
            if (current.trackLoop && current.loopingOverlapTime > 0.0f && source->clip() &&
                source->timeSamples() > TransitionThreshold(*source->clip(), current.loopingOverlapTime)) {
                const float overlap = current.loopingOverlapTime;
                CreateNewCrossfade(overlap);
                FadeIn(overlap, true, 0);
            }
        }
    }

    Sound::_Update();

    const bool playing = IsPlaying();
    // Reports a stop when sound was heard last frame and is gone now, after the queue has had its
    // chance to start the next track. Moving from one track to the next is therefore not reported.
    if (!playing && wasPlayingLastFrame)
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnStopSoundtrack(IsMusic(), 0.0f);
    wasPlayingLastFrame = playing;
}

// Stopping and resuming

float Soundtrack::StopAll(float fadeTime, bool storeCurrentIndex) {
    // Skips the stop, and its event, when the queue is empty, the source is silent and no
    // crossfade copy is left.
    if (queuedSoundtrack.empty() && audioSource() != nullptr && !IsPlaying() && !IsCrossfading()) return 0.0f;
    return ForceStopAll(fadeTime, storeCurrentIndex);
}

float Soundtrack::ForceStopAll(float fadeTime, bool storeCurrentIndex) {
    // A stop without a fade also removes the crossfade copies; with a fade they are left to run
    // out through _Update.
    if (fadeTime <= 0.0f) {
        const std::vector<Ostra::Ref<MusicCrossfade>> copies = crossfades;
        for (const Ostra::Ref<MusicCrossfade>& copy : copies)
            if (MusicCrossfade* crossfade = copy.Get()) crossfade->Stop();
    }
    // The position has to be stored before the queue is cleared, since the front entry names the
    // track.
    if (storeCurrentIndex) StoreSoundtrackSampleByIndex(0);
    // Cancels a track waiting to fade in, which would otherwise start after the stop.
    delayAudioID = -1;
    ClearSoundtrackQueue();
    // The stop is reported here, so for an immediate stop this keeps _Update from reporting it a
    // second time.
    wasPlayingLastFrame = false;
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnStopSoundtrack(IsMusic(), fadeTime);
    if (fadeTime <= 0.0f || !IsPlaying()) {
        Stop();
        return 0.0f;
    }
    FadeOut(fadeTime);
    return fadeTime;
}

// Moves the queue into lastQueuedSoundtrack, from which ResumeLastQueue can bring it back. The
// position is read first, because CurrentClipIsPlaying depends on the front entry; it is 0 if that
// track is not the one sounding.
void Soundtrack::ClearSoundtrackQueue() {
    Ostra::AudioSource* source = audioSource();
    lastTimeSamples = CurrentClipIsPlaying() && source != nullptr ? source->timeSamples() : 0;
    lastQueuedSoundtrack.clear();
    for (const QueuedSoundtrack& entry : queuedSoundtrack)
        lastQueuedSoundtrack.push_back(QueuedSoundtrack::CopyOf(entry));
    queuedSoundtrack.clear();
}

// Restores the queue kept by the last stop and plays its front entry, from the stored position or
// from the start. It refuses if nothing was kept or a queue is already in place. The kept queue is
// copied, not consumed, so it stays available.
float Soundtrack::ResumeLastQueue(float fadeTime, bool playFromStart) {
    if (lastQueuedSoundtrack.empty()) {
        KelDebug::LogWarning("Can't resume track - nothing in the queue!", this);
        return 0.0f;
    }
    if (!queuedSoundtrack.empty()) {
        KelDebug::LogWarning("Can't resume last stopped track, as a track is already playing.", this);
        return 0.0f;
    }
    for (const QueuedSoundtrack& entry : lastQueuedSoundtrack)
        queuedSoundtrack.push_back(QueuedSoundtrack::CopyOf(entry));
    Resume(playFromStart ? 0 : lastTimeSamples, fadeTime);
    return fadeTime;
}

// Plays the front entry of a queue that has already been filled, from the given sample. Without a
// queue, clip or source it does nothing. With a fade time, the start is followed by a fade in from
// the same position.
void Soundtrack::Resume(int _timeSamples, float fadeTime) {
    if (queuedSoundtrack.empty()) return;
    const QueuedSoundtrack& entry = queuedSoundtrack.front();
    const std::shared_ptr<MusicStorage> storage = GetSoundtrack(entry.trackID);
    Ostra::AudioSource* source = audioSource();
    if (!storage || !storage->audioClip || source == nullptr) return;
    source->SetClip(storage->audioClip);
    SetupAudioSourceForSoundtrack(*storage);
    PlayAtPoint(entry.trackLoop, _timeSamples);
    if (fadeTime > 0.0f) FadeIn(fadeTime, entry.trackLoop, _timeSamples);
}

void Soundtrack::OnRestartGame() {
    queuedSoundtrack.clear();
    lastQueuedSoundtrack.clear();
    oldSoundtrackSamples.clear();
    // Copies that are no longer stepped would play on at their volume for ever.
    const std::vector<Ostra::Ref<MusicCrossfade>> copies = crossfades;
    for (const Ostra::Ref<MusicCrossfade>& copy : copies)
        if (MusicCrossfade* crossfade = copy.Get()) crossfade->Stop();
    crossfades.clear();
}

// Look-ups

int Soundtrack::GetCurrentTrackID() const {
    return queuedSoundtrack.empty() ? -1 : queuedSoundtrack.front().trackID;
}

// Stores a position for another track relative to the current one, so that playing it with resume
// continues in step. The result is held at 0 or above: position 1000 with offset -1500 gives 0.
void Soundtrack::SyncTrackWithCurrent(int trackID, int sampleOffset) {
    Ostra::AudioSource* source = audioSource();
    const int current = source != nullptr ? source->timeSamples() : 0;
    SetSoundtrackSample(trackID, std::max(0, current + sampleOffset));
}

// Clearing first means the new position replaces the old one; GetSoundtrackSample returns the
// first match, so an older entry would hide it.
void Soundtrack::SetSoundtrackSample(int trackID, int timeSample) {
    ClearSoundtrackSample(trackID);
    oldSoundtrackSamples.push_back({trackID, timeSample});
}

int Soundtrack::GetSoundtrackSample(int trackID) const {
    for (const SoundtrackSample& sample : oldSoundtrackSamples)
        if (sample.trackID == trackID) return sample.timeSample;
    return 0;
}

void Soundtrack::ClearSoundtrackSample(int trackID) {
    const auto found = std::find_if(oldSoundtrackSamples.begin(), oldSoundtrackSamples.end(),
                                    [trackID](const SoundtrackSample& s) { return s.trackID == trackID; });
    if (found != oldSoundtrackSamples.end()) oldSoundtrackSamples.erase(found);
}

// Finds a track by its ID, not by its place in the list. Null entries are skipped, the first match
// wins, and null is returned if none fits.
std::shared_ptr<MusicStorage> Soundtrack::GetSoundtrack(int ID) const {
    for (const std::shared_ptr<MusicStorage>& storage : Storages())
        if (storage && storage->ID == ID) return storage;
    return nullptr;
}

void Soundtrack::SetRelativeVolume(float newRelativeVolume) {
    relativeVolume = newRelativeVolume;
    SetMaxVolume();
}

// Finished copies can remain in the list as empty references, so the references are tested rather
// than the size of the list.
bool Soundtrack::IsCrossfading() const {
    return std::any_of(crossfades.begin(), crossfades.end(),
                       [](const auto& copy) { return copy.Get() != nullptr; });
}

// Save texts

namespace {

// A fade or overlap time read from a save: none for one that is negative or not a number, and at
// most an hour, which no transition needs to exceed.
float SavedFadeTime(const std::string& text) {
    const float value = StringUtil::ParseFloat(text, 0.0f);
    // Infinity is caught here too and gives no fade, instead of being cut to the upper limit
    // below.
    if (!std::isfinite(value) || value < 0.0f) return 0.0f;
    return std::min(value, 3600.0f);
}

} // namespace

// Writes each entry as track, loop, fade, crossfade and overlap, joined by colons, with bars
// between entries. The field order must match QueueFromString. The start options are not written.
std::string Soundtrack::QueueToString(const std::vector<QueuedSoundtrack>& queue) {
    std::vector<std::string> items;
    for (const QueuedSoundtrack& entry : queue)
        items.push_back(std::to_string(entry.trackID) + ":" + (entry.trackLoop ? "1" : "0") + ":" +
                        StringUtil::FloatToString(entry.fadeTime) + ":" + (entry.isCrossfade ? "1" : "0") +
                        ":" + StringUtil::FloatToString(entry.loopingOverlapTime));
    return StringUtil::Join(items, "|");
}

// Reads what QueueToString writes: 3:1:2:1:5 becomes track 3, looping, a 2 s fade, crossfaded,
// with a 5 s overlap. The overlap may be absent and is then 0. Start options come back as no
// resume and sample 0, and the entry's constructor drops the crossfade flag when the fade is 0.
std::vector<QueuedSoundtrack> Soundtrack::QueueFromString(const std::string& text) {
    std::vector<QueuedSoundtrack> queue;
    if (text.empty()) return queue;
    for (const std::string& item : StringUtil::Split(text, "|")) {
        const std::vector<std::string> fields = StringUtil::Split(item, ":");
        // An item too short to name its track, loop, fade and crossfade is not read.
        if (fields.size() < 4) continue;
        const float overlap = fields.size() >= 5 ? SavedFadeTime(fields[4]) : 0.0f;
        queue.emplace_back(StringUtil::ParseInt(fields[0], 0), fields[1] == "1", SavedFadeTime(fields[2]),
                           fields[3] == "1", false, 0, overlap);
    }
    return queue;
}

std::string Soundtrack::SamplesToString(const std::vector<SoundtrackSample>& samples) {
    std::vector<std::string> items;
    for (const SoundtrackSample& sample : samples)
        items.push_back(std::to_string(sample.trackID) + ":" + std::to_string(sample.timeSample));
    return StringUtil::Join(items, "|");
}

// Reads pairs of track and position, so 3:44100|5:0 gives sample 44100 for track 3 and 0 for track
// 5. An item without both parts is skipped.
std::vector<SoundtrackSample> Soundtrack::SamplesFromString(const std::string& text) {
    std::vector<SoundtrackSample> samples;
    if (text.empty()) return samples;
    for (const std::string& item : StringUtil::Split(text, "|")) {
        const std::vector<std::string> fields = StringUtil::Split(item, ":");
        if (fields.size() < 2) continue;
        samples.push_back({StringUtil::ParseInt(fields[0], 0), StringUtil::ParseInt(fields[1], 0)});
    }
    return samples;
}

// Saving and loading

int Soundtrack::GetTimeSamplesToSave() {
    Ostra::AudioSource* source = audioSource();
    return CurrentClipIsPlaying() && source != nullptr ? source->timeSamples() : 0;
}

void Soundtrack::SaveTexts(std::string& queueData, std::string& lastQueueData, int& timeSamples,
                           int& lastSamples, std::string& oldTimeSamples, int timeSamplesToSave) const {
    lastQueueData = QueueToString(lastQueuedSoundtrack);
    queueData = QueueToString(queuedSoundtrack);
    lastSamples = lastTimeSamples;
    timeSamples = timeSamplesToSave;
    oldTimeSamples = SamplesToString(oldSoundtrackSamples);
}

void Soundtrack::LoadTexts(int timeSamples, const std::string& oldTimeSamples, int lastSamples,
                           const std::string& lastQueueData, const std::string& queueData) {
    const bool crossfadeIn = CrossfadeWhenLoading() && LoadFadeTime() > 0.0f;
    // With a crossfade on loading, the queues are cleared but the source is left playing, because
    // its sound is needed for the copy made below. In the other case everything is stopped at
    // once, without storing a position.
    if (crossfadeIn && !queueData.empty()) {
        queuedSoundtrack.clear();
        lastQueuedSoundtrack.clear();
    } else {
        ForceStopAll(0.0f, false);
    }
    if (!oldTimeSamples.empty()) oldSoundtrackSamples = SamplesFromString(oldTimeSamples);
    // Set after the stop above, which overwrites lastTimeSamples through ClearSoundtrackQueue.
    lastTimeSamples = lastSamples;
    if (!lastQueueData.empty()) lastQueuedSoundtrack = QueueFromString(lastQueueData);
    if (!queueData.empty())
        for (const QueuedSoundtrack& entry : QueueFromString(queueData))
            queuedSoundtrack.push_back(entry);
    const int start = RestartTrackWhenLoading() ? 0 : timeSamples;

    if (crossfadeIn && !queuedSoundtrack.empty()) {
        const QueuedSoundtrack& entry = queuedSoundtrack.front();
        const std::shared_ptr<MusicStorage> storage = GetSoundtrack(entry.trackID);
        if (!storage) return;
        // The old sound goes to a copy before the source receives the loaded track's clip and
        // settings; both then fade over the same time.
        CreateNewCrossfade(LoadFadeTime());
        if (Ostra::AudioSource* source = audioSource()) source->SetClip(storage->audioClip);
        SetupAudioSourceForSoundtrack(*storage);
        FadeIn(LoadFadeTime(), entry.trackLoop, start);
        return;
    }
    Resume(start, LoadFadeTime());
}

namespace {

std::string TextOf(const Ostra::NullableString& text) {
    return text.value_or("");
}

} // namespace

MainData& Music::SaveMainData(MainData& mainData) {
    // A backup position of 0 or more takes precedence over the live one and is used for a single
    // save: it is reset to -1, which means none, straight afterwards.
    const int samples = timeSamplesBackup >= 0 ? timeSamplesBackup : GetTimeSamplesToSave();
    timeSamplesBackup = -1;
    std::string queue, last, old;
    SaveTexts(queue, last, mainData.musicTimeSamples, mainData.lastMusicTimeSamples, old, samples);
    mainData.musicQueueData = queue;
    mainData.lastMusicQueueData = last;
    mainData.oldMusicTimeSamples = old;
    return mainData;
}

void Music::LoadMainData(const MainData& mainData) {
    LoadTexts(mainData.musicTimeSamples, TextOf(mainData.oldMusicTimeSamples), mainData.lastMusicTimeSamples,
              TextOf(mainData.lastMusicQueueData), TextOf(mainData.musicQueueData));
}

MainData& Ambience::SaveMainData(MainData& mainData) {
    // Same rule as for music: a backup position is used once, and without one the live position of
    // the current track is saved.
    const int samples = timeSamplesBackup >= 0 ? timeSamplesBackup : GetTimeSamplesToSave();
    timeSamplesBackup = -1;
    std::string queue, last, old;
    SaveTexts(queue, last, mainData.ambienceTimeSamples, mainData.lastAmbienceTimeSamples, old, samples);
    mainData.ambienceQueueData = queue;
    mainData.lastAmbienceQueueData = last;
    mainData.oldAmbienceTimeSamples = old;
    return mainData;
}

void Ambience::LoadMainData(const MainData& mainData) {
    LoadTexts(mainData.ambienceTimeSamples, TextOf(mainData.oldAmbienceTimeSamples),
              mainData.lastAmbienceTimeSamples, TextOf(mainData.lastAmbienceQueueData),
              TextOf(mainData.ambienceQueueData));
}

// Settings of each player

bool Music::EndsOthers() const {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->autoEndOtherMusicWhenPlayed;
}

// Without settings the list is empty, so GetSoundtrack finds nothing and HandlePlay ends with its
// warning instead of playing.
std::vector<std::shared_ptr<MusicStorage>> Music::Storages() const {
    const auto settings = KickStarter::settingsManager();
    return settings ? settings->musicStorages : std::vector<std::shared_ptr<MusicStorage>>{};
}

float Music::LoadFadeTime() const {
    const auto settings = KickStarter::settingsManager();
    return settings ? settings->loadMusicFadeTime : 0.0f;
}

bool Music::CrossfadeWhenLoading() const {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->crossfadeMusicWhenLoading;
}

bool Music::RestartTrackWhenLoading() const {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->restartMusicTrackWhenLoading;
}

std::vector<std::shared_ptr<MusicStorage>> Ambience::Storages() const {
    const auto settings = KickStarter::settingsManager();
    return settings ? settings->ambienceStorages : std::vector<std::shared_ptr<MusicStorage>>{};
}

float Ambience::LoadFadeTime() const {
    const auto settings = KickStarter::settingsManager();
    return settings ? settings->loadAmbienceFadeTime : 0.0f;
}

bool Ambience::CrossfadeWhenLoading() const {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->crossfadeAmbienceWhenLoading;
}

bool Ambience::RestartTrackWhenLoading() const {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->restartAmbienceTrackWhenLoading;
}

} // namespace Kel
