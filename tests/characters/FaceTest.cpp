/*
 * Runs a character's face and jaw through simulated frames and checks the result on the renderer,
 * a material or the jaw bone. The Face fixture wires expression keys, phoneme keys and an optional
 * mouth texture to one NPC. Tests then move the shape groups directly, set expressions on the
 * character, or start a spoken line whose phoneme text drives the mouth. Most weight changes are
 * applied in a late step, so a test sets something, runs frames and only then reads; the expected
 * numbers rest on a default frame of 0.02 seconds. The Jaw fixture plays a constant-level clip and
 * follows its loudness into a bone rotation.
 */
#include "tests/characters/Characters3DFixture.h"

#include "characters/AnimEngine.h"
#include "characters/AutoLipSync.h"
#include "characters/Expression.h"
#include "characters/LipSyncTexture.h"
#include "characters/NPC.h"
#include "characters/RiloLipSyncIntegration.h"
#include "characters/Shapeable.h"
#include "core/KickStarter.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "speech/Dialog.h"
#include "speech/LipSyncShape.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::MoveMethod;

// Blend shapes of the face mesh, by index.
enum Shape { Smile, Frown, Blink, MouthA, MouthE, MouthO };

// The blend shape's index comes first, then the key's ID within its group. The two differ for the
// mouth, where MouthA has index 3 but ID 1, so swapping them would move the wrong shape.
Kel::ShapeKey Key(int index, int id, const std::string& label) {
    Kel::ShapeKey key;
    key.index = index;
    key.ID = id;
    key.label = label;
    return key;
}

// A face: a skinned mesh with six blend shapes, an expression group (ID 3) and a mouth group (ID 5)
// whose keys are numbered by phoneme frame (1 A, 2 E, 3 O; 0 is the mouth at rest).
class Face : public Characters3DTest {
protected:
    // With `mouthTexture`, a lip-sync texture in the face's children shows a picture for each
    // phoneme frame ("rest", "A", "E", "O") on the renderer's second material.
    void StartFace(Kel::AnimationEngine engine = Kel::AnimationEngine::Legacy,
                   bool withMouthTexture = false) {
        // The engine and the flag are captured by value, while the components made here are stored
        // in the fixture's members, so those are usable only once the scene has been built.
        Start3D([this, engine, withMouthTexture] {
            auto* object = Ostra::SceneObject::Create("Head");
            auto mesh = std::make_shared<Ostra::Mesh>("Face");
            // The order must match the Shape enum, whose values are used as blend shape indices:
            // MouthO is 5 and has to find "O" here.
            mesh->blendShapeNames = {"Smile", "Frown", "Blink", "A", "E", "O"};
            renderer = object->AddComponent<Ostra::SkinnedMeshRenderer>();
            renderer->SetSharedMesh(mesh);
            // A weight left over from before the shapeable exists, so that a test can see it being
            // reset to 0 at the start.
            renderer->SetBlendShapeWeight(Smile, 40.0f);
            shapeable = object->AddComponent<Kel::Shapeable>();
            Kel::ShapeGroup expressions;
            expressions.ID = 3;
            expressions.label = "Expressions";
            // Blink is left out of both groups, so it can be changed by index without a group's
            // transition acting on it.
            expressions.shapeKeys = {Key(Smile, 0, "Smile"), Key(Frown, 1, "Frown")};
            Kel::ShapeGroup mouth;
            mouth.ID = 5;
            mouth.label = "Mouth";
            mouth.shapeKeys = {Key(MouthA, 1, "A"), Key(MouthE, 2, "E"), Key(MouthO, 3, "O")};
            shapeable->shapeGroups = {expressions, mouth};
            if (withMouthTexture) {
                auto* teeth = Ostra::SceneObject::Create("Teeth");
                teeth->transform().SetParent(&object->transform());
                mouthTexture = teeth->AddComponent<Kel::LipSyncTexture>();
                mouthTexture->skinnedMeshRenderer = renderer;
                renderer->SetSharedMaterials(
                    {std::make_shared<Ostra::Material>("Skin"), std::make_shared<Ostra::Material>("Mouth")});
                // Slot 1 is the "Mouth" material made just above; the skin in slot 0 keeps its own
                // texture.
                mouthTexture->materialIndex = 1;
                // The position in this list is the phoneme frame, so the order has to be that of
                // the phoneme list in SayWithPhonemes.
                for (const char* name : {"rest", "A", "E", "O"}) {
                    mouthTexture->textures.push_back(std::make_shared<Ostra::Texture2D>(4, 4));
                    mouthTexture->textures.back()->SetName(name);
                }
            }
            // The character comes after the texture because it looks for a lip-sync texture among
            // its children when it is created.
            character = object->AddComponent<Kel::NPC>();
            character->animationEngine = engine;
            character->mapExpressionsToShapeable = true;
            character->expressionGroupID = 3;
            character->lipSyncGroupID = 5;
            // Expression IDs and shape key IDs do not line up: expression 1 is Smile, while key 1
            // is Frown. Matching them by equal ID would show the wrong face.
            character->expressions = {Kel::Expression(1, "Smile"), Kel::Expression(2, "Frown")};
        });
    }
    float Weight(Shape shape) const { return renderer->GetBlendShapeWeight(shape); }

