/*
 * Starts, prepares, pauses or stops a film and can hold its place until the film is over. Run
 * works as a poll: isRunning separates the first call, which starts things, from later ones, which
 * look at progress; defaultPauseTime means there is more to wait for and 0 means done. Video
 * players go through RunVideoPlayer, anything else through RunFullScreen. AssignValues must come
 * first, as it finds the player that Run and Skip use. Skipping by key works through skipMovieKey,
 * a field shared with the player input.
 */
#include "actions/ActionMovie.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/SceneObject.h"
#include "platform/Video.h"
#include "runtime/StateHandler.h"

#include <filesystem>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMovie, "ActionMovie")

void ActionMovie::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "movieClipType", movieClipType);
    ActionFields::Enum(visitor, "movieMaterialMethod", movieMaterialMethod);
    ActionFields::Text(visitor, "skipKey", skipKey);
    visitor.Field("canSkip", canSkip);
    ActionFields::Object(visitor, "videoPlayer", videoPlayer);
    visitor.Field("videoPlayerParameterID", videoPlayerParameterID);
    visitor.Field("videoPlayerConstantID", videoPlayerConstantID);
    visitor.Field("prepareOnly", prepareOnly);
    visitor.Field("pauseWithGame", pauseWithGame);
    ActionFields::Asset(visitor, "newClip", newClip);
    ActionFields::Text(visitor, "filePath", filePath);
}

void ActionMovie::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeVideoPlayer = AssignFile<Ostra::VideoPlayer>(parameters, videoPlayerParameterID,
                                                        videoPlayerConstantID, videoPlayer.Get(), false);
    // A pause left over from an earlier run would make a later poll call Play although the game
    // had not paused this film.
    isPaused = false;
}

// Judges the text alone and does not look at the disk, so a path that passes may still name no
// file. For example, "films/intro.mp4" passes, while "films/../intro.mp4", "/intro.mp4" and
// "C:intro.mp4" are refused.
bool ActionMovie::IsPlayablePath(const std::string& path) {
    // A colon could bring in a scheme or a drive letter. A backslash separates folders only on
    // Windows; elsewhere std::filesystem takes it as part of a name, and the loop below would miss
    // a ".." next to it.
    if (path.empty() || path.find(':') != std::string::npos || path.find('\\') != std::string::npos)
        return false;
    const std::filesystem::path asPath(path);
    // has_root_path also catches paths that are rooted but not absolute, such as "/intro.mp4" on
    // Windows, where an absolute path needs a drive too.
    if (asPath.is_absolute() || asPath.has_root_path()) return false;
    // Whole path elements are compared, so a name that merely contains two dots, such as
    // "part..one.mp4", is accepted.
    for (const auto& part : asPath)
        if (part == "..") return false;
    return true;
}

// An empty or refused path returns before isRunning is set, so the next call starts from the
// beginning again.
float ActionMovie::RunFullScreen() {
    if (!isRunning) {
        if (filePath.empty()) return 0.0f;
        // The path is stored data handed to the engine: only a file of the game's own is opened.
        if (!IsPlayablePath(filePath)) {
            LogWarning("Cannot play movie '" + filePath +
                       "' - only a relative path inside the StreamingAssets folder can be played.");
            return 0.0f;
        }
        isRunning = true;
        // Cancelling is left to the engine's control mode here; skipKey plays no part on this
        // route.
        Ostra::Handheld::PlayFullScreenMovie(filePath, Ostra::Color::black(),
                                             canSkip ? Ostra::FullScreenMovieControlMode::CancelOnInput
                                                     : Ostra::FullScreenMovieControlMode::Hidden);
        return defaultPauseTime;
    }
    if (Ostra::Handheld::IsPlayingFullScreenMovie()) return defaultPauseTime;
    isRunning = false;
    return 0.0f;
}

