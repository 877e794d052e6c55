/*
 * Exercises actions that spawn, replace, parent, tag-check, move and fade scene objects, each test
 * in a freshly started room. Some tests run an action through the fixture's helpers. Others call
 * AssignValues and then Run, Skip or CheckCondition themselves, to pass parameters or read return
 * values. The motion tests also put moves into cutscenes and skip them as a player would, to pin
 * down where a relative move ends. Assigning comes before running or skipping, since that is when
 * an action takes in its parameter values.
 */
#include "tests/actions/WorldActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/ActionParameter.h"
#include "actions/ActionInstantiate.h"
#include "actions/ActionParent.h"
#include "actions/ActionPause.h"
#include "actions/ActionSpriteFade.h"
#include "actions/ActionTagCheck.h"
#include "actions/ActionTransform.h"
#include "cameras/MainCamera.h"
#include "cameras/Moveable.h"
#include "characters/SpriteFader.h"
#include "core/KickStarter.h"
#include "gamedata/Variables.h"
#include "persistence/RememberTransform.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector3;

// The comparison is strict and works on plain components. It also serves for Euler angles, where
// the tolerance is in degrees and there is no wrap-around: 359.99 and 0 are not near.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    return Vector3::Distance(a, b) < tolerance;
}

// A lamp template at (1, 0, 2) that remembers its presence, with the identity 700.
std::shared_ptr<Ostra::Template> LampTemplate(int linkedTemplateID) {
    // The linked ID is captured by value, so the builder remains usable after this function has
    // returned. Callers keep the returned shared pointer while actions hold the raw one from
    // get().
    return Ostra::Resources::AddTemplate("Lamp", [linkedTemplateID](Ostra::SceneObject& root) {
        root.transform().SetPosition({1.0f, 0.0f, 2.0f});
        auto* remember = root.AddComponent<Kel::RememberTransform>();
        remember->constantID = 700;
        remember->saveScenePresence = true;
        remember->linkedTemplateID = linkedTemplateID;
    });
}

// Counts only objects that carry a RememberTransform, which the lamp template adds to its root.
// Another object of the same name without that component is not counted.
int CountNamed(const std::string& name) {
    int count = 0;
    for (const Kel::RememberTransform* remember : Ostra::FindObjectsOfType<Kel::RememberTransform>())
        if (remember->sceneObject().name() == name) ++count;
    return count;
}

class ObjectActions : public WorldActionsTest {};

// With a linked template ID of 0, a lamp with identity 700 already in the scene blocks the new
// one: one copy remains and a warning is logged. With 9 the spawn goes ahead silently and two
// lamps exist.
TEST_F(ObjectActions, AddingATemplateAlreadyPresent) {
    StartRoom();
    struct Case {
        int linkedTemplateID;
        int expectedCopies;
        bool warns;
    };
    for (const Case c : {Case{0, 1, true}, Case{9, 2, false}}) {
        auto lamp = LampTemplate(c.linkedTemplateID);
        Ostra::SceneObject* first = lamp->Instantiate();
        // Both the count and the expected warning go by this name, so it is set explicitly.
        first->SetName("Lamp");
        // The log is emptied so that the warning from the first case cannot be mistaken for one in
        // the second.
        log.Clear();
        auto action = Kel::ActionInstantiate::CreateNew_Add(lamp.get());
        action->constantID = 700;
        RunAction(*action);
        EXPECT_EQ(CountNamed("Lamp"), c.expectedCopies) << c.linkedTemplateID;
        EXPECT_EQ(
            log.Contains(Ostra::LogType::Warning, "Lamp cannot be instantiated, as it is already present"),
            c.warns)
            << c.linkedTemplateID;
        // Removes the lamps at once, so the next case starts with no object of identity 700 and
        // its count begins from zero.
        for (Kel::RememberTransform* remember : Ostra::FindObjectsOfType<Kel::RememberTransform>())
            Ostra::DestroyImmediate(&remember->sceneObject());
    }
}

