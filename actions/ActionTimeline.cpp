/*
 * Starts, resumes, pauses or stops a timeline director and, if asked, waits for it to finish.
 * AssignValues finds the director and the new track objects; on a restart Run swaps the timeline
 * and bindings through PrepareDirector, and while waiting it is called again until the timeline
 * ends. Characters bound to tracks are told, with the track index, when a timeline takes them and
 * when it lets them go. The main camera can be off for the length of the wait.
 */
#include "actions/ActionTimeline.h"

#include "actionlists/ActionFields.h"
#include "actions/SystemActionFields.h"
#include "cameras/MainCamera.h"
#include "characters/Char.h"
#include "characters/Player.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/SceneObject.h"
#include "platform/Timeline.h"
#include "runtime/StateHandler.h"
#include "speech/SpeechTrack.h"

#include <map>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTimeline, "ActionTimeline")

namespace {

// A track may be bound to a scene object or to one of its components; both lead to the scene
// object here. Null, or another kind of object, gives null.
Ostra::SceneObject* BoundObject(Ostra::Object* bound) {
    if (auto* sceneObject = dynamic_cast<Ostra::SceneObject*>(bound)) return sceneObject;
    if (auto* component = dynamic_cast<Ostra::Component*>(bound)) return &component->sceneObject();
    return nullptr;
}

// A director with no asset, or with one that is not a timeline, gives an empty list, so the loops
// over tracks do nothing.
std::vector<Ostra::TrackAsset*> OutputTracks(const Ostra::PlayableDirector& player) {
    const auto* timeline = dynamic_cast<const Ostra::TimelineAsset*>(player.playableAsset().get());
    return timeline != nullptr ? timeline->GetOutputTracks() : std::vector<Ostra::TrackAsset*>{};
}

void EnableCamera() {
    if (MainCamera* camera = KickStarter::mainCamera()) camera->Enable();
}

} // namespace

void ActionTimeline::BindingData::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionFields::Object(visitor, "sceneObject", sceneObject);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
}

void ActionTimeline::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("disableCamera", disableCamera);
    ActionFields::Object(visitor, "director", director);
    visitor.Field("directorConstantID", directorConstantID);
    visitor.Field("directorParameterID", directorParameterID);
    ActionFields::Asset(visitor, "newTimeline", newTimeline);
    ActionFields::Enum(visitor, "method", method);
    visitor.Field("restart", restart);
    visitor.Field("pause", pause);
    visitor.Field("updateBindings", updateBindings);
    SystemActionFields::Records(visitor, "newBindings", newBindings);
}

void ActionTimeline::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeDirector = AssignFile<Ostra::PlayableDirector>(parameters, directorParameterID, directorConstantID,
                                                          director.Get(), false);
    runtimeBindings.clear();
    // Each entry adds one item, null included, so that an index means the same in newBindings,
    // runtimeBindings and the output tracks. If entry 1 finds no player, entry 2 still goes to
    // track 2.
    for (const BindingData& binding : newBindings) {
        Ostra::SceneObject* object = nullptr;
        if (binding.isPlayer) {
            if (Player* player = AssignPlayer(binding.playerID, parameters, binding.parameterID))
                object = &player->sceneObject();
            else
                KelDebug::LogWarning("Cannot bind timeline track to Player, because no Player was found!");
        } else {
            object =
                AssignFile(parameters, binding.parameterID, binding.constantID, binding.sceneObject.Get());
        }
        runtimeBindings.emplace_back(object);
    }
}

bool ActionTimeline::IsLooping(const Ostra::PlayableDirector& player) {
    return player.extrapolationMode == Ostra::DirectorWrapMode::Loop;
}

void ActionTimeline::PrepareDirector(Ostra::PlayableDirector& player) {
    if (newTimeline) {
        // Bindings are looked up by track object, so they are noted by index before the asset is
        // swapped and put on the new tracks after. With three old tracks and two new ones, the
        // bindings of tracks 0 and 1 carry over and that of track 2 is dropped.
        std::map<int, Ostra::Ref<Ostra::Object>> noted;
        const std::vector<Ostra::TrackAsset*> oldTracks = OutputTracks(player);
        for (std::size_t i = 0; i < oldTracks.size(); ++i)
            noted[static_cast<int>(i)] = player.GetGenericBinding(oldTracks[i]);
        player.SetPlayableAsset(newTimeline);
        const std::vector<Ostra::TrackAsset*> newTracks = OutputTracks(player);
        for (const auto& [i, object] : noted)
            if (i < static_cast<int>(newTracks.size()) && object)
                player.SetGenericBinding(newTracks[static_cast<std::size_t>(i)], object.Get());
    }
    const std::vector<Ostra::TrackAsset*> tracks = OutputTracks(player);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // Tracks beyond the list, or whose entry is null, keep the binding they have. Indexing
        // newBindings below relies on AssignValues having made both lists the same length.
        if (updateBindings && i < runtimeBindings.size() && runtimeBindings[i]) {
            Ostra::SceneObject* object = runtimeBindings[i].Get();
            // A speech track takes its speaker through its own fields instead of a generic
            // binding.
            if (auto* speechTrack = dynamic_cast<SpeechTrack*>(tracks[i])) {
                speechTrack->isPlayerLine = newBindings[i].isPlayer;
                speechTrack->playerID = newBindings[i].playerID;
                speechTrack->speakerObject = object;
            } else {
                player.SetGenericBinding(tracks[i], object);
            }
        }
        // Looked up after the new binding is set, so the character told is the one now on the
        // track.
        Ostra::SceneObject* bound = BoundObject(player.GetGenericBinding(tracks[i]));
        if (Char* character = bound != nullptr ? bound->GetComponent<Char>() : nullptr)
            character->OnEnterTimeline(&player, static_cast<int>(i));
    }
}

