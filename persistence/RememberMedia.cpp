/*
 * Saves the state of an object's media components as text and puts it back: animator, timeline,
 * video player, sound and renderer materials. On saving, a record is filled from the live
 * component and serialised; on loading, the record is parsed, saved assets are put in place first,
 * and then times, values and play state are applied to them. Component lookups are cached in
 * member references. Without the component, saving writes a record with default fields and loading
 * changes nothing on the object. Video loading can finish later, in a callback, when the player is
 * not yet prepared.
 */
#include "persistence/RememberMedia.h"

#include "actionlists/AssetLoader.h"
#include "core/KickStarter.h"
#include "persistence/SaveSystem.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/Mathf.h"
#include "platform/Renderer.h"
#include "platform/StringUtil.h"
#include "platform/Timeline.h"
#include "platform/Video.h"
#include "speech/Sound.h"
#include "speech/Soundtrack.h"

#include <cmath>

namespace Kel {

namespace {

// Runs during static initialisation, for the effect of the calls. The && chain stops at the first
// false, so each record type is registered only if the calls before it returned true.
const bool registered =
    Ostra::RecordRegistry::Register<AnimatorData>() && Ostra::RecordRegistry::Register<TimelineData>() &&
    Ostra::RecordRegistry::Register<VideoPlayerData>() && Ostra::RecordRegistry::Register<SoundData>() &&
    Ostra::RecordRegistry::Register<MaterialData>();

using AnimParameter = Ostra::AnimatorControllerParameterType;

// Past its end a looping state is written by its place in the current loop, another as 1.
float SavedNormalisedTime(const Ostra::AnimatorStateInfo& info) {
    // Exactly 1 is kept, so a state at the end of its first pass is not wrapped back to 0.
    if (info.normalizedTime <= 1.0f) return info.normalizedTime;
    // At 2.25 a looping state gives 0.25, a quarter into its third pass; a state that does not
    // loop gives 1, its end.
    return info.loop ? info.normalizedTime - std::floor(info.normalizedTime) : 1.0f;
}

} // namespace

// The visitor sees just the fields named here, so a member added to the record must be added to
// this list as well.
void AnimatorData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    VisitText(visitor, scratch, "controllerID", controllerID);
    VisitText(visitor, scratch, "parameterData", parameterData);
    VisitText(visitor, scratch, "layerWeightData", layerWeightData);
    VisitText(visitor, scratch, "stateData", stateData);
}

void TimelineData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("isPlaying", isPlaying);
    visitor.Field("currentTime", currentTime);
    VisitText(visitor, scratch, "trackObjectData", trackObjectData);
    VisitText(visitor, scratch, "timelineAssetID", timelineAssetID);
}

void VideoPlayerData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("isPlaying", isPlaying);
    visitor.Field("currentFrame", currentFrame);
    visitor.Field("currentTime", currentTime);
    VisitText(visitor, scratch, "clipAssetID", clipAssetID);
}

// These fields are inherited from SoundState, so a field added there stays out of the record until
// it is visited here.
void SoundData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("isPlaying", isPlaying);
    visitor.Field("isLooping", isLooping);
    visitor.Field("samplePoint", samplePoint);
    VisitText(visitor, scratch, "clipID", clipID);
    visitor.Field("relativeVolume", relativeVolume);
    visitor.Field("maxVolume", maxVolume);
    visitor.Field("smoothVolume", smoothVolume);
    visitor.Field("fadeTime", fadeTime);
    visitor.Field("originalFadeTime", originalFadeTime);
    visitor.Field("fadeType", fadeType);
    visitor.Field("otherVolume", otherVolume);
    visitor.Field("targetRelativeVolume", targetRelativeVolume);
    visitor.Field("originalRelativeVolume", originalRelativeVolume);
    visitor.Field("relativeChangeTime", relativeChangeTime);
    visitor.Field("originalRelativeChangeTime", originalRelativeChangeTime);
}

void MaterialData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    VisitText(visitor, scratch, "_materialIDs", _materialIDs);
}

// RememberAnimator

Ostra::Animator* RememberAnimator::GetAnimator() {
    // Outside play the lookup is repeated on each call, so a replaced component is picked up;
    // during play the cached one is used for as long as the reference holds.
    if (!_animator || !GameIsPlaying()) _animator = sceneObject().GetComponent<Ostra::Animator>();
    return _animator.Get();
}