TEST_F(ObjectActions, AddingRelativeToTheCameraIntoAParameter) {
    StartRoom();
    Kel::MainCamera* camera = Kel::KickStarter::mainCamera();
    camera->transform().SetPosition({0.0f, 1.0f, 0.0f});
    // Turned 90 degrees about the vertical, the camera looks along +x and its right is -z. The
    // template's (1, 0, 2) means one right and two ahead, giving (2, 0, -1), and the camera's
    // height of 1 makes it (2, 1, -1).
    camera->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto lamp = LampTemplate(9);
    auto action = Kel::ActionInstantiate::CreateNew_Add(lamp.get());
    action->positionRelativeTo = Kel::PositionRelativeTo::RelativeToActiveCamera;
    action->spawnedObjectParameterID = 3;
    std::vector<Kel::ActionParameter> parameters = {{3, "Spawned", Kel::ParameterType::SceneObject}};
    // The action writes the new object into this same parameter list, so the vector must stay
    // alive until Run has returned.
    action->AssignValues(&parameters);
    action->Run();
    Ostra::SceneObject* copy = parameters[0].sceneObject.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Lamp");
    EXPECT_TRUE(Near(copy->transform().position(), {2.0f, 1.0f, -1.0f}))
        << "two ahead of the camera and one to its right";
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f);
}

// Both copies come from one template with identity 700. If they kept it, the two could not be told
// apart by ID, so each replacement has to receive a fresh one.
TEST_F(ObjectActions, ReplacedCopiesTakeTheirOwnIdentities) {
    StartRoom();
    auto lamp = LampTemplate(9);
    std::vector<Ostra::SceneObject*> old = {Ostra::SceneObject::Create("Candle"),
                                            Ostra::SceneObject::Create("Torch")};
    old[1]->transform().SetPosition({5.0f, 0.0f, 0.0f});
    for (Ostra::SceneObject* object : old) {
        auto action = Kel::ActionInstantiate::CreateNew_Replace(lamp.get(), object);
        RunAction(*action);
    }
    RunFrames(1);
    const auto copies = Ostra::FindObjectsOfType<Kel::RememberTransform>();
    // The replaced objects carry no RememberTransform, so the two found are the copies. The
    // indexing below depends on that count, and on the second copy being the one that took Torch's
    // place at (5, 0, 0).
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0]->constantID, copies[1]->constantID);
    EXPECT_NE(copies[0]->constantID, 700);
    EXPECT_TRUE(Near(copies[1]->transform().position(), {5.0f, 0.0f, 0.0f}));
}

// Lid is already a child of Box, so making it Box's parent would close a loop in the hierarchy.
TEST_F(ObjectActions, ParentingToADescendantIsRefused) {
    StartRoom();
    Ostra::SceneObject* box = Ostra::SceneObject::Create("Box");
    Ostra::SceneObject* lid = Ostra::SceneObject::Create("Lid");
    lid->transform().SetParent(&box->transform());
    auto action = Kel::ActionParent::CreateNew_SetParent(box, &lid->transform());
    // The refusal must cover the whole action: Box gets no parent, and the requested position (3,
    // 0, 0) is not applied either.
    action->setPosition = true;
    action->newPosition = {3.0f, 0.0f, 0.0f};
    RunAction(*action);
    EXPECT_EQ(box->transform().parent(), nullptr);
    EXPECT_TRUE(Near(box->transform().localPosition(), {}));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot parent Box to Lid"));
}

// Lam is part of Lamp but does not match it, so entries are compared whole. Separators at either
// end of the list do not keep Door from matching.
TEST_F(ObjectActions, TagListsMatchWholeTagsOnly) {
    StartRoom();
    Ostra::SceneObject* object = Ostra::SceneObject::Create("Thing");
    struct Case {
        std::string tag;
        std::string list;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"Lamp", "Door;Lamp", true}, {"Lam", "Door;Lamp", false}, {"Door", ";Door;", true},
        {"", "Door;;Lamp", false},   {"Lamp", "", false},
    };
    for (const Case& c : cases) {
        object->SetTag(c.tag);
        auto action = Kel::ActionTagCheck::CreateNew(object, c.list);
        action->AssignValues(nullptr);
        EXPECT_EQ(action->CheckCondition(), c.matches) << c.tag << " in " << c.list;
    }
}