    // A line of the character's through the speech runtime, with its phoneme file at 24 frames a
    // second: A at once, O half a second in and the rest at one second; on screen for 1.5 seconds.
    std::shared_ptr<Kel::Speech> SayWithPhonemes(Kel::LipSyncOutput output, bool noAnimation = false,
                                                 Kel::LipSyncMode mode = Kel::LipSyncMode::ReadPamelaFile) {
        // These settings belong to the shared speech manager and not to the line, so they must be
        // in place before StartDialog, and they stay in force for later lines of the same scene.
        const auto speech = Kel::KickStarter::speechManager();
        speech->lipSyncMode = mode;
        speech->lipSyncOutput = output;
        // The position of an entry is the frame number it gives, so "A" in the file becomes frame
        // 1 and "O" frame 3, whatever the case. "X" is in no entry and brings the mouth back to
        // rest.
        speech->phonemes = {"rest", "a", "e", "o"};
        speech->scrollSubtitles = false;
        // The last phoneme is due at one second, so the line has to last longer than that for the
        // return to rest to be seen.
        speech->minimumDisplayTime = 1.5f;
        // Each entry's time is its frame number over the rate: 12 / 24 = 0.5 seconds and 24 / 24 =
        // 1 second.
        const auto file =
            std::make_shared<Ostra::TextAsset>("lipsync", "framespersecond:24\n[Speech]\n0:A,\n12:O,\n24:X,");
        // The caller keeps the returned line to watch isAlive or to hand it to KillDialog.
        return Kel::KickStarter::dialog()->StartDialog(character, "Ah oh", false, 5, noAnimation, false,
                                                       nullptr, file);
    }

    // These point at components owned by the scene. They are null until StartFace has run and must
    // not be used after the scene is gone.
    Ostra::SkinnedMeshRenderer* renderer = nullptr;
    Kel::Shapeable* shapeable = nullptr;
    // Stays null unless StartFace is asked for the mouth texture.
    Kel::LipSyncTexture* mouthTexture = nullptr;
    Kel::NPC* character = nullptr;
};

