/*
 * Turns the clips of a timeline track into spoken lines. A clip first makes its behaviour;
 * CreateTrackMixer then finds the track's one speaker and hands it, with the playback settings, to
 * each speech clip and to the behaviour already made. During playback a behaviour starts its line
 * on the first prepared frame, and the mixer ends the speaker's speech once no clip has weight or
 * the graph stops. An empty speaker reference stands for the narrator and an expired one for a
 * destroyed character, so the two are tested separately.
 */
#include "speech/SpeechTrack.h"

#include "characters/Char.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/Options.h"
#include "platform/Debug.h"
#include "speech/Dialog.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

// Clips

std::shared_ptr<Ostra::PlayableBehaviour> SpeechPlayableClip::CreatePlayable(Ostra::PlayableGraph&,
                                                                             Ostra::SceneObject&) {
    // Kept on the clip because the speaker may not be known yet: CreateTrackMixer calls Init on
    // this same object later. A further call replaces the pointer, so the second Init reaches the
    // newest behaviour alone.
    lastSetBehaviour = std::make_shared<SpeechPlayableBehaviour>();
    lastSetBehaviour->Init(speechPlayableData, speaker, isPlayerLine, playerID, speechTrackPlaybackMode,
                           trackInstanceID);
    return lastSetBehaviour;
}

std::string SpeechPlayableClip::GetDisplayName() const {
    return speechPlayableData.messageText.empty() ? "Speech text" : speechPlayableData.messageText;
}

// Clip behaviour

void SpeechPlayableBehaviour::Init(const SpeechPlayableData& data, const Ostra::Ref<Char>& newSpeaker,
                                   bool playerLine, int player, SpeechTrackPlaybackMode playbackMode,
                                   int trackID) {
    speechPlayableData = data;
    speaker = newSpeaker;
    isPlayerLine = playerLine;
    playerID = player;
    speechTrackPlaybackMode = playbackMode;
    trackInstanceID = trackID;
}

// Arms the start for PrepareFrame. A clip with empty text stays unarmed, and playing the clip
// again arms it again.
void SpeechPlayableBehaviour::OnBehaviourPlay(Ostra::Playable&, const Ostra::FrameData&) {
    isPlaying = IsValid();
}

void SpeechPlayableBehaviour::PrepareFrame(Ostra::Playable&, const Ostra::FrameData&) {
    if (!isPlaying) return;
    // Cleared before the early return below, so the line is tried once per play even when its
    // speaker has gone or there is no dialog.
    isPlaying = false;
    // A speaker destroyed since the timeline was built says nothing, rather than the narrator.
    if (speaker.Expired()) return;
    std::string text = speechPlayableData.messageText;
    // Language 0 is the base language, in which messageText is already written, so the lookup by
    // lineID is needed from 1 upwards.
    const int language = Options::GetLanguage();
    if (language > 0)
        text = RuntimeLanguages::Translate(text, speechPlayableData.lineID, language, Kel_TextType::Speech);
    // Added after translating, so the token never becomes part of the text that is looked up. In
    // this mode it is the mixer that ends the line.
    if (speechTrackPlaybackMode == SpeechTrackPlaybackMode::ClipDuration) text += "[hold]";
    // The player may have been absent when the mixer was built, so a player line without a speaker
    // looks again at the moment of speaking.
    if (isPlayerLine && speaker == nullptr) speaker = SpeechTrack::AssignPlayer(playerID);
    if (Dialog* dialog = KickStarter::dialog())
        speech = dialog->StartDialog(speaker.Get(), text, false, speechPlayableData.lineID, false, true);
}

// Mixer

void SpeechPlayableMixer::ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData&, Ostra::Object*) {
    // The first input speaks for all of them, since CreateTrackMixer gives one speaker to the
    // whole track. The reference is copied once; while there is no input or no speech behaviour,
    // the next frame tries again.
    if (!speakerSet && playable.GetInputCount() > 0) {
        if (Ostra::Playable* input = playable.GetInput(0)) {
            if (auto* behaviour = input->GetBehaviour<SpeechPlayableBehaviour>()) {
                speakerSet = true;
                speaker = behaviour->Speaker();
            }
        }
    }
    // One input with weight is enough to leave the line alone: weights 0 and 0.4 return here,
    // while 0 and 0 go on to end the speech in ClipDuration.
    for (int i = 0; i < playable.GetInputCount(); ++i)
        if (playable.GetInputWeight(i) > 0.0f) return;
    if (playbackMode == SpeechTrackPlaybackMode::ClipDuration) StopSpeaking();
}