class Motion : public WorldActionsTest {
protected:
    // One frame passes after the component is added, before a test reads or moves the object.
    Kel::Moveable* MakeMoveable() {
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Lamp");
        auto* moveable = object->AddComponent<Kel::Moveable>();
        RunFrames(1);
        return moveable;
    }
    // Builds a relative, waiting transform action with just the common fields filled. A time of 0
    // applies the change without a transition, and a test may still alter fields afterwards, as
    // the variable test does by switching to an absolute move.
    static std::shared_ptr<Kel::ActionTransform> By(Kel::Moveable* moveable, Kel::TransformType type,
                                                    Vector3 amount, float time) {
        auto action = Kel::Action::CreateNew<Kel::ActionTransform>();
        action->linkedProp = moveable;
        action->transformType = type;
        action->toBy = Kel::ToBy::By;
        action->newVector = amount;
        action->transitionTime = time;
        action->willWait = true;
        return action;
    }
};

TEST_F(Motion, SkippingAByMoveEndsAtItsOwnTarget) {
    StartRoom();
    Kel::Moveable* lamp = MakeMoveable();
    auto action = By(lamp, Kel::TransformType::Translate, {0.0f, 0.0f, 1.0f}, 2.0f);
    StartAction(*action, 50);
    EXPECT_TRUE(action->isRunning);
    // The target is fixed when the move starts. Adding the full unit to the place reached partway
    // would overshoot z = 1.
    action->Skip();
    RunFrames(1);
    EXPECT_TRUE(Near(lamp->transform().position(), {0.0f, 0.0f, 1.0f})) << lamp->transform().position().z;

    // This action is skipped without having been started, so it measures from the lamp's current
    // place: 1 + 1 = 2.
    auto later = By(lamp, Kel::TransformType::Translate, {0.0f, 0.0f, 1.0f}, 2.0f);
    later->AssignValues(nullptr);
    later->Skip();
    RunFrames(1);
    EXPECT_TRUE(Near(lamp->transform().position(), {0.0f, 0.0f, 2.0f})) << "from where the lamp now stands";
}

// Skipping must leave the lamp one unit on, whether the move is unfinished or already done. In the
// second case, applying the move again during the skip would give z = 2.
TEST_F(Motion, ASkippedCutsceneEndsAByMoveOneUnitFromWhereItStarted) {
    StartRoom();
    struct Case {
        const char* when;
        int framesBeforeSkip;
    };
    // The move takes 2 seconds; the cutscene then waits 5 more.
    for (const Case& c : {Case{"halfway through the move", 50}, Case{"after the move", 150}}) {
        // 50 frames are half of the 2 second move, so 150 frames are 3 seconds: the move is over
        // and the list is inside its 5 second pause. The list is therefore still running and can
        // be skipped in both cases.
        Kel::Moveable* lamp = MakeMoveable();
        auto* list = Ostra::SceneObject::Create("Cutscene")->AddComponent<Kel::Cutscene>();
        list->actions = {By(lamp, Kel::TransformType::Translate, {0.0f, 0.0f, 1.0f}, 2.0f),
                         Kel::ActionPause::CreateNew(5.0f)};
        list->Interact();
        RunFrames(c.framesBeforeSkip);
        SkipAsPlayer();
        RunFrames(2);
        EXPECT_FALSE(Kel::ActionListManager::IsListRunning(list)) << c.when;
        EXPECT_TRUE(Near(lamp->transform().position(), {0.0f, 0.0f, 1.0f}))
            << c.when << ": " << lamp->transform().position().z;

        // The start remembered from the first run must not be reused, or the lamp would end at 1
        // again instead of 2.
        list->Interact();
        RunFrames(10);
        SkipAsPlayer();
        RunFrames(2);
        EXPECT_TRUE(Near(lamp->transform().position(), {0.0f, 0.0f, 2.0f}))
            << c.when << ", run again: a new run moves on from where the lamp stands";
    }
}