TEST_F(Face, AKeyMovesToItsIntensityAsTheOthersOfItsGroupGoToZero) {
    StartFace();
    EXPECT_EQ(Weight(Smile), 0.0f) << "every key starts at 0";
    shapeable->SetActiveKey(3, "Smile", 100.0f, 1.0f, MoveMethod::Linear, nullptr);
    // At 0.02 seconds a frame, 25 frames are half of the one-second change, hence 50; one frame is
    // worth 2 points, which the tolerance covers. The 30 frames after that run past the end, where
    // the target must be met exactly.
    RunFrames(25);
    EXPECT_NEAR(Weight(Smile), 50.0f, 2.5f);
    RunFrames(30);
    EXPECT_EQ(Weight(Smile), 100.0f);
    EXPECT_EQ(shapeable->GetGroup(3)->GetActiveKeyID(), 0);
    EXPECT_EQ(shapeable->GetGroup("Expressions")->GetActiveKeyValue(), 100.0f);

    // The label reaches the same group as ID 3 did. After 13 frames, 0.26 of the 0.5 seconds,
    // Smile has fallen about half way from 100 while Frown has climbed about half way to 80.
    shapeable->SetActiveKey("Expressions", "Frown", 80.0f, 0.5f, MoveMethod::Smooth, nullptr);
    RunFrames(13);
    EXPECT_NEAR(Weight(Smile), 50.0f, 6.0f) << "half way, eased";
    EXPECT_NEAR(Weight(Frown), 40.0f, 5.0f);
    RunFrames(15);
    EXPECT_EQ(Weight(Smile), 0.0f);
    EXPECT_EQ(Weight(Frown), 80.0f);
    EXPECT_EQ(Weight(MouthA), 0.0f) << "other groups are untouched";

    // Frown is both the last entry and the active key, so the group is left remembering a key that
    // its list no longer holds.
    shapeable->GetGroup(3)->shapeKeys.pop_back();
    EXPECT_EQ(shapeable->GetGroup(3)->GetActiveKeyID(), -1) << "the active key left the list";
    EXPECT_EQ(shapeable->GetGroup(3)->GetActiveKeyValue(), 0.0f);
}

TEST_F(Face, ChangeTimesOfNoneAndBelowZero) {
    StartFace();
    shapeable->SetActiveKey(5, 3, 100.0f, -1.0f, MoveMethod::Linear, nullptr);
    RunFrames(1);
    EXPECT_EQ(shapeable->GetGroup(5)->GetActiveKeyID(), -1) << "a negative change time does nothing";
    EXPECT_EQ(Weight(MouthO), 0.0f);
    // Zero is a valid change time, unlike a negative one, but the weight is still written by the
    // late step and not by the call itself.
    shapeable->SetActiveKey(5, 3, 100.0f, 0.0f, MoveMethod::Linear, nullptr);
    EXPECT_EQ(Weight(MouthO), 0.0f) << "not before the late step";
    RunFrames(1);
    EXPECT_EQ(Weight(MouthO), 100.0f);

    log.Clear();
    // Neither group 42 nor "Nose" exists. The mouth still stands at 100 from before, which would
    // show if one of these calls reached a real group by mistake.
    shapeable->DisableAllKeys(42, 0.0f, MoveMethod::Linear, nullptr);
    shapeable->DisableAllKeys("Nose", 0.0f, MoveMethod::Linear, nullptr);
    shapeable->SetActiveKey(42, 0, 100.0f, 0.0f, MoveMethod::Linear, nullptr);
    RunFrames(1);
    EXPECT_EQ(Weight(MouthO), 100.0f);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning) + log.Count(Ostra::LogType::Error), 0)
        << "a missing group is no error";
    shapeable->DisableAllKeys(5, 0.0f, MoveMethod::Linear, nullptr);
    RunFrames(1);
    EXPECT_EQ(Weight(MouthO), 0.0f);
}

TEST_F(Face, AFreeChangeIsClampedAndOneOfNoTimeIsOverAtOnce) {
    StartFace();
    // Change takes a blend shape index and not a key ID. The target is clamped before the weight
    // is interpolated: 150 becomes 100, so five of the ten frames give 50 and not 75.
    shapeable->Change(Blink, 150.0f, 0.2f);
    RunFrames(5);
    EXPECT_NEAR(Weight(Blink), 50.0f, 0.5f) << "half the time, half the way";
    RunFrames(6);
    EXPECT_EQ(Weight(Blink), 100.0f);
    // Clamped to 0 at the other end; ten frames are twice the 0.1 seconds the change needs.
    shapeable->Change(Blink, -5.0f, 0.1f);
    RunFrames(10);
    EXPECT_EQ(Weight(Blink), 0.0f);
    shapeable->Change(Blink, 60.0f, 0.0f);
    RunFrames(1);
    EXPECT_EQ(Weight(Blink), 60.0f) << "no time: the target at the next late step";
}