// Applies the configured start values by position, up to the end of the shorter list. The
// loadedData test matters when a record was loaded before this call: without it the defaults would
// overwrite the restored values.
void RememberAnimator::Awake() {
    if (loadedData || !GameIsPlaying() || !setDefaultParameterValues || !isActiveAndEnabled()) return;
    Ostra::Animator* animator = GetAnimator();
    if (animator == nullptr) return;
    const std::vector<Ostra::AnimatorControllerParameter> parameters = animator->parameters();
    for (std::size_t i = 0; i < parameters.size() && i < defaultAnimParameters.size(); ++i) {
        const int hash = parameters[i].nameHash();
        switch (parameters[i].type) {
        case AnimParameter::Float:
            animator->SetFloat(hash, defaultAnimParameters[i].floatValue);
            break;
        case AnimParameter::Int:
            animator->SetInteger(hash, defaultAnimParameters[i].intValue);
            break;
        case AnimParameter::Bool:
            // Bool defaults are kept in intValue, and 1 alone means true; a 2 would set false.
            animator->SetBool(hash, defaultAnimParameters[i].intValue == 1);
            break;
        case AnimParameter::Trigger:
            break;
        }
    }
}

// Values are written without names and matched by position on loading. An int of 3, a true bool
// and a trigger give "3|1|0|".
std::string RememberAnimator::SaveData() {
    auto data = NewRecord<AnimatorData>();
    Ostra::Animator* animator = GetAnimator();
    if (animator != nullptr) {
        // With saveController off the ID stays empty, which loading takes as a sign to keep the
        // present controller.
        if (saveController && animator->runtimeAnimatorController())
            data.controllerID = AssetLoader::GetAssetInstanceID(animator->runtimeAnimatorController().get());

        for (const Ostra::AnimatorControllerParameter& parameter : animator->parameters()) {
            const int hash = parameter.nameHash();
            switch (parameter.type) {
            case AnimParameter::Float:
                data.parameterData += Ostra::StringUtil::FloatToString(animator->GetFloat(hash));
                break;
            case AnimParameter::Int:
                data.parameterData += Ostra::StringUtil::IntToString(animator->GetInteger(hash));
                break;
            case AnimParameter::Bool:
                data.parameterData += animator->GetBool(hash) ? "1" : "0";
                break;
            case AnimParameter::Trigger:
                // A trigger's state is not saved, but the placeholder keeps the values after it at
                // their right positions.
                data.parameterData += "0";
                break;
            }
            data.parameterData += "|";
        }

        // Layer 0 is left out, so the first weight in the text belongs to layer 1.
        for (int layer = 1; layer < animator->layerCount(); ++layer)
            data.layerWeightData += Ostra::StringUtil::FloatToString(animator->GetLayerWeight(layer)) + "|";

        for (int layer = 0; layer < animator->layerCount(); ++layer) {
            // During a transition the state being entered is saved, so loading lands where the
            // layer was heading; the blend itself is not kept.
            const Ostra::AnimatorStateInfo info = animator->IsInTransition(layer)
                                                      ? animator->GetNextAnimatorStateInfo(layer)
                                                      : animator->GetCurrentAnimatorStateInfo(layer);
            data.stateData += Ostra::StringUtil::IntToString(info.shortNameHash) + "," +
                              Ostra::StringUtil::FloatToString(SavedNormalisedTime(info)) + "|";
        }
    }
    return Serializer::SaveScriptData(data);
}

