/*
 * Checks how a character's facing becomes the direction suffix of a sprite state, and how
 * animation engines and alpha fades behave on such characters. One chain runs from a world
 * rotation to a sprite angle, from the angle to a suffix such as L or UR, and from there to an
 * animator state or a mirrored sprite child. Some tests call the angle and suffix code directly
 * with tables of cases; others build a character in a 2D scene and run frames so that it updates
 * itself. These run a frame after each new rotation before they look at the sprite.
 */
#include "tests/characters/CharactersFixture.h"

#include "characters/AnimEngine.h"
#include "characters/NPC.h"
#include "characters/SpriteDirectionData.h"
#include "characters/SpriteFader.h"
#include "platform/Animator.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::SpriteDirectionData;
using Ostra::Vector3;

class Sprites : public CharactersTest {
protected:
    // A character drawn by a sprite child whose animator has the walk states of eight directions.
    Kel::NPC* StartSpriteCharacter(bool diagonals,
                                   Kel::Kel_2DFrameFlipping flipping = Kel::Kel_2DFrameFlipping::None) {
        // The callback given to Start2D has to run before Start2D returns, because `made` is
        // filled in there and handed back straight after.
        Kel::NPC* made = nullptr;
        Start2D([&made, diagonals, flipping] {
            auto* root = Ostra::SceneObject::Create("Detective");
            auto* child = Ostra::SceneObject::Create("Sprite");
            child->transform().SetParent(&root->transform());
            child->AddComponent<Ostra::SpriteRenderer>();
            auto controller = std::make_shared<Ostra::AnimatorController>("Detective");
            // A state name is a base name and a direction suffix joined by an underscore, so a
            // walk direction can be entered only if its state is added here. Idle exists for D
            // alone.
            for (const char* state : {"idle_D", "walk_D", "walk_L", "walk_R", "walk_U", "walk_DL", "walk_UL",
                                      "walk_UR", "walk_DR"})
                controller->AddState(0, state);
            child->AddComponent<Ostra::Animator>()->SetRuntimeAnimatorController(controller);
            made = root->AddComponent<Kel::NPC>();
            made->spriteChild = &child->transform();
            made->doDiagonals = diagonals;
            made->frameFlipping = flipping;
        });
        return made;
    }
};