TEST_F(Face, ATimelineOverrideFreezesTransitionsUntilReleased) {
    StartFace();
    shapeable->SetActiveKey(3, 1, 100.0f, 0.4f, MoveMethod::Linear, nullptr);
    // Five frames are 0.1 of the 0.4 seconds, a quarter of the way. One frame is worth 5 points,
    // which sets the tolerance.
    RunFrames(5);
    const float halfway = Weight(Frown);
    EXPECT_NEAR(halfway, 25.0f, 5.1f);
    Kel::ShapeGroup& group = *shapeable->GetGroup(3);
    // The arguments are pairs of key ID and weight. The override writes to the renderer at once,
    // so the weights are read without running a frame.
    group.SetTimelineOverride(0, 30.0f, 1, 70.0f);
    EXPECT_EQ(Weight(Smile), 30.0f);
    EXPECT_EQ(Weight(Frown), 70.0f);
    RunFrames(30);
    EXPECT_EQ(Weight(Frown), 70.0f) << "frozen under the track";
    // With a single key given, the group's other keys go to 0, so Frown drops from 70.
    group.SetTimelineOverride(0, 90.0f);
    EXPECT_EQ(Weight(Smile), 90.0f);
    EXPECT_EQ(Weight(Frown), 0.0f);
    // The transition's clock runs on beneath the override. The 30 frames were 0.6 seconds and only
    // 0.3 were left, so releasing lands on the targets instead of resuming from a quarter.
    group.ReleaseTimelineOverride();
    RunFrames(1);
    EXPECT_EQ(Weight(Frown), 100.0f) << "the transition's time has passed: its targets at once";
    EXPECT_EQ(Weight(Smile), 0.0f);
}

TEST_F(Face, ExpressionsAreShownOnTheirGroup) {
    StartFace();
    character->SetExpression(character->expressions[0].ID);
    // Ten frames are just the 0.2 seconds of the transition. The check is repeated one frame later
    // to catch a weight that slips back when the finished transition is dropped.
    RunFrames(10);
    EXPECT_EQ(Weight(Smile), 100.0f);
    RunFrames(1);
    EXPECT_EQ(Weight(Smile), 100.0f) << "no dip once the eased transition is over";
    character->SetExpression(character->expressions[1].ID);
    RunFrames(5);
    EXPECT_NEAR(Weight(Smile), 50.0f, 5.0f) << "over 0.2 seconds, eased";
    RunFrames(6);
    EXPECT_EQ(Weight(Frown), 100.0f);
    character->ClearExpression();
    RunFrames(11);
    EXPECT_EQ(Weight(Frown), 0.0f);
    EXPECT_EQ(Weight(Smile), 0.0f);

    // Clearing the expression left both weights at 0, so a rise after this could only come from
    // the mapping.
    character->mapExpressionsToShapeable = false;
    character->SetExpression(character->expressions[0].ID);
    RunFrames(11);
    EXPECT_EQ(Weight(Smile), 0.0f) << "not mapped: the face is left alone";
}

TEST_F(Face, TheAnimatorEngineAlsoReportsTheExpressionByID) {
    StartFace(Kel::AnimationEngine::Animo);
    auto controller = std::make_shared<Ostra::AnimatorController>("Face");
    controller->AddParameter("Expression", Ostra::AnimatorControllerParameterType::Int);
    // The animator is added when the character is already running, hence the reset further down
    // before an expression is set.
    auto* animator = character->sceneObject().AddComponent<Ostra::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    character->ResetAnimator();
    character->moveSpeedParameter = "";
    character->talkParameter = "";
    character->expressionParameter = "Expression";
    character->useExpressions = true;
    character->SetExpression(character->expressions[1].ID);
    RunFrames(11);
    // The parameter gets the expression's ID, 2, and not its position in the list, which is 1. The
    // shape group is driven alongside it.
    EXPECT_EQ(animator->GetInteger("Expression"), 2);
    EXPECT_EQ(Weight(Frown), 100.0f);
}

