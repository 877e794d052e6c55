/*
 * Drives a video player and the full-screen film calls through simulated frames, and checks their
 * state, clock and events after chosen numbers of steps. The fixture builds one player with a
 * two-second clip and counts its prepared and loop-point events. Playback needs one frame for
 * preparation before the clock moves, so the expected times leave out the first frame after Play.
 * The full-screen film tests use the static Handheld calls and not the player.
 */
#include "platform/Video.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Ostra;

// Holds a player that is ready to use but neither prepared nor playing, so that a test decides
// when preparation starts.
class Videos : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clip = std::make_shared<VideoClip>("Intro", 50, 25.0, 640, 360); // 2 seconds
        SceneObject* object = SceneObject::Create("Screen");
        // The object stays inactive while the player is configured, so playOnAwake and the clip
        // are already set when it is activated below.
        object->SetActive(false);
        player = object->AddComponent<VideoPlayer>();
        player->playOnAwake = false;
        player->SetClip(clip);
        object->SetActive(true);
        // The handlers capture this, so they may only fire while the fixture is alive.
        player->prepareCompleted.Add([this](VideoPlayer&) { ++preparedEvents; });
        player->loopPointReached.Add([this](VideoPlayer&) { ++loopEvents; });
    }
    std::shared_ptr<VideoClip> clip;
    VideoPlayer* player = nullptr;
    int preparedEvents = 0;
    int loopEvents = 0;
};

TEST_F(Videos, PrepareTakesOneFrame) {
    EXPECT_DOUBLE_EQ(player->length(), 2.0);
    player->Prepare();
    // Prepare only requests the work; the player becomes ready during the next frame, and being
    // ready does not start playback.
    EXPECT_FALSE(player->isPrepared());
    RunFrames(1, 0.1f);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_EQ(preparedEvents, 1);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(Videos, PlayPreparesThenAdvancesAndStopsAtTheEnd) {
    Time::SetTimeScale(0.0f); // films run on unscaled time
    player->Play();
    RunFrames(1, 0.5f);
    EXPECT_TRUE(player->isPlaying());
    // The first frame after Play was spent on preparation, so the clock has not moved yet.
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    RunFrames(3, 0.5f);
    EXPECT_DOUBLE_EQ(player->time(), 1.5);
    // 1.5 seconds at 25 frames a second is 37.5, and the frame number is rounded down.
    EXPECT_EQ(player->frame(), 37);
    player->Pause();
    RunFrames(2, 0.5f);
    EXPECT_TRUE(player->isPaused());
    EXPECT_DOUBLE_EQ(player->time(), 1.5);
    player->Play();
    // The first of these frames reaches the end at 2.0 and the second must add nothing.
    RunFrames(2, 0.5f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 2.0);
    // Frames count from 0, so the last of the 50 is 49 even though 2.0 * 25 is 50.
    EXPECT_EQ(player->frame(), 49);
    // The loop point is also reported once when a film that does not loop reaches its end.
    EXPECT_EQ(loopEvents, 1);

    player->Stop();
    // Stop discards the preparation as well as the position, unlike Pause, which keeps both.
    EXPECT_FALSE(player->isPrepared());
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
}

TEST_F(Videos, LoopingWrapsAndReportsTheLoopPoint) {
    player->isLooping = true;
    player->playbackSpeed = 2.0f;
    player->Play();
    RunFrames(1, 0.5f);
    // At double speed three frames of 0.5 advance the film by 3 seconds; taking off its length of
    // 2 leaves 1.0 and one passed loop point.
    RunFrames(3, 0.5f);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 1.0);
    EXPECT_EQ(loopEvents, 1);
    player->SetFrame(10);
    // Frame 10 at 25 frames a second starts at 0.4 seconds.
    EXPECT_DOUBLE_EQ(player->time(), 0.4);
    player->SetTime(9.0);
    // A time past the end is clamped to the length and does not wrap, even while looping is on.
    EXPECT_DOUBLE_EQ(player->time(), 2.0);
}

TEST_F(Videos, PausedBeforePreparedStaysPaused) {
    player->SetTime(1.0);
    player->Pause();
    // The first frame prepares the player; the others would move the clock if the pause had been
    // forgotten, and the position set beforehand must survive as well.
    RunFrames(3, 0.5f);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPaused());
    EXPECT_DOUBLE_EQ(player->time(), 1.0);
}

TEST_F(Videos, NothingToPlayWarns) {
    player->SetClip(nullptr);
    player->Play();
    EXPECT_TRUE(log.Contains(LogType::Warning, "has no clip or URL to play"));
    // Frames are run after the warning to show that no preparation was left pending.
    RunFrames(2, 0.5f);
    EXPECT_FALSE(player->isPrepared());
}

TEST_F(Videos, FullScreenFilmEndsAfterItsDurationOrWhenSkipped) {
    Handheld::SetFullScreenMovieDuration(1.0f);
    ASSERT_TRUE(Handheld::PlayFullScreenMovie("Films/Opening.mp4", Color::white(),
                                              FullScreenMovieControlMode::CancelOnInput));
    EXPECT_TRUE(Handheld::IsPlayingFullScreenMovie());
    // Two frames of 0.5 make up the duration of 1.0, so the film must still run after the first.
    RunFrames(1, 0.5f);
    EXPECT_TRUE(Handheld::IsPlayingFullScreenMovie());
    RunFrames(1, 0.5f);
    EXPECT_FALSE(Handheld::IsPlayingFullScreenMovie());

    Handheld::PlayFullScreenMovie("Films/Credits.mp4");
    // No frame runs between start and skip, so the skip has to take effect at once.
    Handheld::SkipFullScreenMovie();
    EXPECT_FALSE(Handheld::IsPlayingFullScreenMovie());
    const auto& films = Handheld::fullScreenMovies();
    // An ASSERT, because the entries are indexed below. They stand in the order the films were
    // started.
    ASSERT_EQ(films.size(), 2u);
    EXPECT_EQ(films[0].path, "Films/Opening.mp4");
    EXPECT_EQ(films[0].controlMode, FullScreenMovieControlMode::CancelOnInput);
    EXPECT_FALSE(films[0].skipped);
    EXPECT_TRUE(films[0].finished);
    EXPECT_TRUE(films[1].skipped);

    EXPECT_FALSE(Handheld::PlayFullScreenMovie(""));
    EXPECT_TRUE(log.Contains(LogType::Error, "no film path"));
}

} // namespace
