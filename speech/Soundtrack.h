#pragma once

#include "core/MusicStorage.h"
#include "platform/Component.h"
#include "speech/Sound.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

struct MainData;
class Soundtrack;

// One entry of a soundtrack's queue.
struct QueuedSoundtrack {
    QueuedSoundtrack() = default;
    QueuedSoundtrack(int trackID, bool trackLoop, float fadeTime, bool isCrossfade, bool doResume,
                     int newTimeSamples, float loopingOverlapTime);
    // A copy never resumes and starts from sample 0.
    static QueuedSoundtrack CopyOf(const QueuedSoundtrack& other);

    int trackID = 0;
    bool trackLoop = false;
    float fadeTime = 0.0f;
    bool isCrossfade = false;
    bool doResume = false;
    int newTimeSamples = 0;
    float loopingOverlapTime = 0.0f;
};

// Where a track was left.
struct SoundtrackSample {
    int trackID = 0;
    int timeSample = 0;
};

// A short-lived copy of an outgoing soundtrack that fades to silence and then removes itself.
class MusicCrossfade : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.MusicCrossfade"; }

    // A copy playing what the source plays, as a child of the soundtrack; none unless both
    // exist, the source holds a clip and the time is above 0.
    static MusicCrossfade* FadeOut(Soundtrack* soundtrack, Ostra::AudioSource* audioSourceToCopy,
                                   float _fadeTime);
    void _Update();
    void Stop();

    Ostra::AudioSource* audioSource() const;
    float fadeTime = 0.0f;
    float originalFadeTime = 0.0f;
    float originalVolume = 0.0f;

private:
    Ostra::Ref<Ostra::AudioSource> _audioSource;
};

// A player of numbered tracks with a queue, fades, crossfades, looping overlaps and remembered
// positions.
class Soundtrack : public Sound {
public:
    std::string_view TypeName() const override { return "Kel.Soundtrack"; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void _Update() override;

    // Each player keeps its own fields of the main record.
    virtual MainData& SaveMainData(MainData& mainData) = 0;
    virtual void LoadMainData(const MainData& mainData) = 0;
    virtual bool EndsOthers() const { return false; }
    virtual std::vector<std::shared_ptr<MusicStorage>> Storages() const { return {}; }
    virtual bool IsMusic() const { return false; }
    virtual float LoadFadeTime() const { return 0.0f; }
    virtual bool CrossfadeWhenLoading() const { return false; }
    virtual bool RestartTrackWhenLoading() const { return false; }

    // Each gives the seconds the change takes.
    float Play(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore = false,
               int newTrackTimeSamples = 0, float loopingOverlapTime = 0.0f);
    float Crossfade(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore = false,
                    int newTrackTimeSamples = 0, float loopingOverlapTime = 0.0f);
    float StopAll(float fadeTime, bool storeCurrentIndex = true);
    float ForceStopAll(float fadeTime, bool storeCurrentIndex = true);
    float ResumeLastQueue(float fadeTime, bool playFromStart);

    // -1 when nothing is queued.
    int GetCurrentTrackID() const;
    void SyncTrackWithCurrent(int trackID, int sampleOffset);
    void SetSoundtrackSample(int trackID, int timeSample);
    // 0 when the track has not been left anywhere.
    int GetSoundtrackSample(int trackID) const;
    void ClearSoundtrackSample(int trackID);
    std::shared_ptr<MusicStorage> GetSoundtrack(int ID) const;
    void SetRelativeVolume(float newRelativeVolume);
    bool IsCrossfading() const;
    int LastTimeSamples() const { return lastTimeSamples; }

    void OnRestartGame();

    // Texts of the main save record.
    static std::string QueueToString(const std::vector<QueuedSoundtrack>& queue);
    static std::vector<QueuedSoundtrack> QueueFromString(const std::string& text);
    static std::string SamplesToString(const std::vector<SoundtrackSample>& samples);
    static std::vector<SoundtrackSample> SamplesFromString(const std::string& text);
    // The first track sample index past which a transition of t seconds starts.
    static int TransitionThreshold(const Ostra::AudioClip& clip, float t);

    std::vector<QueuedSoundtrack> queuedSoundtrack;
    std::vector<Ostra::Ref<MusicCrossfade>> crossfades;
    std::vector<QueuedSoundtrack> lastQueuedSoundtrack;
    std::vector<SoundtrackSample> oldSoundtrackSamples;
    int lastTimeSamples = 0;
    float delayTime = 0.0f;
    int delayAudioID = -1;
    float delayFadeTime = 0.0f;
    bool delayLoop = false;
    bool delayResumeIfPlayedBefore = false;
    int delayNewTrackTimeSamples = 0;
    bool wasPlayingLastFrame = false;

protected:
    int GetTimeSamplesToSave();
    // Fills the five texts and numbers of one player.
    void SaveTexts(std::string& queueData, std::string& lastQueueData, int& timeSamples, int& lastSamples,
                   std::string& oldTimeSamples, int timeSamplesToSave) const;
    void LoadTexts(int timeSamples, const std::string& oldTimeSamples, int lastSamples,
                   const std::string& lastQueueData, const std::string& queueData);

private:
    float HandlePlay(int trackID, bool loop, bool isQueued, float fadeTime, bool isCrossfade,
                     bool resumeIfPlayedBefore, int newTrackTimeSamples, float loopingOverlapTime);
    void SetupAudioSourceForSoundtrack(const MusicStorage& storage);
    void StoreSoundtrackSampleByIndex(std::size_t index);
    void FadeOutThenIn(const MusicStorage& storage, float fadeTime, bool loop, bool resumeIfPlayedBefore,
                       int newTrackTimeSamples);
    void AfterDelay();
    void CreateNewCrossfade(float fadeTime);
    void ClearSoundtrackQueue();
    void Resume(int _timeSamples, float fadeTime);
    int StartSample(const QueuedSoundtrack& entry) const;
    // Whether the current entry's clip is on the source and playing.
    bool CurrentClipIsPlaying();
};

class Music : public Soundtrack {
public:
    std::string_view TypeName() const override { return "Kel.Music"; }
    void Awake() override;

    MainData& SaveMainData(MainData& mainData) override;
    void LoadMainData(const MainData& mainData) override;
    bool EndsOthers() const override;
    std::vector<std::shared_ptr<MusicStorage>> Storages() const override;
    bool IsMusic() const override { return true; }
    float LoadFadeTime() const override;
    bool CrossfadeWhenLoading() const override;
    bool RestartTrackWhenLoading() const override;
    // Takes the position on the main thread before a threaded save.
    void PrepareSaveBeforeThreading() { timeSamplesBackup = GetTimeSamplesToSave(); }

    int timeSamplesBackup = -1;
};

class Ambience : public Soundtrack {
public:
    std::string_view TypeName() const override { return "Kel.Ambience"; }
    void Awake() override;

    MainData& SaveMainData(MainData& mainData) override;
    void LoadMainData(const MainData& mainData) override;
    std::vector<std::shared_ptr<MusicStorage>> Storages() const override;
    float LoadFadeTime() const override;
    bool CrossfadeWhenLoading() const override;
    bool RestartTrackWhenLoading() const override;
    void PrepareSaveBeforeThreading() { timeSamplesBackup = GetTimeSamplesToSave(); }

    int timeSamplesBackup = -1;
};

} // namespace Kel