// The order of the taken IDs does not matter. {2, 0, 1} has no gap and gives 3, while {1, 3, 0}
// has a gap and gives 2, not one more than the highest.
TEST_F(Face, NewGroupsKeysAndExpressionsTakeTheTrueFirstFreeID) {
    EXPECT_EQ(Kel::ShapeGroup(std::vector<int>{2, 0, 1}).ID, 3);
    EXPECT_EQ(Kel::ShapeKey(std::vector<int>{1, 3, 0}).ID, 2);
    const Kel::Expression made(std::vector<int>{1, 0});
    EXPECT_EQ(made.ID, 2);
    EXPECT_EQ(made.label, "New expression");
}

TEST_F(Face, WithoutARendererTheShapeableWarns) {
    // This test builds its own scene without StartFace, so the fixture's pointers stay null and
    // the local shapeable below hides the member of that name.
    Start3D([] { Ostra::SceneObject::Create("Statue")->AddComponent<Kel::Shapeable>(); });
    EXPECT_TRUE(log.Contains("No Skinned Mesh Renderer found on Shapeable SceneObject!"));
    auto* shapeable = Ostra::FindObjectOfType<Kel::Shapeable>();
    // The change lasts 0.1 seconds and ten frames are 0.2, so it starts, runs and ends with no
    // renderer to write to.
    shapeable->Change(0, 50.0f, 0.1f);
    RunFrames(10);
    EXPECT_EQ(shapeable->ShapeRenderer(), nullptr);
}

TEST_F(Face, ASpokenLineOpensTheMouthShapeOfEachPhonemeInTurn) {
    StartFace();
    const float start = Ostra::Time::time();
    const auto line = SayWithPhonemes(Kel::LipSyncOutput::PortraitAndSceneObject);
    // Weights of A, E and O by the time since the line began.
    std::vector<std::array<float, 4>> seen;
    // The limit of 200 frames, or 4 seconds, stops the loop if the line never ends.
    while (line->isAlive && seen.size() < 200) {
        RunFrames(1);
        seen.push_back({Ostra::Time::time() - start, Weight(MouthA), Weight(MouthE), Weight(MouthO)});
    }
    // Gives a copy of the first sample taken at or after the time, or the last one if the line
    // ended sooner. At least one sample is needed, as back() has no meaning on an empty vector. In
    // a row, 0 is the time and 1 to 3 are A, E and O.
    auto at = [&seen](float time) {
        for (const auto& row : seen)
            if (row[0] >= time) return row;
        return seen.back();
    };
    EXPECT_EQ(at(0.04f)[1], 100.0f) << "A at once";
    // O is due at 0.5 seconds but starts opening before that, while A closes. Both are checked at
    // the same moment to show that one shape gives way to the other.
    EXPECT_GT(at(0.5f)[3], 90.0f) << "the mouth reaches O as O comes due";
    EXPECT_LT(at(0.5f)[1], 10.0f);
    EXPECT_LT(at(0.75f)[3], 60.0f) << "then closes towards the rest";
    EXPECT_NEAR(at(1.3f)[3], 0.0f, 1e-3f) << "and rests";
    // E has a key in the same group, so a phoneme mapped to the neighbouring ID would show up
    // here.
    for (const auto& row : seen)
        EXPECT_EQ(row[2], 0.0f) << "no E in the line, at " << row[0];
    EXPECT_GT(seen.back()[0], 1.4f) << "the line lasts its display time";
}

