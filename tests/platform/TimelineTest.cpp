/*
 * Drives timelines through a director and checks what reaches the clips' behaviours. Helper assets
 * and a helper track create behaviours that count their callbacks or copy their inputs, and keep a
 * shared pointer to them so a test can look inside the graph after it was built, or even after it
 * is gone. Those pointers stay null until the director builds its graph, which happens on Play,
 * Evaluate or RebuildGraph. The tests then step time, either by setting it and evaluating or by
 * running frames of a fixed length, and compare weights, local times, state and event counts.
 */
#include "platform/Timeline.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Ostra;

// Counts the callbacks it gets and keeps the weight and bound object of the latest frame. The
// starting weight of -1 lies outside the range of real weights, so a behaviour that never
// processed a frame can be told apart.
class ShotBehaviour : public PlayableBehaviour {
public:
    explicit ShotBehaviour(int keyValue) : key(keyValue) {}
    int key;
    int plays = 0, pauses = 0, frames = 0, stops = 0;
    float lastWeight = -1.0f;
    Object* lastBound = nullptr;
    void OnBehaviourPlay(Playable&, const FrameData&) override { ++plays; }
    void OnBehaviourPause(Playable&, const FrameData&) override { ++pauses; }
    void OnGraphStop(Playable&) override { ++stops; }
    void ProcessFrame(Playable&, const FrameData& info, Object* playerData) override {
        ++frames;
        lastWeight = info.weight;
        lastBound = playerData;
    }
};

class Shot : public PlayableAsset {
public:
    explicit Shot(int keyValue) : key(keyValue) {}
    int key;
    // The behaviour of the latest graph build, replaced by each new one. Sharing ownership keeps
    // its counters readable after the director has dropped the graph.
    std::shared_ptr<ShotBehaviour> made;
    std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph&, SceneObject&) override {
        made = std::make_shared<ShotBehaviour>(key);
        return made;
    }
};

struct Input {
    int key;
    float weight;
    double localTime;
};

// Takes a snapshot of its inputs at each evaluation. Each input must carry a ShotBehaviour,
// because the result of GetBehaviour is dereferenced unchecked; a track with this mixer therefore
// takes Shot clips.
class RecordingMixer : public PlayableBehaviour {
public:
    std::vector<Input> inputs;
    Object* bound = nullptr;
    void ProcessFrame(Playable& playable, const FrameData&, Object* playerData) override {
        // Without this the rows of earlier evaluations would pile up and the check for two inputs
        // would fail from the second row on.
        inputs.clear();
        bound = playerData;
        for (int i = 0; i < playable.GetInputCount(); ++i)
            inputs.push_back({playable.GetInput(i)->GetBehaviour<ShotBehaviour>()->key,
                              playable.GetInputWeight(i), playable.GetInput(i)->GetTime()});
    }
};

class ShotTrack : public TrackAsset {
public:
    using TrackAsset::TrackAsset;
    std::shared_ptr<RecordingMixer> mixer;
    std::shared_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph&, SceneObject&, int) override {
        mixer = std::make_shared<RecordingMixer>();
        return mixer;
    }
};

class Timelines : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        timeline = std::make_shared<TimelineAsset>("Cutscene");
        SceneObject* object = SceneObject::Create("Director");
        // The object is inactive while the director is added and wakes with no asset assigned, so
        // a test starts with a director that has nothing to play.
        object->SetActive(false);
        director = object->AddComponent<PlayableDirector>();
        object->SetActive(true);
    }
    std::shared_ptr<TimelineAsset> timeline;
    PlayableDirector* director = nullptr;
};

