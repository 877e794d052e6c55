/*
 * Drives characters and faces through timeline tracks and checks what each clip writes to its
 * target, how overlapping clips mix and what is released at the end. The head turn and shape tests
 * use a director in manual mode and jump to chosen times, so their weights are exact. The 2D
 * animation tests let the director run with the game's frames, because there the result depends on
 * how far the character moved since the last frame. A test engine records the animations asked
 * for. Clips and bindings are in place before the timeline is played.
 */
#include "tests/characters/Characters3DFixture.h"

#include "characters/AnimEngine.h"
#include "characters/CharacterAnimation2DTrack.h"
#include "characters/HeadTurnTrack.h"
#include "characters/NPC.h"
#include "characters/Shapeable.h"
#include "characters/ShapeableTrack.h"
#include "platform/Mesh.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Timeline.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "speech/Speech.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector3;

// A sprite engine that writes down what it is told to play.
class RecordingEngine : public Kel::AnimEngine {
public:
    std::string_view TypeName() const override { return "RecordingEngine"; }
    void Declare(Kel::Char* character) override {
        // The base call comes first because a plain AnimEngine is not sprite-based; the flag is
        // set on top of what the base has declared. Without it the 2D animation track would turn
        // this engine down with a warning.
        Kel::AnimEngine::Declare(character);
        isSpriteBased = true;
    }
    void PlayIdle() override { played.push_back("idle"); }
    void PlayWalk() override { played.push_back("walk"); }
    void PlayRun() override { played.push_back("run"); }
    void PlayTalk() override { played.push_back("talk"); }

    // Shared by all instances, because the engine is made from its class name and the tests never
    // hold the object. The plays therefore outlive a scene and have to be cleared before each use.
    static std::vector<std::string> played;
};
std::vector<std::string> RecordingEngine::played;
// Ties the class to the name that SetAnimEngine is given for a custom engine, the same string that
// TypeName returns.
OSTRA_REGISTER_TYPE(Kel::AnimEngine, RecordingEngine, "RecordingEngine")

// A director that plays its timeline only when told the time.
class TimelineTracks : public Characters3DTest {
protected:
    void MakeDirector(Ostra::DirectorUpdateMode mode = Ostra::DirectorUpdateMode::Manual) {
        director = Ostra::SceneObject::Create("Director")->AddComponent<Ostra::PlayableDirector>();
        director->playOnAwake = false;
        director->timeUpdateMode = mode;
        timeline = std::make_shared<Ostra::TimelineAsset>("Cutscene");
    }

    // Starts the timeline on first use, or again after a stop, and otherwise leaves the running
    // graph alone. Setting the time does not apply the clips by itself in manual mode; Evaluate
    // does.
    void At(double time) {
        if (director->state() != Ostra::PlayState::Playing) director->Play(timeline);
        director->SetTime(time);
        director->Evaluate();
    }

    Ostra::PlayableDirector* director = nullptr;
    std::shared_ptr<Ostra::TimelineAsset> timeline;
};

