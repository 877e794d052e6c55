/*
 * Runs video players and the full-screen film as timed state, without decoding any picture. An
 * unprepared player that is asked to play first notes the current frame; VideoModule::AfterUpdate
 * then calls Step, which completes the preparation in a later frame, begins playback if it was
 * asked for and the player is not paused, and from then on advances the time. Events are raised
 * from inside these calls, so handlers may change or destroy players while the module walks its
 * list. The Handheld functions work on film state in the same module, where the last entry of the
 * list is the film that is playing.
 */
#include "platform/Video.h"

#include "platform/Debug.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace Ostra {

namespace {
VideoModule& Videos() {
    return Engine::Instance().Module<VideoModule>();
}
} // namespace

// A rate that is negative, zero or NaN is stored as 0, which makes the clip's length 0 instead of
// dividing by it.
VideoClip::VideoClip(std::string name, std::uint64_t frameCount, double frameRate, int width, int height)
    : Object(std::move(name)), frames(frameCount), rate(frameRate > 0.0 ? frameRate : 0.0),
      pictureWidth(width), pictureHeight(height) {}

// Setting the same clip again leaves playback untouched. Otherwise the player is stopped first,
// since its time and preparation belong to the old clip.
void VideoPlayer::SetClip(std::shared_ptr<VideoClip> value) {
    if (value == videoClip) return;
    Stop();
    videoClip = std::move(value);
}

bool VideoPlayer::HasContent() const {
    return source == VideoSource::Url ? !url.empty() : videoClip != nullptr;
}

double VideoPlayer::length() const {
    return source == VideoSource::VideoClip && videoClip ? videoClip->length() : 0.0;
}
std::uint64_t VideoPlayer::frameCount() const {
    return source == VideoSource::VideoClip && videoClip ? videoClip->frameCount() : 0;
}
double VideoPlayer::frameRate() const {
    return source == VideoSource::VideoClip && videoClip ? videoClip->frameRate() : 0.0;
}

// Does nothing when already prepared or when a request is pending, so repeated calls do not push
// the completion back.
void VideoPlayer::Prepare() {
    if (prepared || prepareFrame >= 0) return;
    if (!HasContent()) {
        Debug::LogWarning("VideoPlayer '" + name() + "' has no clip or URL to prepare.", this);
        return;
    }
    Videos().Register(*this);
    prepareFrame = Time::frameCount();
}

// The flags are set before the event, so a handler sees the player as playing and may pause or
// stop it again.
void VideoPlayer::Begin() {
    playing = true;
    paused = false;
    started.Invoke(*this);
}

// On a prepared player this begins at once from the current time, so it also resumes after Pause,
// and started is raised on each such call.
void VideoPlayer::Play() {
    if (!HasContent()) {
        Debug::LogWarning("VideoPlayer '" + name() + "' has no clip or URL to play.", this);
        return;
    }
    if (prepared) {
        Begin();
        return;
    }
    playWhenPrepared = true;
    Prepare();
}

// An unprepared player is prepared as well, and an earlier wish to play is withdrawn, so it does
// not start by itself when ready.
void VideoPlayer::Pause() {
    if (!prepared) {
        playWhenPrepared = false;
        Prepare();
    }
    if (!HasContent()) return;
    playing = false;
    paused = true;
}

// Also cancels a pending preparation. No event is raised, and the player stays registered with the
// module.
void VideoPlayer::Stop() {
    playing = paused = prepared = playWhenPrepared = false;
    prepareFrame = -1;
    currentTime = 0.0;
}

void VideoPlayer::SetTime(double seconds) {
    currentTime = std::clamp(seconds, 0.0, length());
}

std::int64_t VideoPlayer::frame() const {
    const auto count = static_cast<std::int64_t>(frameCount());
    // Without this, an unknown frame count would give count - 1 = -1.
    if (count == 0) return 0;
    // At the end the time equals the length, one past the last frame: 250 frames at 25 per second
    // end at 10 s, and 10 x 25 = 250 is capped to 249.
    return std::min(static_cast<std::int64_t>(std::floor(currentTime * frameRate())), count - 1);
}

void VideoPlayer::SetFrame(std::int64_t value) {
    if (frameRate() > 0.0) SetTime(static_cast<double>(value) / frameRate());
}