TEST_F(Timelines, MixerGetsWeightsAndLocalTimesThroughAnOverlap) {
    auto& track = timeline->CreateTrack<ShotTrack>("Camera");
    TimelineClip& a = track.CreateClip(std::make_shared<Shot>(1), 0.0, 2.0);
    // Clip a covers 0 to 2 and fades in over its first half second, so at 0.25 its weight is 0.25
    // / 0.5 = 0.5.
    a.easeInDuration = 0.5;
    TimelineClip& b = track.CreateClip(std::make_shared<Shot>(2), 1.0, 2.0);
    // Clip b covers 1 to 3 at double speed, so its local time is (t - 1) * 2: 1.0 at t = 1.5 and
    // 4.0 at t = 3. It is not clamped before the start, hence -1.5 at t = 0.25.
    b.timeScale = 2.0;
    // The clips share the second from 1 to 2, and that overlap becomes the blend of both, though
    // neither blend was set.
    EXPECT_DOUBLE_EQ(a.blendOutDuration(), 1.0);
    EXPECT_DOUBLE_EQ(b.blendInDuration(), 1.0);
    EXPECT_DOUBLE_EQ(timeline->duration(), 3.0);

    SceneObject* camera = SceneObject::Create("Camera");
    director->SetPlayableAsset(timeline);
    director->SetGenericBinding(&track, camera);
    struct Row {
        double time;
        float weightA, weightB;
        double localA, localB;
    };
    // In the overlap the weights cross over and add up to 1: at 1.75 clip b has (1.75 - 1) / 1 =
    // 0.75 and clip a 0.25. The last row sits exactly on the end, where clip b still has its full
    // weight.
    const std::vector<Row> rows = {
        {0.25, 0.5f, 0.0f, 0.25, -1.5}, {0.5, 1.0f, 0.0f, 0.5, -1.0},    {1.0, 1.0f, 0.0f, 1.0, 0.0},
        {1.5, 0.5f, 0.5f, 1.5, 1.0},    {1.75, 0.25f, 0.75f, 1.75, 1.5}, {2.0, 0.0f, 1.0f, 2.0, 2.0},
        {2.5, 0.0f, 1.0f, 2.5, 3.0},    {3.0, 0.0f, 1.0f, 3.0, 4.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.time);
        director->SetTime(r.time);
        director->Evaluate();
        // Read through the track after Evaluate, since the mixer does not exist before the first
        // graph is built.
        const auto& in = track.mixer->inputs;
        ASSERT_EQ(in.size(), 2u);
        EXPECT_EQ(in[0].key, 1);
        EXPECT_FLOAT_EQ(in[0].weight, r.weightA);
        EXPECT_FLOAT_EQ(in[1].weight, r.weightB);
        EXPECT_DOUBLE_EQ(in[0].localTime, r.localA);
        EXPECT_DOUBLE_EQ(in[1].localTime, r.localB);
        EXPECT_EQ(track.mixer->bound, camera);
    }
}