TEST_F(Face, StoppingALineLetsGoOfTheMouth) {
    StartFace();
    const auto line = SayWithPhonemes(Kel::LipSyncOutput::PortraitAndSceneObject);
    // 24 frames are 0.48 seconds, just before O is due at 0.5, so the mouth is almost fully open
    // when the line is cut.
    RunFrames(24);
    ASSERT_GT(Weight(MouthO), 80.0f);
    Kel::KickStarter::dialog()->KillDialog(line.get());
    // KillDialog clears the character's lip-sync state by itself, before another frame runs; only
    // the weights need time to fall.
    EXPECT_FALSE(character->isLipSyncing);
    EXPECT_TRUE(character->lipSyncShapes.empty());
    // Two frames are 0.04 of the 0.1 seconds, so the mouth is still closing; four more make 0.12,
    // and it must be shut.
    RunFrames(2);
    EXPECT_GT(Weight(MouthO), 0.0f) << "over a tenth of a second";
    EXPECT_LT(Weight(MouthO), 80.0f);
    RunFrames(4);
    EXPECT_EQ(Weight(MouthO), 0.0f);
}

TEST_F(Face, ASpokenLineShowsTheTextureOfEachPhonemeInTurn) {
    StartFace(Kel::AnimationEngine::Legacy, true);
    ASSERT_EQ(character->lipSyncTexture.Get(), mouthTexture) << "found in the children at creation";
    // Reads the slot that materialIndex points at. Until a first picture is shown, the material
    // has no texture there and the result is "none".
    auto shown = [this] {
        const auto texture = renderer->materials()[1]->GetTexture("_MainTex");
        return texture ? texture->name() : std::string("none");
    };
    // Records a picture only when it changes, beginning with the one on show when play is entered.
    // The line is passed as an argument, so it has already been started by then.
    auto play = [&](const std::shared_ptr<Kel::Speech>& line, int frames) {
        std::vector<std::string> pictures{shown()};
        for (int frame = 0; frame < frames && line->isAlive; ++frame) {
            RunFrames(1);
            if (shown() != pictures.back()) pictures.push_back(shown());
        }
        return pictures;
    };
    EXPECT_EQ(play(SayWithPhonemes(Kel::LipSyncOutput::SceneObjectTexture), 200),
              (std::vector<std::string>{"none", "rest", "A", "O", "rest"}));

    const auto stopped = SayWithPhonemes(Kel::LipSyncOutput::SceneObjectTexture);
    // Thirty frames are 0.6 seconds, past O at 0.5 but short of the rest at 1. The list begins
    // with "rest" because the previous line left that picture on the material.
    EXPECT_EQ(play(stopped, 30), (std::vector<std::string>{"rest", "A", "O"}));
    Kel::KickStarter::dialog()->KillDialog(stopped.get());
    EXPECT_EQ(shown(), "rest") << "stopping shows the rest frame";

    // The phoneme file is passed as before; only the noAnimation flag keeps the character from
    // lip-syncing.
    const auto silent = SayWithPhonemes(Kel::LipSyncOutput::SceneObjectTexture, true);
    EXPECT_FALSE(character->isLipSyncing);
    EXPECT_EQ(play(silent, 200), (std::vector<std::string>{"rest"})) << "a line with no animation";
}

// Clips of the face layer end with the line, unless lip sync moves the face.
TEST_F(Face, EndingALineEndsTheFaceClipsWhileNotLipSyncing) {
    for (const Kel::LipSyncMode mode : {Kel::LipSyncMode::Off, Kel::LipSyncMode::ReadPamelaFile}) {
        SCOPED_TRACE(static_cast<int>(mode));
        StartFace();
        auto* animation = character->sceneObject().AddComponent<Ostra::Animation>();
        animation->AddClip(Clip("Grin", 2.0f), "Grin");
        Ostra::AnimationState* grin = animation->GetState("Grin");
        // The clip has to be on the face layer, since the end of a line acts on the clips of that
        // layer.
        grin->layer = 7;
        animation->Play("Grin");
        // The output is the same in both passes, so only the mode can account for the different
        // outcome.
        const auto line = SayWithPhonemes(Kel::LipSyncOutput::Portrait, false, mode);
        RunFrames(5);
        Kel::KickStarter::dialog()->KillDialog(line.get());
        if (mode == Kel::LipSyncMode::Off) {
            EXPECT_EQ(grin->weight, 0.0f);
            // Five frames are 0.1 seconds of a two-second clip, or 0.05 in normalized time. A
            // value of 1 can therefore only come from the clip being ended, not from its playing.
            EXPECT_EQ(grin->normalizedTime(), 1.0f);
        } else {
            EXPECT_EQ(grin->weight, 1.0f) << "lip-syncing: left to play";
            EXPECT_LT(grin->normalizedTime(), 0.5f);
        }
        // Each mode needs a fresh scene. The test framework calls SetUp once before the body and
        // TearDown once after it, so this pair keeps the calls balanced across the loop.
        TearDown();
        SetUp();
    }
}