// The order matters. The controller comes first, because the parameter list and layer count are
// read from the animator after it. Parameters and weights follow, and states are started last,
// with those values already in place.
void RememberAnimator::LoadData(const std::string& stringData) {
    const auto data = LoadRecord<AnimatorData>(stringData);
    if (!data) {
        // After a record that cannot be read, a later Awake is free to apply the default values.
        loadedData = false;
        return;
    }
    savePrevented = data->savePrevented;
    // Returning here leaves loadedData as it was, so a prevented record does not count as a load.
    if (savePrevented) return;
    // Set before the animator is looked up, so Awake skips its defaults even if no animator was
    // found at this point.
    loadedData = true;
    Ostra::Animator* animator = GetAnimator();
    if (animator == nullptr) return;

    if (!data->controllerID.empty() && saveController)
        animator->SetRuntimeAnimatorController(
            AssetLoader::RetrieveAsset(animator->runtimeAnimatorController(), data->controllerID));

    const std::vector<std::string> values = Ostra::StringUtil::Split(data->parameterData, "|");
    const std::vector<Ostra::AnimatorControllerParameter> parameters = animator->parameters();
    for (std::size_t i = 0; i < parameters.size() && i < values.size(); ++i) {
        const std::string& piece = values[i];
        // An empty piece, or a number that fails to parse below, leaves the parameter at its
        // present value instead of setting it to zero.
        if (piece.empty()) continue;
        const int hash = parameters[i].nameHash();
        switch (parameters[i].type) {
        case AnimParameter::Float: {
            float value = 0.0f;
            if (Ostra::StringUtil::TryParseFloat(piece, value)) animator->SetFloat(hash, value);
            break;
        }
        case AnimParameter::Int: {
            int value = 0;
            if (Ostra::StringUtil::TryParseInt(piece, value)) animator->SetInteger(hash, value);
            break;
        }
        case AnimParameter::Bool:
            animator->SetBool(hash, piece == "1");
            break;
        case AnimParameter::Trigger:
            break;
        }
    }

    if (animator->layerCount() > 1 && !data->layerWeightData.empty()) {
        const std::vector<std::string> weights = Ostra::StringUtil::Split(data->layerWeightData, "|");
        for (int layer = 1; layer < animator->layerCount(); ++layer) {
            // Weights start at layer 1, so layer 2 reads piece 1.
            const std::size_t position = static_cast<std::size_t>(layer - 1);
            float weight = 0.0f;
            if (position < weights.size() && !weights[position].empty() &&
                Ostra::StringUtil::TryParseFloat(weights[position], weight))
                animator->SetLayerWeight(layer, weight);
        }
    }

    // Unlike the weights, states start at layer 0, so layer and piece share an index. Layers
    // beyond the saved pieces keep their current state.
    const std::vector<std::string> states = Ostra::StringUtil::Split(data->stateData, "|");
    for (int layer = 0; layer < animator->layerCount() && static_cast<std::size_t>(layer) < states.size();
         ++layer) {
        const std::string& piece = states[static_cast<std::size_t>(layer)];
        if (piece.empty()) continue;
        const std::vector<std::string> parts = Ostra::StringUtil::Split(piece, ",");
        int hash = 0;
        float time = 0.0f;
        // Both hash and time must parse before the layer is touched. A time of 0.25 starts the
        // state a quarter of the way through.
        if (parts.size() >= 2 && Ostra::StringUtil::TryParseInt(parts[0], hash) &&
            Ostra::StringUtil::TryParseFloat(parts[1], time))
            animator->Play(hash, layer, time);
    }
}

// RememberTimeline

Ostra::PlayableDirector* RememberTimeline::Director() {
    if (!playableDirector) playableDirector = sceneObject().GetComponent<Ostra::PlayableDirector>();
    return playableDirector.Get();
}

// Play state and time are saved for a director with any playable asset or none; the asset ID and
// the bindings need a TimelineAsset.
std::string RememberTimeline::SaveData() {
    auto data = NewRecord<TimelineData>();
    if (Ostra::PlayableDirector* director = Director()) {
        data.isPlaying = director->state() == Ostra::PlayState::Playing;
        data.currentTime = director->time();
        if (const auto timeline =
                std::dynamic_pointer_cast<Ostra::TimelineAsset>(director->playableAsset())) {
            if (saveTimelineAsset) data.timelineAssetID = AssetLoader::GetAssetInstanceID(timeline.get());
            if (saveBindings) {
                std::string text;
                const std::vector<Ostra::TrackAsset*> tracks = timeline->GetOutputTracks();
                // Writes one ID per output track. A track bound to nothing, or to something other
                // than a scene object, gets 0 to hold its place: IDs 12 and 40 around an unbound
                // track give "12,0,40".
                for (std::size_t i = 0; i < tracks.size(); ++i) {
                    int id = 0;
                    if (const auto* bound =
                            dynamic_cast<const Ostra::SceneObject*>(director->GetGenericBinding(tracks[i])))
                        id = Serializer::GetConstantID(bound, false);
                    if (i > 0) text += ",";
                    text += Ostra::StringUtil::IntToString(id);
                }
                data.trackObjectData = text;
            }
        }
    }
    return Serializer::SaveScriptData(data);
}

