/*
 * Checks what a character offers besides movement: head turning, expressions, portraits, lip sync,
 * speech position, name and held objects. SetUp starts a 2D scene with a character and a separate
 * target transform, then subscribes to three events and writes each as a short string to a shared
 * list. Tests call the character directly and compare its state, the log or that list, whose order
 * shows both what was announced and what stayed silent. Head turns and timed lip sync also need
 * frames to run before their results appear.
 */
#include "tests/characters/CharactersFixture.h"

#include "characters/NPC.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "speech/Speech.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::LogType;
using Ostra::Vector2;
using Ostra::Vector3;

class CharServices : public CharactersTest {
protected:
    // The base set-up comes first, then the scene, since the tests use both pointers without
    // checking them. The handlers are added last, so the list holds nothing raised while the scene
    // was starting. An exclamation mark stands for an instant change.
    void SetUp() override {
        CharactersTest::SetUp();
        Start2D([this] {
            character = Ostra::SceneObject::Create("Butler")->AddComponent<Kel::NPC>();
            target = &Ostra::SceneObject::Create("Bell")->transform();
        });
        Kel::EventManager::OnSetHeadTurnTarget.Add(
            [this](Kel::Char*, Ostra::Transform*, Vector3, bool instant) {
                events.push_back(instant ? "set!" : "set");
            });
        Kel::EventManager::OnClearHeadTurnTarget.Add(
            [this](Kel::Char*, bool instant) { events.push_back(instant ? "clear!" : "clear"); });
        Kel::EventManager::OnCharacterSetExpression.Add([this](Kel::Char*, Kel::Expression* expression) {
            events.push_back(expression != nullptr ? "expression " + expression->label : "no expression");
        });
    }

    static std::shared_ptr<Ostra::Texture2D> Texture(const std::string& name, int width, int height) {
        auto texture = std::make_shared<Ostra::Texture2D>(width, height);
        texture->SetName(name);
        return texture;
    }

    Kel::NPC* character = nullptr;
    Ostra::Transform* target = nullptr;
    std::vector<std::string> events;
};

TEST_F(CharServices, TheHeadTurnsTowardATargetOnEitherSide) {
    struct Case {
        std::string name;
        Vector3 targetAt;
        float yaw;
        float pitch;
    };
    // The sprite engine's animator values: yaw in degrees / 60, the head's limit 100 degrees.
    const std::vector<Case> cases = {
        {"to the right", Vector3(3, 0, 0), 1.5f, 0.0f},
        {"to the left", Vector3(-3, 0, 0), -1.5f, 0.0f},
        // Behind: the yaw stops at the limit, and the pitch (50 degrees at most, down) fades with
        // the facing: 50 x (0.5 + 0.5 x -0.949) / 30.
        {"behind, a little to the right", Vector3(1, -3, 0), 100.0f / 60.0f, -0.04277f},
    };
    for (const Case& c : cases) {
        // An instant clear brings the head back to 0, so each case starts from the same pose and
        // not from the last one's angles.
        character->ClearHeadTurnTarget(true);
        target->SetPosition(c.targetAt);
        character->SetHeadTurnTarget(target, Vector3(), false, Kel::HeadFacing::Manual);
        // One frame is enough to work out the wanted angles; the actual angles and the weight
        // follow over the next hundred.
        RunFrames(1);
        EXPECT_NEAR(character->targetHeadAngles.x, c.yaw, 1e-4f) << c.name;
        EXPECT_NEAR(character->targetHeadAngles.y, c.pitch, 1e-4f) << c.name;
        RunFrames(100);
        EXPECT_FALSE(character->IsMovingHead()) << c.name << ": the head has caught up";
        EXPECT_NEAR(character->actualHeadAngles.x, c.yaw, 0.1f) << c.name;
        EXPECT_NEAR(character->headTurnWeight, 1.0f, 1e-3f) << c.name;
        EXPECT_EQ(character->GetHeadTurnTarget(), c.targetAt) << c.name;
    }
    // Without the instant flag the angles and the weight ease back, so they are read only after
    // more frames.
    character->ClearHeadTurnTarget(false);
    RunFrames(100);
    EXPECT_NEAR(character->actualHeadAngles.x, 0.0f, 0.1f) << "a cleared head turns back";
    EXPECT_NEAR(character->headTurnWeight, 0.0f, 1e-3f);
    EXPECT_EQ(character->GetHeadTurnTarget(), Vector3()) << "no facing, no target";
}

