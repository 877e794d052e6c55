/*
 * Drives camera and fade tracks by hand and checks what the main camera shows. Each test fills a
 * timeline with clips, then At jumps the director to chosen times and evaluates it, and the view,
 * shake, attached camera or draw list is compared with the weight the clip should have there.
 * Stopping the director ends the graph, which is when overrides are expected to be released.
 */
#include "tests/cameras/CameraFixture.h"

#include "cameras/CameraFadeTrack.h"
#include "cameras/MainCameraTrack.h"
#include "core/EventManager.h"
#include "platform/Timeline.h"

#include <string>
#include <utility>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector3;

class CameraTracks : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        StartScene();
        gameplay = MakeCamera("Gameplay");
        left = MakeCamera("Left", {-10.0f, 0.0f, 0.0f});
        right = MakeCamera("Right", {10.0f, 0.0f, 0.0f});
        mainCamera->SetGameCamera(gameplay);
        RunFrames(1);
        director = Ostra::SceneObject::Create("Director")->AddComponent<Ostra::PlayableDirector>();
        // With manual updates the timeline stays where At puts it, so frames run for drawing do
        // not move it on.
        director->playOnAwake = false;
        director->timeUpdateMode = Ostra::DirectorUpdateMode::Manual;
        director->SetReferenceValue("left", left);
        director->SetReferenceValue("right", right);
        timeline = std::make_shared<Ostra::TimelineAsset>("Cutscene");
        // Subscribed last, so nothing raised by the set-up above lands in the list.
        Kel::EventManager::OnSwitchCamera.Add([this](Kel::_Camera* from, Kel::_Camera* to,
                                                     float) { switches.emplace_back(Name(from), Name(to)); },
                                              this);
    }

    static std::string Name(const Kel::_Camera* camera) {
        return camera != nullptr ? camera->name() : "none";
    }

    Ostra::TimelineClip& AddShot(Kel::MainCameraTrack& track, const std::string& camera, double start,
                                 double duration, float shake = 0.0f) {
        auto shot = std::make_shared<Kel::MainCameraShot>(camera + " shot");
        // The shot holds a name, not a camera. It must match a key given to SetReferenceValue in
        // SetUp, here "left" or "right".
        shot->gameCamera.exposedName = camera;
        shot->shakeIntensity = shake;
        return track.CreateClip(shot, start, duration);
    }

    void At(double time) {
        // Play is called only when stopped, so successive calls share one graph. After a Stop the
        // next call plays whatever timeline then holds.
        if (director->state() != Ostra::PlayState::Playing) director->Play(timeline);
        director->SetTime(time);
        director->Evaluate();
    }

    // The x axis is enough to tell the views apart: Gameplay is at 0, Left at -10 and Right at 10.
    float ViewX() const { return mainCamera->transform().position().x; }

    Kel::_Camera* gameplay = nullptr;
    Kel::_Camera* left = nullptr;
    Kel::_Camera* right = nullptr;
    Ostra::PlayableDirector* director = nullptr;
    std::shared_ptr<Ostra::TimelineAsset> timeline;
    std::vector<std::pair<std::string, std::string>> switches;
};

TEST_F(CameraTracks, AnEasedShotBlendsFromTheCurrentViewAndBackWithItsShake) {
    auto& track = timeline->CreateTrack<Kel::MainCameraTrack>("Camera");
    Ostra::TimelineClip& clip = AddShot(track, "left", 0.0, 4.0);
    clip.easeInDuration = 2.0;
    clip.easeOutDuration = 2.0;
    struct Case {
        double time;
        float viewX;
    };
    // The view is the weight times -10. At 0.5 s the ease-in has reached 0.5 / 2 = 0.25, giving
    // -2.5; at 3.5 s half a second of the ease-out is left, giving the same.
    for (const Case c :
         std::vector<Case>{{0.5, -2.5f}, {1.0, -5.0f}, {2.0, -10.0f}, {3.0, -5.0f}, {3.5, -2.5f}}) {
        At(c.time);
        EXPECT_NEAR(ViewX(), c.viewX, 1e-4f) << c.time;
    }
    EXPECT_EQ(mainCamera->attachedCamera(), gameplay) << "the shot only overrides the view";

    auto shaken = std::make_shared<Ostra::TimelineAsset>("Shaken");
    auto& shakeTrack = shaken->CreateTrack<Kel::MainCameraTrack>("Camera");
    auto shot = std::make_shared<Kel::MainCameraShot>("shake");
    shot->gameCamera.exposedName = "left";
    shot->shakeIntensity = 1.0f;
    Ostra::TimelineClip& shaking = shakeTrack.CreateClip(shot, 0.0, 4.0);
    shaking.easeInDuration = 2.0;
    shaking.easeOutDuration = 2.0;
    // The new timeline is set before any further At, which will play it because the director has
    // been stopped.
    timeline = shaken;
    director->Stop();
    // The second number is the clip's weight here, not a position. At 1 s it is 0.5, so an
    // intensity of 1 gives a shake of 0.2 x 0.5 = 0.1.
    for (const Case c : std::vector<Case>{{1.0, 0.5f}, {2.0, 1.0f}, {3.5, 0.25f}}) {
        At(c.time);
        EXPECT_NEAR(mainCamera->GetShakeIntensity(), 0.2f * c.viewX, 1e-5f)
            << "shake grows and fades with the weight";
    }
    director->Stop();
    EXPECT_FALSE(mainCamera->IsShaking()) << "released when the graph stops";
}

