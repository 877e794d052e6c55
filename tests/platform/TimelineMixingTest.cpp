/*
 * Tests how a track mixer picks and weights the clips active at a given time, and how it finds the
 * component its track is bound to. A KeyShot creates a KeyBehaviour carrying a number, the track
 * places it in time, and the KeyMixer collects at most two clips per evaluated frame. The mixer is
 * created inside the graph, so the tests reach it through KeyMixer::last after an evaluation.
 */
#include "platform/TimelineMixing.h"
#include "platform/SceneObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Ostra;

class KeyBehaviour : public PlayableBehaviour {
public:
    int key = 0;
    bool valid = true;
    bool IsValid() const { return valid; }
};

class KeyShot : public PlayableAsset {
public:
    KeyShot(int keyValue, bool validValue) : key(keyValue), valid(validValue) {}
    int key;
    bool valid;
    // Every call makes a fresh behaviour with its own copy of the key and the flag, so the asset
    // can be played more than once.
    std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph&, SceneObject&) override {
        auto behaviour = std::make_shared<KeyBehaviour>();
        behaviour->key = key;
        behaviour->valid = valid;
        return behaviour;
    }
};

class Target : public ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Test.Target"; }
};

struct KeyInfo {
    // -1 is no clip's key, so it marks a slot that was not filled.
    int key = -1;
    float weight = 0.0f;
};

class KeyMixer : public MixerOf<KeyBehaviour, KeyInfo, Target> {
public:
    // Points to the mixer built last. Rebuilding the graph can replace it, so read it again after
    // each evaluation and do not keep it.
    KeyMixer() { last = this; }
    static inline KeyMixer* last = nullptr;

    Target* target = nullptr;
    ClipPair<ClipInfo> pair;
    int visited = 0;
    void ProcessFrame(Playable& playable, const FrameData&, Object* playerData) override {
        // Restarted every frame, so the count covers the latest evaluation only.
        visited = 0;
        target = ResolveBound(playerData);
        // The first function turns a clip that is to be blended into a ClipInfo; the second sees
        // each active behaviour, including those that IsValid rejects.
        pair = GatherPair(
            playable,
            [](const auto& clip) {
                return ClipInfo{clip.behaviour->key, clip.weight};
            },
            [this](const KeyBehaviour&) { ++visited; });
    }
};

class KeyTrack : public TrackOf<KeyMixer> {
public:
    using TrackOf::TrackOf;
};

class TimelineMixing : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared so that a test cannot pass on a mixer left by the one before.
        KeyMixer::last = nullptr;
        timeline = std::make_shared<TimelineAsset>("Cutscene");
        SceneObject* object = SceneObject::Create("Director");
        object->SetActive(false);
        director = object->AddComponent<PlayableDirector>();
        object->SetActive(true);
        track = &timeline->CreateTrack<KeyTrack>("Keys");
    }
    void EvaluateAt(double time) {
        director->SetTime(time);
        director->Evaluate();
    }
    std::shared_ptr<TimelineAsset> timeline;
    PlayableDirector* director = nullptr;
    KeyTrack* track = nullptr;
};

TEST_F(TimelineMixing, PairsTheEarlierClipAsAAndTheLaterAsB) {
    track->CreateClip(std::make_shared<KeyShot>(1, true), 0.0, 2.0);
    track->CreateClip(std::make_shared<KeyShot>(2, true), 1.0, 2.0);
    // A paused director's mixers blend nothing.
    director->Play(timeline);
    struct Row {
        double time;
        std::size_t count;
        int keyA, keyB;
        float weightB;
    };
    // The clips cover 0 to 2 and 1 to 3. At 1.5 they overlap halfway, so B weighs 0.5. When only
    // one clip is active it goes into B with full weight, and A keeps its -1.
    const std::vector<Row> rows = {
        {0.5, 1u, -1, 1, 1.0f},
        {1.5, 2u, 1, 2, 0.5f},
        {2.5, 1u, -1, 2, 1.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.time);
        EvaluateAt(r.time);
        ASSERT_NE(KeyMixer::last, nullptr);
        const auto& pair = KeyMixer::last->pair;
        EXPECT_EQ(pair.count, r.count);
        EXPECT_EQ(pair.a.key, r.keyA);
        EXPECT_EQ(pair.b.key, r.keyB);
        EXPECT_FLOAT_EQ(pair.b.weight, r.weightB);
    }
}

TEST_F(TimelineMixing, InvalidClipsAreVisitedButNotBlended) {
    track->CreateClip(std::make_shared<KeyShot>(1, false), 0.0, 2.0);
    director->Play(timeline);
    EvaluateAt(1.0);
    ASSERT_NE(KeyMixer::last, nullptr);
    // The invalid clip fills no slot, yet visited shows that it was seen.
    EXPECT_EQ(KeyMixer::last->pair.count, 0u);
    EXPECT_EQ(KeyMixer::last->pair.b.key, -1);
    EXPECT_EQ(KeyMixer::last->visited, 1);
}

TEST_F(TimelineMixing, BoundComponentIsLookedUpOnceAndHeldByRef) {
    track->CreateClip(std::make_shared<KeyShot>(1, true), 0.0, 3.0);
    SceneObject* bound = SceneObject::Create("Bound");
    director->SetPlayableAsset(timeline);
    director->SetGenericBinding(track, bound);

    EvaluateAt(0.5);
    ASSERT_NE(KeyMixer::last, nullptr);
    EXPECT_EQ(KeyMixer::last->target, nullptr);
    // Added after the first frame: the mixer already looked and found none.
    bound->AddComponent<Target>();
    EvaluateAt(1.0);
    EXPECT_EQ(KeyMixer::last->target, nullptr);

    // A new graph brings a new mixer, whose own first lookup now finds the component.
    director->RebuildGraph();
    EvaluateAt(1.5);
    Target* target = bound->GetComponent<Target>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(KeyMixer::last->target, target);
    DestroyImmediate(target);
    EvaluateAt(2.0);
    // Although the lookup is not repeated, the mixer must notice that the component is gone and
    // return null, not a stale pointer.
    EXPECT_EQ(KeyMixer::last->target, nullptr);
}

} // namespace
