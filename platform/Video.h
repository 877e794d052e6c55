#pragma once

#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/MulticastEvent.h"
#include "platform/Object.h"
#include "platform/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

// A film: frames at a rate and a picture size.
class VideoClip : public Object {
public:
    VideoClip(std::string name, std::uint64_t frameCount, double frameRate, int width, int height);
    std::string_view TypeName() const override { return "Ostra.VideoClip"; }

    std::uint64_t frameCount() const { return frames; }
    double frameRate() const { return rate; }
    double length() const { return rate > 0.0 ? static_cast<double>(frames) / rate : 0.0; }
    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }

private:
    std::uint64_t frames;
    double rate;
    int pictureWidth;
    int pictureHeight;
};

enum class VideoSource { VideoClip = 0, Url = 1 };
enum class VideoRenderMode {
    CameraFarPlane = 0,
    CameraNearPlane = 1,
    RenderTexture = 2,
    MaterialOverride = 3,
    APIOnly = 4
};
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2, APIOnly = 3 };

// Plays a video clip (or a URL, which has no known length here and so ends at once).
// Preparing takes one frame; Play prepares first when needed. Time advances with unscaled
// frame time x playbackSpeed.
class VideoPlayer : public ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Ostra.VideoPlayer"; }

    const std::shared_ptr<VideoClip>& clip() const { return videoClip; }
    // A new clip stops the player.
    void SetClip(std::shared_ptr<VideoClip> value);
    std::string url;
    VideoSource source = VideoSource::VideoClip;
    bool playOnAwake = true;
    bool isLooping = false;
    bool skipOnDrop = true;
    float playbackSpeed = 1.0f;
    VideoRenderMode renderMode = VideoRenderMode::CameraFarPlane;
    // Opacity of the picture in the camera render modes.
    float targetCameraAlpha = 1.0f;
    std::shared_ptr<RenderTexture> targetTexture;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;
    // The camera drawn over in the camera render modes.
    Camera* targetCamera() const { return camera.Get(); }
    void SetTargetCamera(Camera* value) { camera = value; }

    // With nothing to play: a warning and no change.
    void Prepare();
    bool isPrepared() const { return prepared; }
    void Play();
    void Pause();
    // Back to the start, unprepared.
    void Stop();
    bool isPlaying() const { return playing; }
    bool isPaused() const { return paused; }

    double time() const { return currentTime; }
    void SetTime(double seconds); // clamped to the clip
    std::int64_t frame() const;
    void SetFrame(std::int64_t value);
    std::uint64_t frameCount() const;
    double frameRate() const;
    double length() const;

    MulticastEvent<void(VideoPlayer&)> prepareCompleted;
    MulticastEvent<void(VideoPlayer&)> started;
    MulticastEvent<void(VideoPlayer&)> loopPointReached;

    // Completes preparation and advances time; the video module calls it once a frame.
    void Step(float unscaledDelta);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool HasContent() const;
    void Begin();

    std::shared_ptr<VideoClip> videoClip;
    Ref<Camera> camera;
    double currentTime = 0.0;
    int prepareFrame = -1; // frame in which Prepare was asked; -1: not preparing
    bool prepared = false;
    bool playing = false;
    bool paused = false;
    bool playWhenPrepared = false;
};

enum class FullScreenMovieControlMode { Full = 0, Minimal = 1, CancelOnInput = 2, Hidden = 3 };
enum class FullScreenMovieScalingMode { None = 0, AspectFit = 1, AspectFill = 2, Fill = 3 };

// A film played over the whole screen: recorded, it lasts the set duration unless skipped.
struct FullScreenMovie {
    std::string path;
    Color backgroundColor;
    FullScreenMovieControlMode controlMode = FullScreenMovieControlMode::Full;
    FullScreenMovieScalingMode scalingMode = FullScreenMovieScalingMode::AspectFit;
    bool skipped = false;
    bool finished = false;
};

class Handheld {
public:
    Handheld() = delete;
    // A new film ends the one playing. An empty path is refused with an error.
    static bool
    PlayFullScreenMovie(std::string path, Color backgroundColor = Color::black(),
                        FullScreenMovieControlMode controlMode = FullScreenMovieControlMode::Full,
                        FullScreenMovieScalingMode scalingMode = FullScreenMovieScalingMode::AspectFit);
    static bool IsPlayingFullScreenMovie();
    // Ends the current film as skipped.
    static void SkipFullScreenMovie();
    // How long a film plays, in unscaled seconds (1 by default).
    static void SetFullScreenMovieDuration(float seconds);
    static float fullScreenMovieDuration();
    // Every film of this world, in the order played.
    static const std::vector<FullScreenMovie>& fullScreenMovies();
};

// The world's video players and full-screen film.
class VideoModule : public EngineModule {
public:
    void AfterUpdate() override;
    void Register(VideoPlayer& player);
    void Unregister(VideoPlayer& player);

    std::vector<FullScreenMovie> films;
    float filmDuration = 1.0f;
    float filmElapsed = 0.0f;
    bool filmPlaying = false;

private:
    std::vector<Ref<VideoPlayer>> players;
};

} // namespace Ostra
