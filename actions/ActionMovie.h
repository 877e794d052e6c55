/*
 * Holds the settings and run state of a film action with two routes: one opens a file by its path,
 * the other drives a video player found at run time. movieClipType picks the route, and several
 * settings matter to just one of them, while canSkip is read by both.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Ostra {
class VideoClip;
class VideoPlayer;
} // namespace Ostra

namespace Kel {

// Both enums are visited as fields and have their numbers written out, so new values should be
// added without renumbering these.
enum class MovieClipType { FullScreen = 0, OnMaterial = 1, VideoPlayer = 2 };
enum class MovieMaterialMethod { PlayMovie = 0, PauseMovie = 1, StopMovie = 2 };

// Plays, prepares, pauses or stops a film: full-screen from a file, or through a video player.
class ActionMovie : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionMovie"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMovie>(*this); }
    ActionCategory Category() const override { return ActionCategory::Engine; }
    std::string Title() const override { return "Play movie clip"; }
    std::string Description() const override {
        return "Plays movie clips either on a Texture, or full-screen on mobile devices.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionMovie> CreateNew_Play(Ostra::VideoPlayer* videoPlayer, bool waitUntilFinish,
                                                       bool pauseWhenGameDoes,
                                                       const std::string& inputButtonToSkip);
    static std::shared_ptr<ActionMovie> CreateNew_Prepare(Ostra::VideoPlayer* videoPlayer);
    static std::shared_ptr<ActionMovie> CreateNew_Stop(Ostra::VideoPlayer* videoPlayer, bool pauseOnly);

    // A path the engine may open: relative, inside the streaming-assets folder, with no scheme.
    static bool IsPlayablePath(const std::string& path);

    MovieClipType movieClipType = MovieClipType::VideoPlayer;
    MovieMaterialMethod movieMaterialMethod = MovieMaterialMethod::PlayMovie;
    // Has an effect only on the video player route, with canSkip set and the action waiting for
    // the film.
    std::string skipKey;
    bool canSkip = false;
    Ostra::Ref<Ostra::VideoPlayer> videoPlayer;
    // Found by AssignValues and used by Run and Skip in place of videoPlayer, which stays as it
    // was set up.
    Ostra::Ref<Ostra::VideoPlayer> runtimeVideoPlayer;
    int videoPlayerParameterID = -1;
    int videoPlayerConstantID = 0;
    bool prepareOnly = false;
    bool pauseWithGame = false;
    std::shared_ptr<Ostra::VideoClip> newClip;
    // Set only when this action itself pauses the player for a paused game, so a film paused from
    // elsewhere is not started again.
    bool isPaused = false;
    // RunFullScreen does nothing when this is empty, and logs a warning when IsPlayablePath
    // refuses it.
    std::string filePath;

private:
    float RunFullScreen();
    float RunVideoPlayer(Ostra::VideoPlayer& player);
};

} // namespace Kel