TEST_F(TimelineTracks, HeadTurnClipsBlendTheirTargetsOffsetsAndWeights) {
    Start3D();
    MakeDirector();
    auto* butler = Ostra::SceneObject::Create("Butler")->AddComponent<Kel::NPC>();
    Ostra::SceneObject* bell = Ostra::SceneObject::Create("Bell");
    Ostra::SceneObject* door = Ostra::SceneObject::Create("Door");
    // A clip names its target by a key, and the director maps that key to an object in the scene.
    // The strings must match the exposed names given to the shots below.
    director->SetReferenceValue("bell", &bell->transform());
    director->SetReferenceValue("door", &door->transform());
    auto& track = timeline->CreateTrack<Kel::HeadTurnTrack>("Head");
    director->SetGenericBinding(&track, &butler->sceneObject());
    auto toBell = std::make_shared<Kel::HeadTurnShot>("Bell");
    toBell->headTurnTarget.exposedName = "bell";
    toBell->localSpaceOffset = {0.0f, 1.0f, 0.0f};
    auto toDoor = std::make_shared<Kel::HeadTurnShot>("Door");
    toDoor->headTurnTarget.exposedName = "door";
    toDoor->localSpaceOffset = {1.0f, 0.0f, 0.0f};
    // The clips run from 0 to 4 and from 3 to 7, so they overlap for one second. In it the later
    // clip's weight rises from 0 to 1 and the earlier one's falls to match.
    track.CreateClip(toBell, 0.0, 4.0);
    track.CreateClip(toDoor, 3.0, 4.0);

    struct Case {
        double time;
        bool on;
        Ostra::Transform* target;
        Vector3 offset;
        float weight;
    };
    // At 3.75 the door's clip weighs 0.75 and the bell's 0.25, so the offset is 0.75 * (1, 0, 0) +
    // 0.25 * (0, 1, 0) = (0.75, 0.25, 0). Targets cannot be mixed: the door is already the target
    // halfway through the overlap, and the weight written is that of its clip.
    const std::vector<Case> cases = {
        {1.0, true, &bell->transform(), {0.0f, 1.0f, 0.0f}, 1.0f},
        {3.5, true, &door->transform(), {0.5f, 0.5f, 0.0f}, 0.5f},
        {3.75, true, &door->transform(), {0.75f, 0.25f, 0.0f}, 0.75f},
        {5.0, true, &door->transform(), {1.0f, 0.0f, 0.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        At(c.time);
        EXPECT_EQ(butler->timelineHeadTurnOverride, c.on) << c.time;
        EXPECT_EQ(butler->timelineHeadTurnTarget.Get(), c.target) << c.time;
        EXPECT_LT((butler->timelineHeadTurnTargetOffset - c.offset).magnitude(), 1e-5f) << c.time;
        EXPECT_NEAR(butler->timelineHeadTurnWeight, c.weight, 1e-5f) << c.time;
    }
    director->Stop();
    EXPECT_FALSE(butler->timelineHeadTurnOverride) << "released when the graph stops";
}

// `index` is the place of the blend shape in the mesh, while `id` is what a clip uses to pick the
// key within its group. The two need not agree.
Kel::ShapeKey Key(int index, int id) {
    Kel::ShapeKey key;
    key.index = index;
    key.ID = id;
    return key;
}

class ShapeTracks : public TimelineTracks {
protected:
    // A face with an expression group (ID 3: smile, frown) and a mouth group (ID 5: A, E).
    void StartFace() {
        Start3D([this] {
            auto* head = Ostra::SceneObject::Create("Head");
            auto mesh = std::make_shared<Ostra::Mesh>("Face");
            mesh->blendShapeNames = {"Smile", "Frown", "A", "E"};
            renderer = head->AddComponent<Ostra::SkinnedMeshRenderer>();
            renderer->SetSharedMesh(mesh);
            shapeable = head->AddComponent<Kel::Shapeable>();
            Kel::ShapeGroup expressions;
            expressions.ID = 3;
            expressions.shapeKeys = {Key(0, 0), Key(1, 1)};
            Kel::ShapeGroup mouth;
            mouth.ID = 5;
            // Here they differ on purpose of the lookup: key 2 of this group moves blend shape 3,
            // so a mix-up of the two would move "A" instead of "E".
            mouth.shapeKeys = {Key(2, 1), Key(3, 2)};
            shapeable->shapeGroups = {expressions, mouth};
        });
        MakeDirector();
        track = &timeline->CreateTrack<Kel::ShapeableTrack>("Face");
        // This track is bound to the component itself, where the head turn track above is bound to
        // the character's scene object.
        director->SetGenericBinding(track, shapeable);
    }

    void AddShot(int group, int key, int intensity, double start, double duration) {
        auto shot = std::make_shared<Kel::ShapeableShot>("Shape");
        shot->groupID = group;
        shot->keyID = key;
        shot->intensity = intensity;
        track->CreateClip(shot, start, duration);
    }

    float Weight(int shape) const { return renderer->GetBlendShapeWeight(shape); }

    Ostra::SkinnedMeshRenderer* renderer = nullptr;
    Kel::Shapeable* shapeable = nullptr;
    Kel::ShapeableTrack* track = nullptr;
};

TEST_F(ShapeTracks, ShapeClipsOfOneGroupBlendByWeightInWholeNumbers) {
    StartFace();
    AddShot(3, 0, 100, 0.0, 4.0);
    // The odd intensity brings out the rounding. At 3.5 the frown gets 99 * 0.5 = 49.5 and is cut
    // down to 49, where rounding to nearest would give 50. At 3.75 it gets 74.25 and becomes 74,
    // next to 25 for the smile.
    AddShot(3, 1, 99, 3.0, 4.0);
    struct Case {
        double time;
        float smile;
        float frown;
    };
    for (const Case c : std::vector<Case>{
             {1.0, 100.0f, 0.0f}, {3.5, 50.0f, 49.0f}, {3.75, 25.0f, 74.0f}, {5.0, 0.0f, 99.0f}}) {
        At(c.time);
        EXPECT_EQ(Weight(0), c.smile) << c.time;
        EXPECT_EQ(Weight(1), c.frown) << c.time;
    }
    EXPECT_TRUE(shapeable->GetGroup(3)->isTimelineOverride);
    director->Stop();
    EXPECT_FALSE(shapeable->GetGroup(3)->isTimelineOverride) << "released when the graph stops";
}

TEST_F(ShapeTracks, ClipsOfDifferentGroupsDoNotBlend) {
    StartFace();
    AddShot(3, 0, 100, 0.0, 4.0);
    AddShot(5, 2, 100, 3.0, 4.0);
    // The first group has to reach 100 before the overlap, so that the last check can tell a value
    // left alone from one never set.
    At(1.0);
    EXPECT_EQ(Weight(0), 100.0f);
    At(3.5);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Mismatching shape group IDs - cannot blend between them in Timeline"));
    // The later clip still applies at its own blend weight: 100 * 0.5 = 50 at the middle of the
    // overlap. It asks for key 2 of group 5, which is blend shape 3.
    EXPECT_EQ(Weight(3), 50.0f) << "only the later clip applies";
    EXPECT_EQ(Weight(2), 0.0f);
    EXPECT_EQ(Weight(0), 100.0f) << "the earlier group is left as it was";
}

class Animation2DTracks : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        // The record is static and would otherwise carry over the plays of the test before.
        RecordingEngine::played.clear();
    }

    // A sprite walker at (1, 1), animated by one 2D clip from 0 to 1 second.
    void StartWalker(Kel::PathSpeed speed = Kel::PathSpeed::Walk, bool forceDirection = false) {
        Start2D([this] {
            walker = Ostra::SceneObject::Create("Walker")->AddComponent<Kel::NPC>();
            walker->transform().SetPosition({1.0f, 1.0f, 0.0f});
            // The track requires this to be off for the character it drives, as the warning test
            // below shows by turning it on.
            walker->turn2DCharactersIn3DSpace = false;
            walker->SetAnimEngine(Kel::AnimationEngine::Custom, "RecordingEngine");
        });
        director = Ostra::SceneObject::Create("Director")->AddComponent<Ostra::PlayableDirector>();
        director->playOnAwake = false;
        auto timeline = std::make_shared<Ostra::TimelineAsset>("Walk");
        auto& track = timeline->CreateTrack<Kel::CharacterAnimation2DTrack>("Walker");
        shot = std::make_shared<Kel::CharacterAnimation2DShot>("Walking");
        shot->moveSpeed = speed;
        shot->forceDirection = forceDirection;
        // The direction takes effect only with forceDirection; otherwise the character faces the
        // way it moves. Turning at once lets a test read the facing without waiting for a turn to
        // finish.
        shot->charDirection = Kel::CharDirection::Up;
        shot->turnInstantly = true;
        track.CreateClip(shot, 0.0, 1.0);
        director->SetGenericBinding(&track, walker);
        director->Play(timeline);
    }

    // The plays of one frame.
    std::vector<std::string> Frame() {
        // Cleared first, so the result holds the plays of this one frame. Callers that read back()
        // count on there being at least one.
        RecordingEngine::played.clear();
        RunFrames(1);
        return RecordingEngine::played;
    }

    // Moves the transform directly, with no path or motor, so the shot can know of the movement
    // only from the change in position.
    void Step(Vector3 by) { walker->transform().SetPosition(walker->transform().position() + by); }

    Kel::NPC* walker = nullptr;
    Ostra::PlayableDirector* director = nullptr;
    std::shared_ptr<Kel::CharacterAnimation2DShot> shot;
};