TEST_F(CharServices, AnInstantHeadTurnSnapsAndAHotspotNeverTakesAManualTarget) {
    target->SetPosition(Vector3(3, 0, 0));
    character->SetHeadTurnTarget(target, Vector3(), true, Kel::HeadFacing::Manual);
    EXPECT_NEAR(character->actualHeadAngles.x, 1.5f, 1e-4f) << "at once";
    EXPECT_EQ(character->headTurnWeight, 1.0f);
    character->SetHeadTurnTarget(target, Vector3(), false, Kel::HeadFacing::Manual);
    Ostra::Transform* hotspot = &Ostra::SceneObject::Create("Hotspot")->transform();
    // A manual facing outranks a hotspot one: the call is ignored, raises no event and leaves the
    // old target in place.
    character->SetHeadTurnTarget(hotspot, Vector3(), false, Kel::HeadFacing::Hotspot);
    EXPECT_EQ(character->GetHeadTurnTargetTransform(), target);
    character->ClearHeadTurnTarget(false, Kel::HeadFacing::Hotspot);
    EXPECT_EQ(character->GetHeadFacing(), Kel::HeadFacing::Manual) << "clearing a hotspot facing leaves it";
    character->ClearHeadTurnTarget(true, Kel::HeadFacing::Manual);
    EXPECT_EQ(character->actualHeadAngles, Vector2());
    EXPECT_EQ(character->headTurnWeight, 0.0f);
    // Five calls, two events: the repeated target, the refused hotspot and the clear for a facing
    // that isn't current are all silent.
    EXPECT_EQ(events, (std::vector<std::string>{"set!", "clear!"})) << "the same target again raises nothing";
}

TEST_F(CharServices, TheActivePlayerKeepsItsHeadFromHotspotsWhenLocked) {
    auto* player = Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>();
    Kel::KickStarter::SetPlayer(player);
    // The lock filters by the kind of facing: a Hotspot request leaves the facing at None, while a
    // Manual one for the same target goes through.
    player->SetHotspotHeadTurnLock(true);
    player->SetHeadTurnTarget(target, Vector3(), false, Kel::HeadFacing::Hotspot);
    EXPECT_EQ(player->GetHeadFacing(), Kel::HeadFacing::None);
    player->SetHeadTurnTarget(target, Vector3(), false, Kel::HeadFacing::Manual);
    EXPECT_EQ(player->GetHeadFacing(), Kel::HeadFacing::Manual) << "actions still turn it";
}

TEST_F(CharServices, ExpressionsAreFoundByLabelOrIDAndAnnouncedWhenTheyChange) {
    Kel::Expression smile;
    smile.ID = 3;
    smile.label = "Smile";
    smile.portraitIcon.texture = Texture("smile", 64, 64);
    Kel::Expression frown;
    frown.ID = 5;
    frown.label = "Frown";
    character->expressions = {smile, frown};
    character->useExpressions = true;
    character->portraitIcon.texture = Texture("butler", 64, 64);

    // 99 is the reserved ID for having no expression, matched whatever the case of the name, while
    // -1 means that the label is unknown. Without an argument the current expression's ID is
    // returned, and 0 when there is none.
    EXPECT_EQ(character->GetExpressionID("None"), 99);
    EXPECT_EQ(character->GetExpressionID("none"), 99);
    EXPECT_EQ(character->GetExpressionID("Frown"), 5);
    EXPECT_EQ(character->GetExpressionID("Grin"), -1);
    EXPECT_EQ(character->GetExpressionID(), 0) << "no expression yet";

    character->SetExpression(3);
    // Setting the current expression again must raise no second event; the list at the end holds a
    // single entry for both calls.
    character->SetExpression(3);
    EXPECT_EQ(character->GetExpressionID(), 3);
    EXPECT_EQ(character->GetPortrait(), &character->CurrentExpression()->portraitIcon);
    character->SetExpression("Frown");
    // Frown has no texture, so the character's main portrait is used instead.
    EXPECT_EQ(character->GetPortrait(), &character->portraitIcon) << "an expression without a picture";
    character->SetExpression(99);
    EXPECT_EQ(character->CurrentExpression(), nullptr);
    // An unknown ID or label logs a warning and raises no event.
    character->SetExpression(7);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Cannot find expression with ID = 7 on character Butler"));
    character->SetExpression("Grin");
    EXPECT_TRUE(
        log.Contains(LogType::Warning, "Cannot find expression with name = Grin on character Butler"));
    character->SetExpression(3);
    character->ClearExpression();
    character->ClearExpression();
    // In order: 3 once, Frown, 99, then nothing for the two unknown ones, 3 again, and one clear,
    // as the second clear finds nothing to remove.
    EXPECT_EQ(events, (std::vector<std::string>{"expression Smile", "expression Frown", "no expression",
                                                "expression Smile", "no expression"}));
    character->useExpressions = false;
    character->SetExpression(3);
    EXPECT_EQ(character->GetPortrait(), &character->portraitIcon) << "expressions off";
}