TEST_F(Timelines, WrapModesAtTheEnd) {
    // The frames are those run after Play, each 0.25 s long, against a clip of one second.
    struct Case {
        DirectorWrapMode mode;
        int frames;
        double time;
        PlayState state;
        int stoppedEvents;
    };
    // Hold runs 1.5 s and stays at 1.0, still playing. Loop runs 1.25 s and wraps to 0.25. None
    // reaches the end after 1.0 s, goes back to 0 and raises the stopped event once.
    const std::vector<Case> cases = {
        {DirectorWrapMode::Hold, 6, 1.0, PlayState::Playing, 0},
        {DirectorWrapMode::Loop, 5, 0.25, PlayState::Playing, 0},
        {DirectorWrapMode::None, 4, 0.0, PlayState::Paused, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new asset and shot for each mode make the callback counts start from zero.
        auto asset = std::make_shared<TimelineAsset>("Short");
        auto shot = std::make_shared<Shot>(7);
        asset->CreateTrack("Plain").CreateClip(shot, 0.0, 1.0);
        int stoppedEvents = 0;
        director->stopped.Add([&](PlayableDirector&) { ++stoppedEvents; });
        director->extrapolationMode = c.mode;
        director->Play(asset);
        EXPECT_EQ(shot->made->frames, 1); // evaluated at once at the start
        RunFrames(c.frames, 0.25f);
        EXPECT_DOUBLE_EQ(director->time(), c.time);
        EXPECT_EQ(director->state(), c.state);
        EXPECT_EQ(stoppedEvents, c.stoppedEvents);
        if (c.mode == DirectorWrapMode::None) {
            // One evaluation at Play and one in each of the four frames make 5.
            EXPECT_EQ(shot->made->frames, 5); // the end was evaluated once before stopping
            EXPECT_EQ(shot->made->pauses, 1);
            EXPECT_EQ(shot->made->stops, 1);
            EXPECT_EQ(director->playableGraph(), nullptr);
        }
        // Hold and Loop are still playing here. Stopping comes before the handlers are cleared,
        // and both before the scope ends, because the handler refers to this round's local
        // counter.
        director->Stop();
        director->stopped.Clear();
    }
}

TEST_F(Timelines, ClipsWithoutMixerPlayPauseAndResume) {
    auto early = std::make_shared<Shot>(1);
    auto late = std::make_shared<Shot>(2);
    auto& track = timeline->CreateTrack("Plain");
    // The ease-out is as long as the clip, so the weight falls over all of it: halfway, at 0.25,
    // it is 0.5.
    track.CreateClip(early, 0.0, 0.5).easeOutDuration = 0.5;
    track.CreateClip(late, 1.0, 1.0);
    int pausedEvents = 0;
    director->paused.Add([&](PlayableDirector&) { ++pausedEvents; });
    director->Play(timeline);
    RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(early->made->lastWeight, 0.5f);
    EXPECT_EQ(late->made->frames, 0);
    RunFrames(3, 0.25f); // t = 1.0: the first clip was left, the second began
    EXPECT_EQ(early->made->pauses, 1);
    EXPECT_EQ(late->made->plays, 1);

    director->Pause();
    EXPECT_EQ(pausedEvents, 1);
    EXPECT_EQ(late->made->pauses, 1);
    // Frames go by but the paused director keeps its time at 1.0. After Resume one frame takes it
    // to 1.25, and the clip under it gets a second play callback.
    RunFrames(2, 0.25f);
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    director->Resume();
    RunFrames(1, 0.25f);
    EXPECT_EQ(late->made->plays, 2);
    EXPECT_DOUBLE_EQ(director->time(), 1.25);
}

TEST_F(Timelines, TimeUpdateModesAndPlayOnAwake) {
    timeline->CreateTrack("Plain").CreateClip(std::make_shared<Shot>(1), 0.0, 5.0);
    SceneObject* object = SceneObject::Create("Intro");
    // Activation starts this director without a call to Play, so asset, start time and update mode
    // have to be in place before it.
    object->SetActive(false);
    auto* intro = object->AddComponent<PlayableDirector>();
    intro->SetPlayableAsset(timeline);
    intro->initialTime = 1.0;
    intro->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
    object->SetActive(true);
    EXPECT_EQ(intro->state(), PlayState::Playing);
    director->Play(timeline);
    // With game time stopped, two frames of 0.5 s move the unscaled director from 1.0 to 2.0 while
    // the other one stays at 0.
    Time::SetTimeScale(0.0f);
    RunFrames(2, 0.5f);
    EXPECT_DOUBLE_EQ(intro->time(), 2.0);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);

    intro->Stop();
    // Stopping returns to the initial time, not to zero.
    EXPECT_DOUBLE_EQ(intro->time(), 1.0);
    director->Play(nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "has no playable asset"));
}

// Resolves its reference while the graph is being built and returns no behaviour, which a clip may
// do. The resolved pointer is thus a snapshot of the latest build.
class LookShot : public PlayableAsset {
public:
    ExposedReference<SceneObject> target{"lookTarget"};
    SceneObject* resolved = nullptr;
    std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph, SceneObject&) override {
        resolved = target.Resolve(graph);
        return nullptr;
    }
};

TEST_F(Timelines, ExposedReferencesResolveThroughTheDirector) {
    auto shot = std::make_shared<LookShot>();
    timeline->CreateTrack("Look").CreateClip(shot, 0.0, 1.0);
    SceneObject* target = SceneObject::Create("Target");
    director->SetReferenceValue("lookTarget", target);
    director->SetPlayableAsset(timeline);
    // Evaluating without Play is enough to build the graph and so to resolve the reference.
    director->Evaluate();
    EXPECT_EQ(shot->resolved, target);
    director->SetReferenceValue("lookTarget", nullptr);
    // The reference is read in CreatePlayable alone, so clearing it shows up only once the graph
    // is built again.
    director->RebuildGraph();
    EXPECT_EQ(shot->resolved, nullptr);
}

} // namespace