void VideoPlayer::Step(float unscaledDelta) {
    // Strictly later than the frame of the request, so preparation cannot complete in the frame
    // that asked for it.
    if (prepareFrame >= 0 && Time::frameCount() > prepareFrame) {
        prepareFrame = -1;
        prepared = true;
        // A handler may destroy this player. The reference is checked after the event, before any
        // member is touched again.
        const Ref<VideoPlayer> self(this);
        prepareCompleted.Invoke(*this);
        if (!self) return;
        if (playWhenPrepared && !paused && !playing) {
            playWhenPrepared = false;
            Begin();
        }
        // The frame that completes preparation adds no time, so playback starts from the current
        // position.
        return;
    }
    if (!playing) return;
    const double end = length();
    currentTime += static_cast<double>(unscaledDelta) * playbackSpeed;
    if (currentTime < end) return;
    if (isLooping && end > 0.0) {
        // Keeps the overshoot so that loops stay in time: 10.3 s in a 10 s clip becomes 0.3 s. A
        // delta spanning several loops still raises one event.
        currentTime = std::fmod(currentTime, end);
    } else {
        currentTime = end;
        playing = false;
    }
    // Raised last, when time and flags are settled, so a handler may restart or destroy the
    // player.
    loopPointReached.Invoke(*this);
}

void VideoPlayer::OnEnable() {
    Videos().Register(*this);
    if (playOnAwake && HasContent()) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    // FindModule may give null, which is checked here, so disabling a player does not depend on
    // the module being there.
    if (auto* module = Engine::Instance().FindModule<VideoModule>()) module->Unregister(*this);
}

void VideoModule::Register(VideoPlayer& player) {
    // OnEnable and Prepare both register, and a second entry would make the player advance twice a
    // frame.
    for (const auto& p : players)
        if (p == &player) return;
    players.emplace_back(&player);
}

void VideoModule::Unregister(VideoPlayer& player) {
    std::erase_if(players, [&](const Ref<VideoPlayer>& p) { return !p || p == &player; });
}

void VideoModule::AfterUpdate() {
    const float unscaled = Time::unscaledDeltaTime();
    // Handlers run by Step can register or unregister players, which would invalidate iterators
    // into the live list. Each player is looked up again before its step because an earlier
    // handler may have destroyed or disabled it.
    const auto snapshot = players;
    for (const auto& p : snapshot)
        if (VideoPlayer* player = p.Get(); player && player->isActiveAndEnabled()) player->Step(unscaled);
    std::erase_if(players, [](const Ref<VideoPlayer>& p) { return !p; });

    if (!filmPlaying) return;
    filmElapsed += unscaled;
    if (filmElapsed >= filmDuration) {
        filmPlaying = false;
        // The list is not empty here, because filmPlaying is set only after a film has been added.
        films.back().finished = true;
    }
}

bool Handheld::PlayFullScreenMovie(std::string path, Color backgroundColor,
                                   FullScreenMovieControlMode controlMode,
                                   FullScreenMovieScalingMode scalingMode) {
    if (path.empty()) {
        Debug::LogError("PlayFullScreenMovie: no film path given.");
        return false;
    }
    VideoModule& m = Videos();
    // The film being replaced counts as finished but not as skipped.
    if (m.filmPlaying) m.films.back().finished = true;
    m.films.push_back({std::move(path), backgroundColor, controlMode, scalingMode, false, false});
    m.filmPlaying = true;
    m.filmElapsed = 0.0f;
    return true;
}

bool Handheld::IsPlayingFullScreenMovie() {
    return Videos().filmPlaying;
}

void Handheld::SkipFullScreenMovie() {
    VideoModule& m = Videos();
    if (!m.filmPlaying) return;
    m.filmPlaying = false;
    m.films.back().skipped = true;
    m.films.back().finished = true;
}

void Handheld::SetFullScreenMovieDuration(float seconds) {
    // Negative values become 0, which ends a film at the next AfterUpdate. The duration is
    // compared there each frame, so a change also affects the film now playing.
    Videos().filmDuration = std::max(0.0f, seconds);
}
float Handheld::fullScreenMovieDuration() {
    return Videos().filmDuration;
}
// The list itself stays in place, but references to its entries can become invalid when another
// film is added.
const std::vector<FullScreenMovie>& Handheld::fullScreenMovies() {
    return Videos().films;
}

} // namespace Ostra