TEST_F(Face, ALateLipSyncTextureOnlyRemembersDirectFramesAndWarnsOfAMissingMaterial) {
    StartFace();
    auto* texture = renderer->sceneObject().AddComponent<Kel::LipSyncTexture>();
    texture->skinnedMeshRenderer = renderer;
    renderer->SetSharedMaterials({std::make_shared<Ostra::Material>("Skin")});
    // Two pictures make frames 0 and 1 the only ones that can be shown. The material index is left
    // at its default, and the checks below expect that to be slot 0.
    texture->textures = {std::make_shared<Ostra::Texture2D>(2, 2), std::make_shared<Ostra::Texture2D>(2, 2)};
    texture->affectInLateStep = true;
    texture->SetFrame(1);
    EXPECT_EQ(renderer->materials()[0]->GetTexture("_MainTex"), nullptr) << "only remembered";
    RunFrames(1);
    EXPECT_EQ(renderer->materials()[0]->GetTexture("_MainTex"), texture->textures[1])
        << "shown in the late step";

    // The renderer has one material, so slot 4 does not exist. The remembered frame 1 is applied
    // again on each frame, and three frames therefore give three warnings.
    texture->materialIndex = 4;
    log.Clear();
    RunFrames(3);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 3) << "on every applied frame";
    EXPECT_TRUE(log.Contains("has no material at index 4"));
    // Frame 9 is turned away before the missing material matters, so the count of warnings stays
    // at 3.
    texture->SetFrame(9);
    RunFrames(1);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 3) << "a frame beyond the textures is not applied";
}

TEST_F(Face, AFrameWithoutAPlaybackRateIsDueAtOnce) {
    StartFace();
    // The last argument is the rate. Dividing the position 10 by a rate of 0 would give a time
    // that never comes, so the shape takes the present time instead.
    const Kel::LipSyncShape shape(2, 10.0f, 1.0f, 0.0f);
    EXPECT_EQ(shape.timeIndex, Ostra::Time::time());
    EXPECT_TRUE(log.Contains("has no playback rate"));
}

// A jaw opened by the loudness of the character's speech audio.
class Jaw : public Characters3DTest {
protected:
    void SetUp() override {
        Characters3DTest::SetUp();
        Start3D([this] {
            auto* object = Ostra::SceneObject::Create("Talker");
            auto* jawObject = Ostra::SceneObject::Create("Jaw");
            jawObject->transform().SetParent(&object->transform());
            jaw = &jawObject->transform();
            // The rest rotation has to be in place before the lip sync starts, because openings
            // are taken from it.
            jaw->SetLocalRotation(base);
            source = object->AddComponent<Ostra::AudioSource>();
            source->playOnAwake = false;
            character = object->AddComponent<Kel::NPC>();
            lipSync = object->AddComponent<Kel::AutoLipSync>();
            lipSync->jawBone = jaw;
            lipSync->isAdditive = false;
        });
        // One second of a constant signal has the same level wherever it is sampled. The longest
        // run after a Play is 41 frames, or 0.82 seconds, so the clip does not run out.
        auto clip = Ostra::AudioClip::Create("Line", 44100, 1, 44100, false);
        clip->SetData(std::vector<float>(44100, 0.1f), 0);
        source->SetClip(clip);
    }