// Angles run from D at 0 through L at 90 and U at 180 to R at 270. With four directions a sector
// reaches 45 degrees to either side of its centre, with eight it reaches 22.5. So 340 is past
// 337.5 and wraps to D, 200 is still short of 202.5 and stays U, and 250 is past 247.5 and is R.
TEST_F(Sprites, DirectionSuffixesByAngle) {
    struct Case {
        std::string name;
        SpriteDirectionData data;
        float angle;
        std::string expected;
    };
    // With right as the one direction left on, the angle no longer matters: 10 degrees would be D
    // among four directions, but gives R here.
    SpriteDirectionData rightOnly(true, false);
    rightOnly.SetDirections(false, false, true, false, false, false, false, false);
    const std::vector<Case> cases = {
        {"four: 44", SpriteDirectionData(true, false), 44, "D"},
        {"four: 46", SpriteDirectionData(true, false), 46, "L"},
        {"four: past the last sector", SpriteDirectionData(true, false), 316, "D"},
        {"four: below 0", SpriteDirectionData(true, false), -10, "D"},
        {"four: away", SpriteDirectionData(true, false), 180, "U"},
        {"eight: 340", SpriteDirectionData(true, true), 340, "D"},
        {"eight: 200", SpriteDirectionData(true, true), 200, "U"},
        {"eight: 250", SpriteDirectionData(true, true), 250, "R"},
        {"eight: 135", SpriteDirectionData(true, true), 135, "UL"},
        {"custom right alone", rightOnly, 10, "R"},
        {"none", SpriteDirectionData(false, false), 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.data.GetDirectionalSuffix(c.angle), c.expected) << c.name;
}

TEST_F(Sprites, DirectionsAreSavedAsEightFlags) {
    SpriteDirectionData data(true, false);
    EXPECT_EQ(data.SaveData(), "11110000");
    data.LoadData("11111111");
    EXPECT_EQ(data.directions, SpriteDirectionData::Directions::Eight);
    // The load before this one must leave Eight in place. Its survival is what shows that a string
    // of the wrong length is rejected whole rather than read as far as it goes.
    data.LoadData("1111000");
    EXPECT_EQ(data.directions, SpriteDirectionData::Directions::Eight) << "seven characters change nothing";
    data.LoadData("00000000");
    EXPECT_EQ(data.directions, SpriteDirectionData::Directions::None);
    EXPECT_FALSE(data.HasDirections());
}

TEST_F(Sprites, TheFacingPicksTheWalkStateOfItsDirection) {
    struct Case {
        Vector3 look;
        std::string state;
    };
    // Looking along -z is D and along +z is U, while x gives left and right. The diagonal looks
    // are not unit vectors, which is fine because LookRotation uses the direction alone.
    const std::vector<Case> cases = {{{0, 0, -1}, "walk_D"},  {{-1, 0, 0}, "walk_L"},
                                     {{1, 0, 0}, "walk_R"},   {{0, 0, 1}, "walk_U"},
                                     {{-1, 0, 1}, "walk_UL"}, {{1, 0, -1}, "walk_DR"}};
    for (const Case& c : cases) {
        Kel::NPC* detective = StartSpriteCharacter(true);
        detective->SetRotation(Ostra::Quaternion::LookRotation(c.look));
        detective->charState = Kel::CharState::Move;
        RunFrames(1);
        EXPECT_TRUE(detective->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName(c.state))
            << c.state << " at angle " << detective->GetSpriteAngle();
        // Each case gets a scene of its own. Setting up again after the last case leaves a live
        // fixture for the TearDown that the test framework runs at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(Sprites, LeftMirrorsRightFlipsTheChildAndALockedDirectionIsSavedWhole) {
    Kel::NPC* detective = StartSpriteCharacter(true, Kel::Kel_2DFrameFlipping::LeftMirrorsRight);
    detective->SetRotation(Ostra::Quaternion::LookRotation(Vector3(-1, 0, 1)));
    RunFrames(1);
    // The character faces up-left, but its frames are taken from UR and turned round by a negative
    // x scale on the child. The stored direction is therefore the drawn one, while
    // GetSpriteDirection(true) still gives the real one with its underscore.
    EXPECT_EQ(detective->spriteDirection, "UR");
    EXPECT_TRUE(detective->flipFrames);
    EXPECT_LT(detective->spriteChild->localScale().x, 0.0f);
    EXPECT_EQ(detective->GetSpriteDirection(true), "_UL");
    detective->SetRotation(Ostra::Quaternion::LookRotation(Vector3(1, 0, 0)));
    RunFrames(1);
    EXPECT_GT(detective->spriteChild->localScale().x, 0.0f) << "facing right again unflips";

    // The lock takes effect without a frame being run. The drawn suffix is UR again, so saving
    // that field as it stands would lose the left side; the direction to save has to undo the
    // flip.
    detective->SetSpriteDirection(Kel::CharDirection::UpLeft);
    EXPECT_TRUE(detective->lockDirection);
    EXPECT_EQ(detective->spriteDirection, "UR");
    EXPECT_EQ(detective->GetSpriteDirectionToSave(), "UL") << "the up of a locked, flipped up-left is kept";
    detective->SetSpriteDirection(Kel::CharDirection::Right);
    EXPECT_EQ(detective->GetSpriteDirectionToSave(), "R");
    EXPECT_EQ(detective->GetSpriteDirectionInt(), 2);
}

TEST_F(Sprites, AnglesSnap) {
    struct Case {
        Kel::AngleSnapping snapping;
        float angle, expected;
    };
    // Angles snap to the nearest step, and one exactly halfway goes down: 45 gives 0, 45.1 gives
    // 90. Near the end of the circle the result is 360, not 0, so callers must take the two as the
    // same facing.
    const std::vector<Case> cases = {{Kel::AngleSnapping::NinetyDegrees, 45.0f, 0.0f},
                                     {Kel::AngleSnapping::NinetyDegrees, 45.1f, 90.0f},
                                     {Kel::AngleSnapping::NinetyDegrees, 316.0f, 360.0f},
                                     {Kel::AngleSnapping::FortyFiveDegrees, 22.0f, 0.0f},
                                     {Kel::AngleSnapping::FortyFiveDegrees, 23.0f, 45.0f},
                                     {Kel::AngleSnapping::FortyFiveDegrees, 338.0f, 360.0f},
                                     {Kel::AngleSnapping::None, 123.0f, 123.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Kel::Char::FlattenSpriteAngle(c.angle, c.snapping), c.expected) << c.angle;
}

// The cases run in turn on one character, so each SetAnimEngine call also has to replace the
// engine left by the case before. An empty `expected` stands for no engine at all, and a custom
// kind with no class name falls back to the plain AnimEngine.
TEST_F(Sprites, AnimationEnginesAreMadeByClassName) {
    struct Case {
        Kel::AnimationEngine kind;
        std::string custom;
        std::string expected;
        Kel::TurningStyle style;
        bool spriteBased;
    };
    const std::vector<Case> cases = {
        {Kel::AnimationEngine::SpritesOstra, "", "AnimEngine_SpritesOstra", Kel::TurningStyle::Linear, true},
        {Kel::AnimationEngine::SpritesOstraComplex, "", "AnimEngine_SpritesOstraComplex",
         Kel::TurningStyle::Linear, true},
        {Kel::AnimationEngine::SpritesTilka, "", "AnimEngine_SpritesTilka", Kel::TurningStyle::Linear, true},
        {Kel::AnimationEngine::Custom, "", "AnimEngine", Kel::TurningStyle::Script, false},
        {Kel::AnimationEngine::Custom, "AnimEngine_Missing", "", Kel::TurningStyle::Script, false},
    };
    Start2D();
    auto* character = Ostra::SceneObject::Create("Someone")->AddComponent<Kel::NPC>();
    // Set before the loop so that the check after it can show that choosing an engine switched the
    // flipping off.
    character->frameFlipping = Kel::Kel_2DFrameFlipping::LeftMirrorsRight;
    for (const Case& c : cases) {
        character->SetAnimEngine(c.kind, c.custom);
        Kel::AnimEngine* engine = character->GetAnimEngine();
        if (c.expected.empty()) {
            EXPECT_EQ(engine, nullptr) << "a class name that names no engine leaves none";
            continue;
        }
        ASSERT_NE(engine, nullptr) << c.expected;
        EXPECT_EQ(engine->TypeName(), c.expected);
        EXPECT_EQ(engine->turningStyle, c.style) << c.expected;
        EXPECT_EQ(engine->isSpriteBased, c.spriteBased) << c.expected;
    }
    EXPECT_EQ(character->frameFlipping, Kel::Kel_2DFrameFlipping::None)
        << "the parameter engine mirrors itself";
    // The last case left the character with no engine, so one has to be made again before anything
    // can be played. Making it is not what this checks: the message is looked for once PlayIdle
    // has been called.
    character->SetAnimEngine(Kel::AnimationEngine::SpritesTilka);
    character->GetAnimEngine()->PlayIdle();
    EXPECT_TRUE(
        log.Contains("The 'TilkaIsPresent' preprocessor is not defined - check your Build Settings."));
}

TEST_F(Sprites, FadesGoOnFromThePartialAlpha) {
    Kel::SpriteFader* fader = nullptr;
    Start2D([&fader] {
        auto* sprite = Ostra::SceneObject::Create("Ghost");
        sprite->AddComponent<Ostra::SpriteRenderer>();
        fader = sprite->AddComponent<Kel::SpriteFader>();
    });
    struct Case {
        std::string name;
        Kel::FadeType type;
        float from, after, expected;
    };
    // A full fade takes 2 s, so alpha moves by 0.5 a second wherever it starts. Going out from 0.5
    // for 0.5 s takes off 0.25 and leaves 0.25; spreading the remaining half over the whole 2 s
    // would leave 0.375, well outside the tolerance. The last case runs 0.5 s past the end and
    // must stay at 0.
    const std::vector<Case> cases = {
        {"a hidden sprite fading in over 2 s is half there after 1 s", Kel::FadeType::fadeIn, 0.0f, 1.0f,
         0.5f},
        {"a fade out from half goes on down from there", Kel::FadeType::fadeOut, 0.5f, 0.5f, 0.25f},
        {"a fade in from half goes on up from there", Kel::FadeType::fadeIn, 0.5f, 0.5f, 0.75f},
        {"a fade out reaches 0", Kel::FadeType::fadeOut, 1.0f, 2.5f, 0.0f},
    };
    for (const Case& c : cases) {
        fader->SetAlpha(c.from);
        fader->Fade(c.type, 2.0f);
        // Adding a half before the cast rounds to the nearest frame count, so a quotient that
        // lands just under 25 does not become 24.
        RunFrames(static_cast<int>(c.after / 0.02f + 0.5f), 0.02f);
        EXPECT_NEAR(fader->GetAlpha(), c.expected, 0.03f) << c.name;
    }
    // The last case left alpha at 0, so reading 1 here without running a frame proves the jump.
    fader->Fade(Kel::FadeType::fadeIn, 0.0f, 0.2f);
    EXPECT_EQ(fader->GetAlpha(), 1.0f) << "no fade time jumps to the end";
}

} // namespace
} // namespace KelTest