TEST_F(Animation2DTracks, AMovingCharacterWalksOrRunsAndFacesTheWayItMoves) {
    struct Case {
        Kel::PathSpeed speed;
        std::string play;
    };
    for (const Case& c : std::vector<Case>{{Kel::PathSpeed::Walk, "walk"}, {Kel::PathSpeed::Run, "run"}}) {
        StartWalker(c.speed);
        // A first frame with the clip running gives the shot a position to compare the next one
        // with.
        Frame();
        Step({-0.1f, 0.0f, 0.0f});
        EXPECT_EQ(Frame().back(), c.play);
        EXPECT_EQ(walker->activeCharacterAnimation2DShot.Get(), shot.get());
        EXPECT_LT(walker->GetLookDirection().x, 0.0f) << "facing left, the way it went";
        // The second step is compared with the whole list, not just its last entry: one play in
        // the frame means that the character's own idle is not played beside the shot's walk or
        // run.
        Step({-0.1f, 0.0f, 0.0f});
        EXPECT_EQ(Frame(), std::vector<std::string>{c.play})
            << "the shot plays the character's animation alone";
        // No step is taken before this frame. Standing still drops the shot from the character
        // although the clip is still running.
        EXPECT_EQ(Frame().back(), "idle") << "it stood still";
        EXPECT_EQ(walker->activeCharacterAnimation2DShot.Get(), nullptr);
    }
}