// Applies to both playback modes, so a Natural line is cut off too when the timeline stops.
// Without the speakerSet test, a mixer that never learned its speaker would end the narrator's
// speech.
void SpeechPlayableMixer::OnGraphStop(Ostra::Playable& playable) {
    if (speakerSet && playable.GetInputCount() > 0) StopSpeaking();
}

void SpeechPlayableMixer::StopSpeaking() {
    // A destroyed speaker's lines ended with it; none stands for the narrator's.
    if (speaker.Expired()) return;
    if (Dialog* dialog = KickStarter::dialog()) dialog->EndSpeechByCharacter(speaker.Get());
}

// Track

std::vector<SpeechPlayableClip*> SpeechTrack::GetClipsArray() const {
    // Assets of other types are passed over, so an index counts speech clips alone: with speech,
    // other, speech, index 1 is the third clip. The pointers are borrowed from the timeline clips,
    // which own the assets.
    std::vector<SpeechPlayableClip*> result;
    for (Ostra::TimelineClip* clip : GetClips())
        if (auto* speechClip = dynamic_cast<SpeechPlayableClip*>(clip->asset.get()))
            result.push_back(speechClip);
    return result;
}

SpeechPlayableClip* SpeechTrack::GetClip(int index) const {
    const std::vector<SpeechPlayableClip*> clips = GetClipsArray();
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) return nullptr;
    return clips[static_cast<std::size_t>(index)];
}

std::string SpeechTrack::GetTranslatableString(int index) const {
    const SpeechPlayableClip* clip = GetClip(index);
    return clip != nullptr ? clip->speechPlayableData.messageText : "";
}

// The -1 for a bad index equals the default lineID, so a caller can't tell a missing clip from a
// line without an ID.
int SpeechTrack::GetTranslationID(int index) const {
    const SpeechPlayableClip* clip = GetClip(index);
    return clip != nullptr ? clip->speechPlayableData.lineID : -1;
}

Char* SpeechTrack::AssignPlayer(int playerID) {
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->playerSwitching == PlayerSwitching::Allow && playerID >= 0) {
        PlayerTemplate* entry = settings->GetPlayerTemplate(playerID);
        // Gives up instead of falling through to the current player, who would otherwise speak
        // another character's line.
        if (entry == nullptr) {
            Ostra::Debug::LogWarning("No Player template found with ID = " + std::to_string(playerID));
            return nullptr;
        }
        Player* player = entry->GetSceneInstance(false);
        if (player == nullptr) {
            Ostra::Debug::LogWarning("Cannot assign Player with ID = " + std::to_string(playerID) +
                                     " because they are not currently in the scene.");
            return nullptr;
        }
        return player;
    }
    return KickStarter::player();
}

std::shared_ptr<Ostra::PlayableBehaviour> SpeechTrack::CreateTrackMixer(Ostra::PlayableGraph&,
                                                                        Ostra::SceneObject&, int) {
    for (Ostra::TimelineClip* timelineClip : GetClips()) {
        auto* clip = dynamic_cast<SpeechPlayableClip*>(timelineClip->asset.get());
        if (clip == nullptr) continue;
        timelineClip->displayName = clip->GetDisplayName();
        // Stays null for a track that names nobody, which makes its lines the narrator's. For a
        // player line, speakerConstantID is ignored.
        Char* speaker = nullptr;
        if (isPlayerLine)
            speaker = AssignPlayer(playerID);
        else if (speakerConstantID != 0)
            speaker = ConstantID::GetComponent<Char>(speakerConstantID);
        clip->speaker = speaker;
        clip->speechTrackPlaybackMode = playbackMode;
        clip->isPlayerLine = isPlayerLine;
        clip->playerID = playerID;
        clip->trackInstanceID = GetInstanceID();
        // The engine makes the clips' behaviours before the mixer; they learn their speaker here.
        if (clip->lastSetBehaviour)
            clip->lastSetBehaviour->Init(clip->speechPlayableData, speaker, isPlayerLine, playerID,
                                         playbackMode, GetInstanceID());
    }
    // The mixer gets no speaker here; it takes one from its first input in ProcessFrame.
    auto mixer = std::make_shared<SpeechPlayableMixer>();
    mixer->trackInstanceID = GetInstanceID();
    mixer->playbackMode = playbackMode;
    return mixer;
}

} // namespace Kel