TEST_F(CharServices, APortraitSpriteIsTheWholePictureOrTheLipSyncFrame) {
    EXPECT_EQ(character->GetPortraitSprite(), nullptr) << "no picture";
    character->portraitIcon.texture = Texture("butler", 64, 32);
    ASSERT_NE(character->GetPortraitSprite(), nullptr);
    EXPECT_EQ(character->GetPortraitSprite()->rect(), Ostra::Rect(0, 0, 64, 32));

    character->portraitIcon.isAnimated = true;
    character->portraitIcon.numFrames = 4;
    character->portraitIcon.numCols = 4;
    auto line = std::make_shared<Kel::Speech>(character, "Ahem");
    character->activeSpeech = line;
    // The entry is a frame and the time at which it runs out; 1000 keeps it current for the whole
    // test.
    character->StartLipSync({{2, 1000.0f}});
    EXPECT_EQ(character->GetLipSyncFrame(), 2);
    // Four columns in a 64 wide texture make frames 16 wide, so frame 2 starts at 2 x 16 = 32. One
    // row keeps the full height of 32.
    EXPECT_EQ(character->GetPortraitSprite()->rect(), Ostra::Rect(32, 0, 16, 32)) << "the third frame";
    // The test holds the line's only owning pointer. The character merely observes it, so letting
    // go here is what ends the speech.
    line.reset();
    EXPECT_FALSE(character->isTalking()) << "the line has ended";
    EXPECT_EQ(character->GetLipSyncFrame(), 0) << "not talking";
}

TEST_F(CharServices, LipSyncFramesAreSpreadOverThePhonemesAndUsedUpInTime) {
    struct Case {
        int frame;
        int phonemes;
        float expected;
    };
    // One phoneme leaves no range: 0 rather than a division by zero.
    const std::vector<Case> cases = {{2, 5, 0.5f}, {4, 5, 1.0f}, {0, 1, 0.0f}, {3, 1, 0.0f}, {3, 0, 0.0f}};
    for (const Case& c : cases) {
        character->StartLipSync({{c.frame, 0.0f}});
        EXPECT_EQ(character->GetLipSyncNormalised(c.phonemes), c.expected) << c.frame << " of " << c.phonemes;
    }
    character->StopSpeaking();
    EXPECT_FALSE(character->isLipSyncing);
    EXPECT_EQ(character->GetLipSyncNormalised(5), 0.0f) << "no entries";

    auto line = std::make_shared<Kel::Speech>(character, "Ahem");
    character->activeSpeech = line;
    // The first entry in the list supplies the frame, even before its time is reached. Once 0 and
    // 0.1 have passed, only {2, 10} remains, which gives frame 2 and a size of 1.
    character->StartLipSync({{1, 0.0f}, {3, 0.1f}, {2, 10.0f}});
    RunFrames(1);
    RunFrames(10);
    EXPECT_EQ(character->GetLipSyncFrame(), 2) << "the entries that came due are used up";
    EXPECT_EQ(character->lipSyncShapes.size(), 1u);
}