TEST_F(Animation2DTracks, AStillCharacterIdlesOrTalksAndTheClipsEndReleasesIt) {
    StartWalker(Kel::PathSpeed::Walk, true);
    Frame();
    EXPECT_EQ(Frame().back(), "idle");
    // Adding y and z accepts up along either axis, so the check does not depend on which one the
    // look direction uses for it.
    EXPECT_GT(walker->GetLookDirection().y + walker->GetLookDirection().z, 0.0f) << "forced to face up";
    // Put on the character by hand, without the dialog, so the talking comes from the active
    // speech alone while the clip runs.
    const auto line = std::make_shared<Kel::Speech>(walker, "Ahem");
    walker->activeSpeech = line;
    EXPECT_EQ(Frame().back(), "talk");
    // A step to the right would turn the character that way if the direction were not forced.
    Step({0.2f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(walker->activeCharacterAnimation2DShot.Get(), shot.get());
    EXPECT_GT(walker->GetLookDirection().y + walker->GetLookDirection().z, 0.0f) << "still facing up";
    // 60 frames of 0.02 s are 1.2 s, longer than the whole clip of 1 s, so its end is passed
    // however many frames ran before.
    RunFrames(60);
    EXPECT_EQ(walker->activeCharacterAnimation2DShot.Get(), nullptr) << "the clip has ended";
}

TEST_F(Animation2DTracks, CharactersTheTrackCannotDriveAreWarnedOf) {
    StartWalker();
    walker->turn2DCharactersIn3DSpace = true;
    RunFrames(2);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "For the 2D character animation track to work, Walker's "
                             "'Turn root object in 3D?' must be unchecked."));
    // The plain AnimEngine is not sprite-based. The 3D turning is still on as well, so this
    // warning has to appear even when both conditions fail.
    walker->SetAnimEngine(Kel::AnimationEngine::Custom, "AnimEngine");
    RunFrames(1);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "The 2D character animation track requires that Walker's animation is sprite-based."));
}

} // namespace
} // namespace KelTest