// The asset is replaced before the bindings, since these are matched by track index and must land
// on the tracks of the timeline that will play. Time and play state come last.
void RememberTimeline::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<TimelineData>(stringData);
    if (!data) return;
    Ostra::PlayableDirector* director = Director();
    if (director == nullptr) return;

    auto timeline = std::dynamic_pointer_cast<Ostra::TimelineAsset>(director->playableAsset());
    if (timeline && saveTimelineAsset) {
        const auto found = AssetLoader::RetrieveAsset(timeline, data->timelineAssetID);
        Ostra::Debug::Log("Get " +
                          (found ? found->name() + " (" + std::string(found->TypeName()) + ")" : "null") +
                          " from " + data->timelineAssetID);
        // The local pointer follows the swap; otherwise the bindings below would be looked up on
        // the tracks of the old asset.
        if (found && found != timeline) {
            director->SetPlayableAsset(found);
            timeline = found;
        }
    }
    if (timeline && saveBindings && !data->trackObjectData.empty()) {
        const std::vector<std::string> pieces = Ostra::StringUtil::Split(data->trackObjectData, ",");
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            int id = 0;
            // A 0 means nothing was recorded for the track, so its present binding is kept and not
            // cleared.
            if (!Ostra::StringUtil::TryParseInt(pieces[i], id) || id == 0) continue;
            Ostra::TrackAsset* track = timeline->GetOutputTrack(static_cast<int>(i));
            if (track == nullptr) continue;
            // If no object with this ID is found, the track also keeps the binding it has.
            if (ConstantID* bound = ConstantID::GetComponent(id, sceneObject().scene(), true))
                director->SetGenericBinding(track, &bound->sceneObject());
        }
    }
    // Set before Play, so that playback begins at the saved time.
    director->SetTime(data->currentTime);
    if (data->isPlaying) {
        director->Play();
    } else {
        director->Stop();
        if (evaluateWhenStopped) {
            // The time is given again after Stop, so that Evaluate poses the bound objects at the
            // saved moment whatever Stop did to the clock.
            director->SetTime(data->currentTime);
            director->Evaluate();
        }
    }
}

// RememberVideoPlayer

Ostra::VideoPlayer* RememberVideoPlayer::Player() {
    if (!videoPlayer) videoPlayer = sceneObject().GetComponent<Ostra::VideoPlayer>();
    return videoPlayer.Get();
}

void RememberVideoPlayer::OnDestroy() {
    // Reads the cached reference directly, as a handler can exist only on a player already looked
    // up. The handler captures this object, so it must not outlive it.
    if (Ostra::VideoPlayer* player = videoPlayer.Get()) player->prepareCompleted.RemoveAllOf(this);
}

std::string RememberVideoPlayer::SaveData() {
    auto data = NewRecord<VideoPlayerData>();
    if (Ostra::VideoPlayer* player = Player()) {
        data.isPlaying = player->isPlaying();
        data.currentFrame = player->frame();
        data.currentTime = player->time();
        if (saveClipAsset && player->clip())
            data.clipAssetID = AssetLoader::GetAssetInstanceID(player->clip().get());
    }
    return Serializer::SaveScriptData(data);
}

// The clip is set before the time, because the time refers to that clip. A record that was not
// playing ends in one of two ways: at time 0 the player is stopped, at 12.5 it is paused there. An
// unprepared player gets its play or pause later, through PrepareThen.
void RememberVideoPlayer::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<VideoPlayerData>(stringData);
    if (!data) return;
    Ostra::VideoPlayer* player = Player();
    if (player == nullptr) return;
    if (saveClipAsset) player->SetClip(AssetLoader::RetrieveAsset(player->clip(), data->clipAssetID));
    player->SetTime(data->currentTime);
    if (data->isPlaying) {
        if (player->isPrepared())
            player->Play();
        else
            PrepareThen(*player, data->currentTime, true);
    } else if (data->currentTime <= 0.0) {
        player->Stop();
    } else if (player->isPrepared()) {
        player->Pause();
    } else {
        PrepareThen(*player, data->currentTime, false);
    }
}