TEST_F(CharServices, TheSpeechPointBehindTheCameraIsOffTheScreenUnlessKeptOn) {
    Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(Vector3(0, 0, -10));
    camera->AddComponent<Ostra::Camera>();
    character->transform().SetPosition(Vector3(0, 0, 0));
    // The camera looks along +Z from -10, so the origin falls in the middle of the view; positions
    // are fractions of the screen.
    const Vector2 inView = character->GetSpeechScreenPosition(false);
    EXPECT_NEAR(inView.x, 0.5f, 1e-4f);
    EXPECT_NEAR(inView.y, 0.5f, 1e-4f) << "measured from the top";
    character->transform().SetPosition(Vector3(1, 0, -20));
    // At z = -20 the character is behind the camera. An x of 5 is far outside the visible 0 to 1,
    // so the speech isn't drawn at a mirrored spot.
    EXPECT_EQ(character->GetSpeechScreenPosition(false).x, 5.0f);
    EXPECT_LT(character->GetSpeechScreenPosition(true).x, 5.0f);

    Ostra::SceneObject* placement = Ostra::SceneObject::Create("Above");
    placement->transform().SetPosition(Vector3(2, 3, 0));
    // A placement transform takes over from the character's own position, which is still behind
    // the camera here.
    character->speechMenuPlacement = &placement->transform();
    EXPECT_EQ(character->GetSpeechWorldPosition(), Vector3(2, 3, 0));
}

TEST_F(CharServices, ANameCanBeChangedButNotBlanked) {
    EXPECT_EQ(character->GetName(0), "Butler") << "the object's name without a label";
    character->lineID = 8;
    // A line ID of -1 means that none was given, so the display line falls back to lineID, 8.
    character->SetName("Jeeves", -1);
    EXPECT_EQ(character->GetName(0), "Jeeves");
    EXPECT_EQ(character->displayLineID, 8) << "no new line: the character's own";
    // A blank name is refused with a log message that uses the object's name, and the earlier name
    // stays.
    character->SetName("", 3);
    EXPECT_EQ(character->GetName(0), "Jeeves");
    EXPECT_TRUE(log.Contains(LogType::Log, "Character Butler cannot have a blank name."));
    EXPECT_EQ(character->GetTranslatableString(0), "Jeeves");
    EXPECT_EQ(character->GetTranslationType(0), Kel::Kel_TextType::Character);
}

TEST_F(CharServices, AHeldObjectGoesToTheHandBoneAndIsLetGo) {
    Ostra::SceneObject* tray = Ostra::SceneObject::Create("Tray");
    tray->transform().SetPosition(Vector3(5, 5, 0));
    EXPECT_FALSE(character->HoldObject(nullptr, Kel::Hand::Left));
    // Failing for lack of a bone still records the object in the hand's slot, so a false result
    // doesn't mean that the slot is empty.
    EXPECT_FALSE(character->HoldObject(tray, Kel::Hand::Right));
    EXPECT_TRUE(log.Contains(LogType::Log, "Character Butler cannot hold object Tray - no hand bone found."));
    EXPECT_EQ(character->rightHandHeldObject.Get(), tray) << "kept although it could not be held";

    Ostra::SceneObject* hand = Ostra::SceneObject::Create("Hand");
    hand->transform().SetParent(&character->transform());
    hand->transform().SetLocalPosition(Vector3(0.5f, 1, 0));
    character->rightHandBone = &hand->transform();
    EXPECT_TRUE(character->HoldObject(tray, Kel::Hand::Right));
    EXPECT_EQ(tray->transform().parent(), &hand->transform());
    // The tray began at (5, 5, 0), so equal positions show that holding moves it onto the bone and
    // doesn't just reparent it.
    EXPECT_EQ(tray->transform().position(), hand->transform().position());
    character->ReleaseHeldObjects();
    EXPECT_EQ(tray->transform().parent(), nullptr);
}

} // namespace
} // namespace KelTest