TEST_F(CameraTracks, OverlappingShotsCrossBlendAndTheSwitchEventNamesThePreviousCamera) {
    auto& track = timeline->CreateTrack<Kel::MainCameraTrack>("Camera");
    track.callCustomEvents = true;
    AddShot(track, "left", 0.0, 4.0);
    AddShot(track, "right", 3.0, 4.0);
    struct Case {
        double time;
        float viewX;
    };
    // The shots overlap from 3 to 4 s. At 3.75 s Right weighs 0.75 and Left 0.25, so x is 7.5 -
    // 2.5 = 5.
    for (const Case c :
         std::vector<Case>{{1.0, -10.0f}, {3.5, 0.0f}, {3.75, 5.0f}, {3.9, 8.0f}, {5.0, 10.0f}}) {
        At(c.time);
        EXPECT_NEAR(ViewX(), c.viewX, 1e-4f) << c.time;
    }
    // The first shot reports no previous camera even though Gameplay is attached, and five
    // evaluations give just two events.
    const std::vector<std::pair<std::string, std::string>> heading = {{"none", "Left"}, {"Left", "Right"}};
    EXPECT_EQ(switches, heading) << "once per change of heading camera";
    director->Stop();
    ASSERT_EQ(switches.size(), 3u);
    EXPECT_EQ(switches.back(), std::make_pair(std::string("Right"), std::string("Gameplay")))
        << "stopping hands back to the attached camera";
}

TEST_F(CameraTracks, AShotThatSetsItsCameraKeepsTheViewThereAfterTheTimeline) {
    auto& track = timeline->CreateTrack<Kel::MainCameraTrack>("Camera");
    track.setsCameraAfterRunning = true;
    Ostra::TimelineClip& clip = AddShot(track, "right", 0.0, 2.0);
    clip.easeInDuration = 1.0;
    // Half a second into a one second ease-in the weight is 0.5, too little for the camera to be
    // attached.
    At(0.5);
    EXPECT_EQ(mainCamera->attachedCamera(), gameplay) << "not yet at full weight";
    At(1.5);
    EXPECT_EQ(mainCamera->attachedCamera(), right);
    director->Stop();
    RunFrames(1);
    EXPECT_NEAR(ViewX(), 10.0f, 1e-4f);
}

TEST_F(CameraTracks, FadeShotsShowTheLaterImageAtItsWeightAndGapsSwitchTheFadeOff) {
    auto& track = timeline->CreateTrack<Kel::CameraFadeTrack>("Fade");
    auto blank = std::make_shared<Kel::CameraFadeShot>("No image");
    track.CreateClip(blank, 0.0, 1.0);
    auto red = std::make_shared<Ostra::Texture2D>(2, 2);
    auto shot = std::make_shared<Kel::CameraFadeShot>("Red");
    shot->overlayTexture = red;
    Ostra::TimelineClip& fade = track.CreateClip(shot, 2.0, 2.0);
    fade.easeInDuration = 1.0;
    struct Case {
        double time;
        int drawn;
        float alpha;
    };
    // At 0.5 s a clip without an image is running and at 1.5 s there is no clip; neither draws the
    // red texture. At 2.5 s the ease-in is half done, so alpha is 0.5.
    for (const Case c : std::vector<Case>{{0.5, 0, 0.0f}, {1.5, 0, 0.0f}, {2.5, 1, 0.5f}, {3.5, 1, 1.0f}}) {
        At(c.time);
        // At only evaluates the timeline; the draw list needs a frame to pick up the change.
        RunFrames(1);
        ASSERT_EQ(CountDrawn(red), c.drawn) << c.time;
        if (c.drawn > 0) {
            EXPECT_NEAR(FindDrawn(red)->color.a, c.alpha, 1e-5f) << c.time;
        }
    }
    director->Stop();
    RunFrames(1);
    EXPECT_EQ(CountDrawn(red), 0) << "released when the graph stops";
}

} // namespace
} // namespace KelTest