    // The jaw's rest: turned 30 degrees about z.
    const Ostra::Quaternion base = Ostra::Quaternion::Euler({0.0f, 0.0f, 30.0f});
    Ostra::Transform* jaw = nullptr;
    Ostra::AudioSource* source = nullptr;
    Kel::NPC* character = nullptr;
    Kel::AutoLipSync* lipSync = nullptr;
};

TEST_F(Jaw, OpensWithTheLoudnessAndIsLeftAloneWhenQuiet) {
    // The jaw's W less the opening, as a rotation.
    auto opened = [this](float output) {
        // Lowering w alone leaves a quaternion that is not of unit length, hence the normalizing.
        // A smaller w means a wider turn about the same axis: an opening of 0.06 takes the 30
        // degrees to about 31.9.
        return Ostra::Quaternion(base.x, base.y, base.z, base.w - output).normalized();
    };
    source->Play();
    // In one frame the output covers 10 x 0.02 = 0.2 of the way to its target, so it is expected
    // at 0.012.
    RunFrames(1);
    // Level 0.1 asks for an opening of clamp01(0.2) x 0.3 = 0.06, reached at a rate of 10 a second.
    EXPECT_NEAR(lipSync->Output(), 0.06f * 0.2f, 1e-4f);
    EXPECT_EQ(jaw->localRotation(), opened(lipSync->Output()));
    RunFrames(40);
    EXPECT_NEAR(lipSync->Output(), 0.06f, 1e-3f) << "the level holds within its dead band";
    EXPECT_EQ(jaw->localRotation(), opened(lipSync->Output())) << "from the rest rotation, not added up";

    source->Stop();
    // Taken before the frame, to show that the bone keeps its last opening even though the output
    // has already gone to 0.
    const Ostra::Quaternion open = jaw->localRotation();
    RunFrames(1);
    EXPECT_EQ(lipSync->Output(), 0.0f) << "drops at once";
    EXPECT_EQ(jaw->localRotation(), open) << "not talking: the jaw is left alone";

    const auto line = std::make_shared<Kel::Speech>(character, "Ahem");
    // The active speech alone makes the character count as talking; no dialog or audio is running.
    // With an output of 0, the rotation written is the plain rest.
    character->activeSpeech = line;
    RunFrames(1);
    EXPECT_EQ(jaw->localRotation(), base) << "talking: back to its rest each frame";

    // The rest turns about z, so its x is 0 and the sign of x after a frame comes from the opening
    // alone. Subtracting a negative opening makes it positive.
    lipSync->rotationFactor = -10.0f;
    lipSync->coordinateToAffect = Kel::Coord::X;
    source->Play();
    RunFrames(1);
    EXPECT_GT(jaw->localRotation().x, 0.0f) << "a negative factor turns the other way";
}

TEST_F(Face, TheOutsideLipSyncProductIsAbsentAndSaysSoWhenAskedForASpeaker) {
    StartFace();
    EXPECT_FALSE(Kel::RiloLipSyncIntegration::IsDefinePresent());
    EXPECT_EQ(Kel::RiloLipSyncIntegration::GetObjectToPing("Head"), nullptr);
    // Without a speaker the call returns quietly, so the absence of errors has to be checked
    // before the next call, which does log one.
    EXPECT_EQ(Kel::RiloLipSyncIntegration::Play(nullptr, 3, 0), nullptr);
    EXPECT_EQ(log.Count(Ostra::LogType::Error), 0);
    EXPECT_EQ(Kel::RiloLipSyncIntegration::Play(character, 3, 0), nullptr);
    EXPECT_TRUE(log.Contains(
        Ostra::LogType::Error,
        "The 'RiloLipSyncIsPresent' preprocessor define must be declared in the Player Settings."));
    Kel::RiloLipSyncIntegration::Stop(character);
}

} // namespace
} // namespace KelTest