// Stop, pause and anything not waited for finish within the first call. Each return of 0 clears
// isRunning first, so that the next Run starts afresh instead of polling.
float ActionMovie::RunVideoPlayer(Ostra::VideoPlayer& player) {
    PlayerInput* input = KickStarter::playerInput();
    if (!isRunning) {
        isRunning = true;
        if (movieMaterialMethod == MovieMaterialMethod::StopMovie) {
            player.Stop();
            isRunning = false;
            return 0.0f;
        }
        if (movieMaterialMethod == MovieMaterialMethod::PauseMovie) {
            player.Pause();
            isRunning = false;
            return 0.0f;
        }
        // With no new clip, the player keeps the one it already has.
        if (newClip) player.SetClip(newClip);
        if (prepareOnly) {
            player.Prepare();
            if (willWait) return defaultPauseTime;
            isRunning = false;
            return 0.0f;
        }
        // Emptied so that a key from an earlier film cannot linger; it is set again below only if
        // this film is waited for and may be skipped.
        if (input != nullptr) input->skipMovieKey.clear();
        player.Play();
        if (!willWait) {
            isRunning = false;
            return 0.0f;
        }
        // A looping film does not end by itself, so waiting for it could go on for ever. It keeps
        // playing while the action finishes.
        if (player.isLooping) {
            LogWarning("Cannot wait for " + player.sceneObject().name() +
                       " to finish because it is looping!");
            isRunning = false;
            return 0.0f;
        }
        // The polls below take this field turning empty as the request to skip, so whatever clears
        // it also ends the film.
        if (canSkip && !skipKey.empty() && input != nullptr) input->skipMovieKey = skipKey;
        return defaultPauseTime;
    }

    if (prepareOnly) {
        if (!player.isPrepared()) return defaultPauseTime;
        player.Stop();
        isRunning = false;
        return 0.0f;
    }
    // Comes before the tests for skipping and for the end, because a film paused along with the
    // game is not playing and would otherwise be taken as finished.
    if (pauseWithGame) {
        StateHandler* state = KickStarter::stateHandler();
        if (state != nullptr && state->gameState() == GameState::Paused) {
            if (player.isPlaying()) {
                player.Pause();
                isPaused = true;
            }
            return defaultPauseTime;
        }
        if (isPaused) {
            player.Play();
            isPaused = false;
        }
    }
    // Repeats the conditions under which the key was set; without them a field that was never
    // filled would look like a skip.
    if (canSkip && !skipKey.empty() && input != nullptr && input->skipMovieKey.empty()) {
        player.Stop();
        isRunning = false;
        return 0.0f;
    }
    // A player that is still preparing is not playing yet, so testing isPlaying alone could end
    // the film before it began.
    if (!player.isPrepared() || player.isPlaying()) return defaultPauseTime;
    player.Stop();
    isRunning = false;
    return 0.0f;
}

float ActionMovie::Run() {
    if (movieClipType != MovieClipType::VideoPlayer) return RunFullScreen();
    Ostra::VideoPlayer* player = runtimeVideoPlayer.Get();
    if (player == nullptr) {
        LogWarning("Cannot play video - no Video Player found!");
        return 0.0f;
    }
    return RunVideoPlayer(*player);
}

void ActionMovie::Skip() {
    if (movieClipType == MovieClipType::OnMaterial) {
        if (movieMaterialMethod != MovieMaterialMethod::PlayMovie) Run();
        return;
    }
    if (movieClipType != MovieClipType::VideoPlayer) return;
    Ostra::VideoPlayer* player = runtimeVideoPlayer.Get();
    // Unlike Run, this passes over a missing player without a warning.
    if (player == nullptr) return;
    if (prepareOnly)
        player->Prepare();
    else if (!player->isLooping)
        player->Stop();
}

std::shared_ptr<ActionMovie> ActionMovie::CreateNew_Play(Ostra::VideoPlayer* videoPlayer,
                                                         bool waitUntilFinish, bool pauseWhenGameDoes,
                                                         const std::string& inputButtonToSkip) {
    auto action = Action::CreateNew<ActionMovie>();
    action->videoPlayer = videoPlayer;
    action->willWait = waitUntilFinish;
    action->pauseWithGame = pauseWhenGameDoes;
    action->skipKey = inputButtonToSkip;
    // An empty button name turns skipping off, so canSkip and skipKey agree in an action built
    // here.
    action->canSkip = !inputButtonToSkip.empty();
    return action;
}

std::shared_ptr<ActionMovie> ActionMovie::CreateNew_Prepare(Ostra::VideoPlayer* videoPlayer) {
    auto action = Action::CreateNew<ActionMovie>();
    action->videoPlayer = videoPlayer;
    // movieMaterialMethod stays at PlayMovie, which matters because RunVideoPlayer tests for stop
    // and pause ahead of prepareOnly.
    action->prepareOnly = true;
    return action;
}

// Takes no wait setting, since RunVideoPlayer completes a stop or a pause in its first call.
std::shared_ptr<ActionMovie> ActionMovie::CreateNew_Stop(Ostra::VideoPlayer* videoPlayer, bool pauseOnly) {
    auto action = Action::CreateNew<ActionMovie>();
    action->videoPlayer = videoPlayer;
    action->movieMaterialMethod =
        pauseOnly ? MovieMaterialMethod::PauseMovie : MovieMaterialMethod::StopMovie;
    return action;
}

} // namespace Kel