// The integer parameter does not fit a variable ID override, so the move keeps its own ID of 3 and
// reads (0, 4, 0) from the holder.
TEST_F(Motion, AComponentVariableKeepsItsVectorWhenTheParameterHasAnotherType) {
    StartRoom();
    Kel::Moveable* lamp = MakeMoveable();
    auto* holder = Ostra::SceneObject::Create("Holder")->AddComponent<Kel::Variables>();
    holder->vars.emplace_back(3, Kel::VariableType::Vector3);
    holder->vars.back().SetVector3Value({0.0f, 4.0f, 0.0f});
    auto move = By(lamp, Kel::TransformType::Translate, {}, 0.0f);
    move->toBy = Kel::ToBy::To;
    move->setVectorMethod = Kel::SetVectorMethod::FromVector3Variable;
    move->variableLocation = Kel::VariableLocation::Component;
    move->variables = holder;
    move->vectorVarID = 3;
    move->vectorVarParameterID = 0;
    auto* list = Ostra::SceneObject::Create("Cutscene")->AddComponent<Kel::Cutscene>();
    list->actions = {move};
    list->useParameters = true;
    list->parameters.emplace_back(0);
    list->parameters.back().parameterType = Kel::ParameterType::Integer;
    // The holder has no variable 9, so if this value were taken as the ID the lamp would not find
    // its vector.
    list->parameters.back().intValue = 9;
    list->Interact();
    RunFrames(2);
    EXPECT_TRUE(Near(lamp->transform().position(), {0.0f, 4.0f, 0.0f})) << lamp->transform().position().y;
}

// A turn about one axis adds to the current angle, 10 + 90 = 100. A turn about several is composed
// as a rotation instead, since adding angles per axis would generally give another orientation.
TEST_F(Motion, TurningByOneOrSeveralAxes) {
    StartRoom();
    struct Case {
        Vector3 amount;
        Vector3 expected;
    };
    // Multiplied on the left of the starting rotation, so the turn is applied after it and about
    // the parent's axes. Both sides are then read back as Euler angles from a quaternion, which
    // keeps them comparable.
    const Ostra::Quaternion several = Ostra::Quaternion::Euler({30.0f, 90.0f, 0.0f});
    for (const Case& c : {Case{{0, 90, 0}, {0, 100, 0}}, Case{{30, 90, 0}, {}}}) {
        Kel::Moveable* lamp = MakeMoveable();
        lamp->transform().SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
        const Ostra::Quaternion start = lamp->transform().localRotation();
        auto action = By(lamp, Kel::TransformType::Rotate, c.amount, 0.0f);
        RunAction(*action);
        RunFrames(1);
        if (c.amount.x == 0.0f) {
            EXPECT_NEAR(lamp->transform().localEulerAngles().y, c.expected.y, 1e-2f);
        } else {
            const Vector3 expected = (several * start).eulerAngles();
            EXPECT_TRUE(Near(lamp->transform().localEulerAngles(), expected, 1e-2f));
        }
    }
}

// Run reports how long to wait: a fade of 0.5 gives 0.5 and then 0, while a time of -1 gives 0 at
// once. Whatever the time, skipping must leave the sprite fully transparent.
TEST_F(ObjectActions, SpriteFadesWaitTheirDurationOnceAndNeverANegativeOne) {
    StartRoom();
    Ostra::SceneObject* ghost = Ostra::SceneObject::Create("Ghost");
    ghost->AddComponent<Ostra::SpriteRenderer>();
    auto* fader = ghost->AddComponent<Kel::SpriteFader>();
    RunFrames(1);
    struct Case {
        float time;
        float firstWait;
    };
    for (const Case c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}}) {
        auto action = Kel::ActionSpriteFade::CreateNew(fader, Kel::FadeType::fadeOut, c.time, true);
        action->AssignValues(nullptr);
        EXPECT_FLOAT_EQ(action->Run(), c.firstWait) << c.time;
        EXPECT_EQ(action->Run(), 0.0f) << "the second call finishes";
        action->Skip();
        EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.0f) << c.time;
        // Brings the sprite back into view for the next case. Otherwise its alpha would already be
        // 0 and the check after Skip would pass without any fade.
        fader->Fade(Kel::FadeType::fadeIn, 0.0f);
    }
}

} // namespace
} // namespace KelTest