// Finds the characters through the bindings in place now, so it has to run before those bindings
// or the timeline change.
void ActionTimeline::PrepareDirectorEnd(Ostra::PlayableDirector& player) {
    const std::vector<Ostra::TrackAsset*> tracks = OutputTracks(player);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        Ostra::SceneObject* bound = BoundObject(player.GetGenericBinding(tracks[i]));
        if (Char* character = bound != nullptr ? bound->GetComponent<Char>() : nullptr)
            character->OnExitTimeline(&player, static_cast<int>(i));
    }
}

// Only a restart swaps the timeline and bindings and goes back to time zero; a resume leaves them
// as they are.
void ActionTimeline::StartPlaying(Ostra::PlayableDirector& player) {
    if (restart) {
        PrepareDirector(player);
        player.SetTime(0.0);
        player.Play();
    } else {
        player.Resume();
    }
}

float ActionTimeline::Run() {
    Ostra::PlayableDirector* player = runtimeDirector.Get();
    if (!isRunning) {
        if (player == nullptr) return 0.0f;
        if (method == ActionDirectorMethod::Stop) {
            if (disableCamera) EnableCamera();
            if (pause) {
                player->Pause();
            } else {
                PrepareDirectorEnd(*player);
                player->SetTime(player->duration());
                player->Stop();
            }
            return 0.0f;
        }
        isRunning = true;
        StartPlaying(*player);
        if (!willWait) {
            isRunning = false;
            return 0.0f;
        }
        if (disableCamera)
            if (MainCamera* camera = KickStarter::mainCamera()) camera->Disable();
        // Starts the loop test at the present time, replacing a value left from an earlier run
        // that could look like a jump back.
        lastFrameDuration = player->time();
        return defaultPauseTime;
    }

    StateHandler* state = KickStarter::stateHandler();
    // Asked before the play state, as a director held by the pause would otherwise look finished.
    if (state != nullptr && state->ApplicationIsPaused()) return defaultPauseTime;
    bool playing = false;
    if (player != nullptr) {
        // Out of focus a timeline is only held, unless the game goes on in the background.
        const bool heldByFocus =
            state != nullptr && !state->ApplicationIsInFocus() && !Ostra::Application::runInBackground();
        playing = player->state() == Ostra::PlayState::Playing || heldByFocus;
    }
    if (playing) {
        // A looping timeline keeps playing, so the end of a pass is seen as time going backwards:
        // 4.9 on one call and 0.1 on the next ends the wait, while the timeline itself plays on.
        if (!IsLooping(*player)) return defaultPauseTime;
        if (player->time() >= lastFrameDuration) {
            lastFrameDuration = player->time();
            return defaultPauseTime;
        }
    }
    // Also reached when the director is gone in mid-wait, so a camera turned off for the wait
    // comes back on then too.
    if (disableCamera) EnableCamera();
    if (player != nullptr) PrepareDirectorEnd(*player);
    isRunning = false;
    return 0.0f;
}

void ActionTimeline::Skip() {
    Ostra::PlayableDirector* player = runtimeDirector.Get();
    if (player == nullptr) return;
    if (disableCamera) EnableCamera();
    if (method == ActionDirectorMethod::Stop) {
        if (pause)
            player->Pause();
        else
            player->Stop();
        return;
    }
    // A looping timeline has no end to jump to, so a skip starts it and leaves it playing, with no
    // wait.
    if (IsLooping(*player)) {
        StartPlaying(*player);
        return;
    }
    PrepareDirectorEnd(*player);
    player->Stop();
    player->SetTime(player->duration());
}

void ActionTimeline::Reset(ActionList* actionList) {
    // Read before the base call, so the test below does not depend on what that does to isRunning.
    const bool wasRunning = isRunning;
    Action::Reset(actionList);
    if (wasRunning) Skip();
}

std::shared_ptr<ActionTimeline>
ActionTimeline::CreateNew_Play(Ostra::PlayableDirector* director,
                               std::shared_ptr<Ostra::TimelineAsset> timelineAsset, bool playFromBeginning,
                               bool disableKelCamera, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionTimeline>();
    action->director = director;
    // Tested before timelineAsset is moved from, which leaves it null. Without an asset the action
    // resumes the director, whatever playFromBeginning says.
    action->restart = timelineAsset != nullptr && playFromBeginning;
    action->newTimeline = std::move(timelineAsset);
    action->disableCamera = disableKelCamera;
    action->willWait = waitUntilFinish;
    return action;
}

std::shared_ptr<ActionTimeline> ActionTimeline::CreateNew_Stop(Ostra::PlayableDirector* director,
                                                               bool pauseTimeline, bool enableKelCamera) {
    auto action = Action::CreateNew<ActionTimeline>();
    action->director = director;
    action->method = ActionDirectorMethod::Stop;
    action->pause = pauseTimeline;
    action->disableCamera = enableKelCamera;
    return action;
}

} // namespace Kel