// Stores what to do once the player is ready. Another call before then overwrites the time and the
// play flag, so the last loaded record wins.
void RememberVideoPlayer::PrepareThen(Ostra::VideoPlayer& player, double time, bool play) {
    loadTime = time;
    playAfterLoad = play;
    // One subscription however often the record is loaded before preparation ends.
    if (!preparing) {
        // The second argument marks the handler's owner, which is how RemoveAllOf finds it later.
        player.prepareCompleted.Add([this](Ostra::VideoPlayer& prepared) { OnPrepareVideo(prepared); }, this);
        preparing = true;
    }
    // Asked for after subscribing, so the completion event cannot come before the handler is in
    // place.
    player.Prepare();
}

// Unsubscribes first, so a later preparation started elsewhere does not jump back to the saved
// time. Clearing the flag lets the next PrepareThen subscribe again.
void RememberVideoPlayer::OnPrepareVideo(Ostra::VideoPlayer& player) {
    player.prepareCompleted.RemoveAllOf(this);
    preparing = false;
    // LoadData set this time before the player was prepared, so it is applied again now.
    player.SetTime(loadTime);
    if (playAfterLoad)
        player.Play();
    else
        player.Pause();
}

// RememberSound

Sound* RememberSound::OwnSound() {
    if (!sound) sound = sceneObject().GetComponent<Sound>();
    return sound.Get();
}

std::string RememberSound::SaveData() {
    auto data = NewRecord<SoundData>();
    if (Sound* own = OwnSound()) own->GetSaveData(data);
    return Serializer::SaveScriptData(data);
}

void RememberSound::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<SoundData>(stringData);
    if (!data) return;
    // An object with a Music component is not restored from this record.
    if (sceneObject().GetComponent<Music>() != nullptr) return;
    Sound* own = OwnSound();
    if (own == nullptr) return;
    const SaveSystem* saves = KickStarter::saveSystem();
    const bool loadingSave = saves != nullptr && saves->loadingGame() != LoadingGame::No;
    // Outside the loading of a saved game, a sound that survives scene changes carries on as it is
    // instead of being set back to the record. A missing save system counts as not loading.
    if (!loadingSave && own->surviveSceneChange) return;
    // The clip is restored just for a sound that was playing, and before LoadData below, so that
    // the sound resumes on the right clip.
    if (data->isPlaying) {
        if (auto* source = own->GetComponent<Ostra::AudioSource>())
            source->SetClip(AssetLoader::RetrieveAsset(source->clip(), data->clipID));
    }
    own->LoadData(*data);
}

// RememberMaterial

Ostra::Renderer* RememberMaterial::OwnRenderer() {
    if (!_renderer) _renderer = sceneObject().GetComponent<Ostra::Renderer>();
    return _renderer.Get();
}

std::string RememberMaterial::SaveData() {
    auto data = NewRecord<MaterialData>();
    if (const Ostra::Renderer* renderer = OwnRenderer()) {
        std::vector<std::string> ids;
        // A slot without a material adds an empty ID, so later materials keep their slot numbers.
        for (const auto& material : renderer->sharedMaterials())
            ids.push_back(material ? AssetLoader::GetAssetInstanceID(material.get()) : std::string());
        data._materialIDs = ArrayToString(ids);
    }
    return Serializer::SaveScriptData(data);
}

void RememberMaterial::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<MaterialData>(stringData);
    if (!data) return;
    LoadDataFromResources(*data);
}

// Works on a copy of the material list and hands it back whole at the end. With three saved IDs
// and two slots, the third ID is ignored.
void RememberMaterial::LoadDataFromResources(const MaterialData& data) {
    Ostra::Renderer* renderer = OwnRenderer();
    if (renderer == nullptr) return;
    const std::vector<std::string> ids = StringToStringArray(data._materialIDs);
    std::vector<std::shared_ptr<Ostra::Material>> materials = renderer->sharedMaterials();
    // A slot whose ID finds no asset keeps its present material.
    for (std::size_t i = 0; i < ids.size() && i < materials.size(); ++i)
        if (auto found = AssetLoader::RetrieveAsset(materials[i], ids[i])) materials[i] = found;
    renderer->SetSharedMaterials(std::move(materials));
}

} // namespace Kel
