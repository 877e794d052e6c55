/*
 * Saves single scene components to text, changes the live object, loads the text back and checks
 * what returns and what stays untouched. Most tests build an object by hand, give it a constant
 * ID, call SaveData and then LoadData; some decode the text through the Serializer or write a
 * record themselves to reach older or partial forms. The rules checked again and again are that a
 * record fits only its own kind of component, that a record marked as save-prevented restores
 * nothing but that mark, and that state the record does not cover is kept. Links between objects,
 * such as parents, tracks and bindings, are stored by constant ID and looked up on load.
 */
#include "actionlists/Kel_Trigger.h"
#include "cameras/DragTrack.h"
#include "cameras/DragTrack_Straight.h"
#include "cameras/Moveable_Drag.h"
#include "characters/FootstepSounds.h"
#include "characters/NPC.h"
#include "characters/NavigationMesh.h"
#include "characters/SpriteFader.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "interaction/Button.h"
#include "interaction/Hotspot.h"
#include "persistence/LevelStorage.h"
#include "persistence/RememberCharacters.h"
#include "persistence/RememberMedia.h"
#include "persistence/RememberSwitches.h"
#include "persistence/RememberTransform.h"
#include "persistence/Serializer.h"
#include "persistence/SingleLevelData.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/LayerMask.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Timeline.h"
#include "platform/Transform.h"
#include "platform/Video.h"
#include "speech/Conversation.h"
#include "speech/Sound.h"
#include "tests/support/kel/KelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::SceneObject;
using Ostra::Vector3;

// A started framework in "Room"; `build` adds scene content before the scene wakes.
class RememberTest : public KelTest {
protected:
    // The managers are registered after the base set-up and before a test calls Start, so they are
    // in place when the scene loads.
    void SetUp() override {
        KelTest::SetUp();
        RegisterManagers();
    }

    // Objects that must exist before the scene wakes are made in the callback; objects made after
    // this call join a scene that is already running.
    void Start(std::function<void()> build = {}) {
        AddGameScene("Room", std::move(build));
        LoadAndRun("Room");
    }

    // The ID is assigned after AddComponent returns, so code that runs while the component is
    // being added does not see it yet. Tests that need fields set before waking create the object
    // inactive instead.
    template <class T> static T* Make(const std::string& name, int id) {
        T* component = SceneObject::Create(name)->AddComponent<T>();
        component->constantID = id;
        return component;
    }

    // Positions pass through parent and rotation arithmetic, so a small tolerance replaces exact
    // comparison.
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

std::shared_ptr<Kel::Button> MakeButton(bool disabled) {
    auto button = std::make_shared<Kel::Button>();
    button->isDisabled = disabled;
    return button;
}

// Each kind's own text, as a save writes it.
TEST_F(RememberTest, RecordTextsOfEachKind) {
    Start();
    // The text is a function, so the objects of a case are built only when its turn comes. A
    // failure then falls under the trace of its own case.
    struct Case {
        const char* what;
        std::function<std::string()> text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"hotspot: examine on, second of three use buttons off, no inventory",
         [] {
             auto* hotspot = SceneObject::Create("Desk")->AddComponent<Kel::Hotspot>();
             hotspot->provideLookInteraction = true;
             hotspot->lookButton = MakeButton(false);
             hotspot->provideUseInteraction = true;
             hotspot->useButtons = {MakeButton(false), MakeButton(true), MakeButton(false)};
             // The text has three parts split by bars: examine, use buttons, inventory buttons. 1
             // means enabled and 0 disabled or not provided, with commas between buttons, so this
             // desk gives "1", "1,0,1" and "0".
             return Kel::RememberHotspot::ButtonStatesToString(*hotspot);
         },
         "1|1,0,1|0"},
        {"hotspot: inventory buttons, examine not provided",
         [] {
             auto* hotspot = SceneObject::Create("Box")->AddComponent<Kel::Hotspot>();
             hotspot->provideInvInteraction = true;
             hotspot->invButtons = {MakeButton(true), MakeButton(false)};
             // Parts that are not provided still write a 0, which keeps the inventory buttons in
             // third place: "0|0|0,1".
             return Kel::RememberHotspot::ButtonStatesToString(*hotspot);
         },
         "0|0|0,1"},
        {"hotspot: examine without ContextSensitive",
         [this] {
             // Under this interaction method the examine part is written as 0 although the button
             // is enabled; the use part is unaffected.
             settings->interactionMethod = Kel::Kel_InteractionMethod::ChooseInteractionThenHotspot;
             auto* hotspot = SceneObject::Create("Lamp")->AddComponent<Kel::Hotspot>();
             hotspot->provideLookInteraction = true;
             hotspot->lookButton = MakeButton(false);
             hotspot->provideUseInteraction = true;
             hotspot->useButtons = {MakeButton(false)};
             const std::string text = Kel::RememberHotspot::ButtonStatesToString(*hotspot);
             // The cases share one settings object, so the method is put back before the next case
             // runs.
             settings->interactionMethod = Kel::Kel_InteractionMethod::ContextSensitive;
             return text;
         },
         "0|1|0"},
        {"track: each snap's ID and state, matched by ID",
         [] {
             auto* remember = Make<Kel::RememberTrack>("Rail", 40);
             auto* track = remember->sceneObject().AddComponent<Kel::DragTrack>();
             // The second argument lists the IDs already taken, so the snaps get 0 and 1. With the
             // second one disabled, the text becomes "0:1|1:0|".
             track->allTrackSnapData = {Kel::TrackSnapData(0.0f, {}), Kel::TrackSnapData(1.0f, {0})};
             track->allTrackSnapData[1].isDisabled = true;
             // The saved text is decoded again, so the check looks at the field itself and does
             // not depend on how the record is encoded.
             const auto data = Kel::Serializer::LoadScriptData<Kel::TrackData>(remember->SaveData());
             return data ? data->enabledStates : "none";
         },
         "0:1|1:0|"},
        {"animator: parameters float, int, bool, trigger",
         [] {
             auto controller = std::make_shared<Ostra::AnimatorController>("Hero");
             controller->AddState(0, "Idle");
             controller->AddParameter("Speed", Ostra::AnimatorControllerParameterType::Float).defaultFloat =
                 1.5f;
             controller->AddParameter("Count", Ostra::AnimatorControllerParameterType::Int).defaultInt = 3;
             controller->AddParameter("Grounded", Ostra::AnimatorControllerParameterType::Bool).defaultBool =
                 true;
             controller->AddParameter("Jump", Ostra::AnimatorControllerParameterType::Trigger);
             auto* remember = Make<Kel::RememberAnimator>("Hero", 41);
             remember->sceneObject().AddComponent<Ostra::Animator>()->SetRuntimeAnimatorController(
                 controller);
             const auto data = Kel::Serializer::LoadScriptData<Kel::AnimatorData>(remember->SaveData());
             // Parameters are written in the order they were added, each closed by a bar, with
             // bool and trigger as 1 or 0. The second text is empty, since the controller has only
             // its base layer; this leaves the trailing space in the expected value.
             return data ? data->parameterData + " " + data->layerWeightData : "none";
         },
         "1.5|3|1|0| "},
        {"light: on, never save-prevented",
         [] {
             auto* remember = Make<Kel::RememberLight>("Lamp", 42);
             remember->sceneObject().AddComponent<Ostra::Light>();
             // The component's flag does not reach this kind of record: the last number stays 0
             // even though it is set here.
             remember->savePrevented = true;
             const auto data = Kel::Serializer::LoadScriptData<Kel::LightData>(remember->SaveData());
             return data ? std::to_string(data->objectID) + " " + std::to_string(data->isOn) + " " +
                               std::to_string(data->savePrevented)
                         : "none";
         },
         "42 1 0"},
        {"action-list parameters without a list",
         [] { return Make<Kel::RememberActionListParameters>("Nothing", 43)->SaveData(); }, ""},
        {"variables: neither objectID nor savePrevented",
         [] {
             auto* remember = Make<Kel::RememberVariables>("Vars", 44);
             // This record carries neither the component's ID 44 nor this flag; both fields keep
             // their defaults and print as "0 0".
             remember->savePrevented = true;
             const auto data = Kel::Serializer::LoadScriptData<Kel::VariablesData>(remember->SaveData());
             return data ? std::to_string(data->objectID) + " " + std::to_string(data->savePrevented)
                         : "none";
         },
         "0 0"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message, as the expectation below is the same line for all
        // of them.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.text(), c.expected);
    }
}

TEST_F(RememberTest, HotspotStateRoundTripsAndKeepsExtraButtons) {
    Start();
    auto* remember = Make<Kel::RememberHotspot>("Drawer", 7);
    auto* hotspot = remember->sceneObject().AddComponent<Kel::Hotspot>();
    hotspot->provideUseInteraction = true;
    hotspot->useButtons = {MakeButton(false), MakeButton(true)};
    hotspot->TurnOff();
    hotspot->SetName("Locked drawer", -1);
    // The record now holds off, the name "Locked drawer" and two use buttons, the second disabled.
    // Each of these is reversed below, so a value that was not restored shows up.
    const std::string saved = remember->SaveData();

    hotspot->TurnOn();
    hotspot->SetName("Drawer", -1);
    hotspot->useButtons[1]->isDisabled = false;
    // Buttons are matched by position. The record knows two, so this third one has nothing to be
    // matched with.
    hotspot->useButtons.push_back(MakeButton(true));
    remember->LoadData(saved);

    EXPECT_FALSE(hotspot->IsOn());
    // Turning a hotspot off also moves its object to the deactivated layer, so loading must bring
    // back the layer and not just a flag.
    EXPECT_EQ(remember->sceneObject().layer(), Ostra::LayerMask::NameToLayer(settings->deactivatedLayer));
    EXPECT_EQ(hotspot->GetName(0), "Locked drawer");
    EXPECT_FALSE(hotspot->useButtons[0]->isDisabled);
    EXPECT_TRUE(hotspot->useButtons[1]->isDisabled);
    EXPECT_TRUE(hotspot->useButtons[2]->isDisabled) << "a button the record does not cover is left alone";
    EXPECT_TRUE(remember->loadedData);
}

TEST_F(RememberTest, AnOffHotspotRecordMovesAnObjectWithoutHotspotToTheDeactivatedLayer) {
    Start();
    auto* source = Make<Kel::RememberHotspot>("Source", 8);
    source->sceneObject().AddComponent<Kel::Hotspot>()->TurnOff();
    // There is no Hotspot on this object. The layer then stands in for the switch, and the off
    // state is applied to it directly.
    auto* bare = Make<Kel::RememberHotspot>("Bare", 8);
    bare->LoadData(source->SaveData());
    EXPECT_EQ(bare->sceneObject().layer(), Ostra::LayerMask::NameToLayer(settings->deactivatedLayer));
}

// A record loaded before the component wakes is not overwritten by its start state.
TEST_F(RememberTest, ASavedOffTriggerStaysOffWhenItsComponentWakesAfterLoading) {
    Kel::RememberTrigger* remember = nullptr;
    Start([&] {
        SceneObject* object = SceneObject::Create("Doorway");
        object->AddComponent<Ostra::BoxCollider2D>();
        object->AddComponent<Kel::Kel_Trigger>();
        remember = object->AddComponent<Kel::RememberTrigger>();
        remember->constantID = 9;
        // An inactive object does not wake with the scene, which lets the record be loaded before
        // the component's own start-up runs.
        object->SetActive(false);
    });
    auto* collider = remember->sceneObject().GetComponent<Ostra::BoxCollider2D>();
    // The collider is off only while the record is made, and on again before loading, so the
    // change seen afterwards comes from the record.
    collider->SetEnabled(false);
    const std::string saved = remember->SaveData();
    collider->SetEnabled(true);

    remember->LoadData(saved);
    EXPECT_FALSE(collider->enabled());
    // Waking is the critical step: this is when the start state would be applied, and the state
    // already loaded has to win over it.
    remember->sceneObject().SetActive(true);
    EXPECT_FALSE(collider->enabled());

    // Without a record the start state applies on waking.
    Kel::RememberTrigger* fresh = nullptr;
    SceneObject* other = SceneObject::Create("Arch");
    // Made inactive so that startState can be set before the component wakes; on an active object
    // the assignment would come after waking.
    other->SetActive(false);
    other->AddComponent<Kel::Kel_Trigger>();
    auto* otherCollider = other->AddComponent<Ostra::BoxCollider2D>();
    fresh = other->AddComponent<Kel::RememberTrigger>();
    fresh->startState = Kel::Kel_OnOff::Off;
    other->SetActive(true);
    EXPECT_FALSE(otherCollider->enabled());
}

// Triggers and colliders keep the same switch in records of their own kind: the 3D collider when
// there is one, and only a record of the component's kind is loaded.
TEST_F(RememberTest, TriggersAndCollidersRestoreTheColliderFromTheirOwnRecordOnly) {
    Start();
    // The same checks run for two component types, with the other type supplying the record that
    // does not fit. Only the type's name in the warning differs.
    auto check = [this]<class Own, class Other>(const char* ownName) {
        SCOPED_TRACE(ownName);
        auto* remember = Make<Own>("Gate", 13);
        auto* collider = remember->sceneObject().template AddComponent<Ostra::BoxCollider>();
        // With both colliders present, saving and loading use the 3D one. The flat collider stays
        // enabled throughout, which shows that it is not touched.
        auto* flat = remember->sceneObject().template AddComponent<Ostra::BoxCollider2D>();
        collider->SetEnabled(false);
        const std::string saved = remember->SaveData();
        auto* other = Make<Other>("Arch", 14);
        other->sceneObject().template AddComponent<Ostra::BoxCollider>();
        const std::string otherText = other->SaveData();

        collider->SetEnabled(true);
        // The foreign record is tried first, on an enabled collider, so a wrong restore could be
        // seen and the later correct one still has something to change.
        remember->LoadData(otherText);
        EXPECT_TRUE(collider->enabled());
        EXPECT_FALSE(remember->loadedData);
        EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Could not restore Gate's " + std::string(ownName)))
            << log.Dump();

        remember->LoadData(saved);
        EXPECT_FALSE(collider->enabled());
        EXPECT_TRUE(flat->enabled()) << "the 2D collider is only used without a 3D one";
        EXPECT_TRUE(remember->loadedData);
    };
    // The type arguments cannot be deduced from the call, hence the explicit operator() form. The
    // log is not cleared between the two runs, but each looks for its own type name, so the first
    // warning cannot satisfy the second check.
    check.template operator()<Kel::RememberTrigger, Kel::RememberCollider>("Kel.RememberTrigger");
    check.template operator()<Kel::RememberCollider, Kel::RememberTrigger>("Kel.RememberCollider");
}

// A record of another kind, or a text that is no record, restores nothing and says so.
TEST_F(RememberTest, ARecordThatDoesNotFitItsComponentIsSkippedWithAWarning) {
    Start();
    auto* lamp = Make<Kel::RememberLight>("Lamp", 10);
    auto* light = lamp->sceneObject().AddComponent<Ostra::Light>();
    light->SetEnabled(false);
    const std::string lightText = lamp->SaveData();

    auto* drawer = Make<Kel::RememberHotspot>("Drawer", 11);
    auto* hotspot = drawer->sceneObject().AddComponent<Kel::Hotspot>();
    // Set in advance so that finding false afterwards proves that the failed load reset it.
    drawer->loadedData = true;
    const int layer = drawer->sceneObject().layer();

    for (const std::string& text : {lightText, std::string("not a record at all")}) {
        SCOPED_TRACE(text);
        // Both texts lead to the same warning; clearing makes sure that the second one produced
        // its own.
        log.Clear();
        drawer->LoadData(text);
        EXPECT_TRUE(hotspot->IsOn());
        EXPECT_EQ(drawer->sceneObject().layer(), layer);
        EXPECT_FALSE(drawer->loadedData);
        EXPECT_TRUE(
            log.Contains(Ostra::LogType::Warning, "Could not restore Drawer's Kel.RememberHotspot (ID 11)"))
            << log.Dump();
        // Raised again for the next text, since the load has just lowered it.
        drawer->loadedData = true;
    }

    // The next component still loads its own record.
    light->SetEnabled(true);
    lamp->LoadData(lightText);
    EXPECT_FALSE(light->enabled());
}

TEST_F(RememberTest, SavePreventedRecordsRestoreNothing) {
    Start();
    auto* remember = Make<Kel::RememberName>("Clock", 12);
    // The flag is set only while saving, so it travels inside the record. It is cleared again
    // before loading, which leaves the record as its one source.
    remember->savePrevented = true;
    const std::string saved = remember->SaveData();
    remember->sceneObject().SetName("Broken clock");
    remember->savePrevented = false;
    remember->LoadData(saved);
    // The name stays as it was changed, while the component takes over the flag and from then on
    // counts as save-prevented itself.
    EXPECT_EQ(remember->sceneObject().name(), "Broken clock");
    EXPECT_TRUE(remember->SavePrevented()) << "takes the record's flag";
}

TEST_F(RememberTest, TransformsGlobalAndLocalUnderARestoredParent) {
    Start();
    auto* shelf = Make<Kel::ConstantID>("Shelf", 20);
    shelf->transform().SetPosition({10, 0, 0});
    auto* table = Make<Kel::ConstantID>("Table", 21);
    table->transform().SetPosition({-5, 2, 0});

    // Both spaces save the same pose and differ once the shelf moves. At 10 with a local offset of
    // 1 the vase stands at 11: the global record stores 11, the local one 1. With the shelf at 20
    // the first gives 11 again and the second 21.
    for (Kel::GlobalLocal space : {Kel::GlobalLocal::Global, Kel::GlobalLocal::Local}) {
        SCOPED_TRACE(static_cast<int>(space));
        auto* vase = Make<Kel::RememberTransform>("Vase", 22);
        vase->saveParent = true;
        vase->transformSpace = space;
        vase->transform().SetParent(&shelf->transform());
        vase->transform().SetLocalPosition({1, 1, 0});
        vase->transform().SetLocalEulerAngles({0, 0, 30});
        vase->transform().SetLocalScale({2, 2, 2});
        const Kel::TransformData data = vase->SaveTransformData();
        EXPECT_EQ(data.parentID, 20);
        EXPECT_FLOAT_EQ(data.LocX, space == Kel::GlobalLocal::Global ? 11.0f : 1.0f);

        // Moving the vase under the table and resetting its pose means that the parent as well as
        // the placement must come from the record.
        vase->transform().SetParent(&table->transform());
        vase->transform().SetLocalPosition({0, 0, 0});
        vase->transform().SetLocalScale({1, 1, 1});
        shelf->transform().SetPosition({20, 0, 0}); // the parent moved since the save
        vase->LoadTransformData(&data);

        EXPECT_EQ(vase->transform().parent(), &shelf->transform());
        if (space == Kel::GlobalLocal::Global)
            ExpectNear(vase->transform().position(), {11, 1, 0});
        else
            ExpectNear(vase->transform().position(), {21, 1, 0});
        EXPECT_NEAR(vase->transform().localEulerAngles().z, 30.0f, 1e-3f);
        ExpectNear(vase->transform().localScale(), {2, 2, 2});
        // Back to the starting place, so the second round begins with the same numbers as the
        // first.
        shelf->transform().SetPosition({10, 0, 0});
        // Destroyed at once because the next round makes another vase with the same ID 22.
        Ostra::DestroyImmediate(&vase->sceneObject());
    }
}

TEST_F(RememberTest, AParentWithoutConstantIDWarnsAndIsDetachedOnLoad) {
    Start();
    SceneObject* plain = SceneObject::Create("Plain");
    plain->transform().SetPosition({3, 0, 0});
    auto* cup = Make<Kel::RememberTransform>("Cup", 23);
    // Without this flag the parent would not be part of the record; with it, a parent that has no
    // ID is worth a warning.
    cup->saveParent = true;
    cup->transform().SetParent(&plain->transform());
    cup->transform().SetLocalPosition({1, 0, 0});
    const Kel::TransformData data = cup->SaveTransformData();
    // 0 stands for no known parent, and loading such a record clears the current one.
    EXPECT_EQ(data.parentID, 0);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Could not save Cup's parent since it has no Constant ID"));
    cup->LoadTransformData(&data);
    EXPECT_EQ(cup->transform().parent(), nullptr);
    // The world position is kept through the detaching: the parent at 3 plus the local offset of 1
    // gives 4.
    ExpectNear(cup->transform().position(), {4, 0, 0});
}

TEST_F(RememberTest, AnObjectInANonPlayerCharactersRightHandHangsThereAgain) {
    Start();
    auto* butler = Make<Kel::ConstantID>("Butler", 30);
    auto* npc = butler->sceneObject().AddComponent<Kel::NPC>();
    SceneObject* hand = SceneObject::Create("RightHand");
    hand->transform().SetParent(&butler->transform());
    // The character knows its hand by this reference. Comparing the tray's parent with it is what
    // turns an ordinary parent into a held item.
    npc->rightHandBone = &hand->transform();
    auto* tray = Make<Kel::RememberTransform>("Tray", 31);
    tray->saveParent = true;
    tray->transform().SetParent(&hand->transform());

    const Kel::TransformData data = tray->SaveTransformData();
    EXPECT_TRUE(data.parentIsNPC);
    EXPECT_FALSE(data.parentIsPlayer);
    // The ID belongs to the character, not to the hand, which has none. Together with heldHand it
    // is enough to find the bone again.
    EXPECT_EQ(data.parentID, 30);
    EXPECT_EQ(data.heldHand, Kel::Hand::Right);

    tray->transform().SetParent(nullptr);
    tray->LoadTransformData(&data);
    EXPECT_EQ(tray->transform().parent(), &hand->transform());
}

TEST_F(RememberTest, ASavePreventedTransformRecordChangesNothingNotEvenTheParent) {
    Start();
    auto* shelf = Make<Kel::ConstantID>("Shelf", 24);
    auto* book = Make<Kel::RememberTransform>("Book", 25);
    book->saveParent = true;
    book->transform().SetParent(&shelf->transform());
    // The flag goes into the record here and is cleared before loading, as the load has to respect
    // the record's flag and not the component's.
    book->SetSavePrevented(true);
    const Kel::TransformData data = book->SaveTransformData();
    EXPECT_TRUE(data.savePrevented);

    book->SetSavePrevented(false);
    book->transform().SetParent(nullptr);
    book->transform().SetPosition({7, 7, 7});
    // The record also names the shelf as parent, so a load that handled the parent before checking
    // the flag would be caught here.
    book->LoadTransformData(&data);
    EXPECT_EQ(book->transform().parent(), nullptr);
    ExpectNear(book->transform().position(), {7, 7, 7});
    EXPECT_TRUE(book->SavePrevented());
}

// The instance number restarts with each run, so a spawned object must not take an identity
// that a stored record holds, nor one a live object has.
TEST_F(RememberTest, SpawnedIdentitiesAreNewAcrossStoredRecordsAndLiveObjects) {
    Start();
    auto* crate = Make<Kel::RememberTransform>("Crate", 500);
    // A linked template marks the object as a spawned copy, and only then does OnSpawn look for a
    // new ID.
    crate->linkedTemplateID = 500;
    auto* extra = crate->sceneObject().AddComponent<Kel::RememberName>();
    extra->constantID = 500;
    // The search starts from this number and counts up until nothing holds it. The next lines
    // occupy the number itself with a script record, the one after with a transform record and the
    // third with a live object, so the first free one is preferred + 3.
    const int preferred = crate->GetInstanceID();

    auto level = std::make_shared<Kel::SingleLevelData>();
    level->allScriptData->push_back(Kel::ScriptData(preferred, std::string("x")));
    auto held = std::make_shared<Kel::TransformData>();
    held->objectID = preferred + 1;
    level->allTransformData->push_back(held);
    // Records of levels held in storage count as taken even though their objects are not in the
    // scene; a reused ID would hand such a record to the wrong object.
    Kel::KickStarter::levelStorage()->allLevelData.push_back(level);
    Make<Kel::ConstantID>("Live", preferred + 2);

    crate->OnSpawn();
    EXPECT_EQ(crate->constantID, preferred + 3);
    // The components on one object share a single ID, so the name component has to follow the
    // transform component.
    EXPECT_EQ(extra->constantID, preferred + 3);
    EXPECT_TRUE(
        log.Contains("Spawned new instance of Crate, given new ID: " + std::to_string(preferred + 3)));

    // Without a linked template the object keeps its identity.
    auto* statue = Make<Kel::RememberTransform>("Statue", 600);
    statue->OnSpawn();
    EXPECT_EQ(statue->constantID, 600);
}

TEST_F(RememberTest, AnAnimatorSavedMidTransitionComesBackInTheStateItWasEntering) {
    Start();
    auto clip = [](const char* name, float length, Ostra::WrapMode mode) {
        auto made = std::make_shared<Ostra::AnimationClip>(name, length);
        made->wrapMode = mode;
        return made;
    };
    auto controller = std::make_shared<Ostra::AnimatorController>("Hero");
    controller->AddState(0, "Idle", clip("idle", 1.0f, Ostra::WrapMode::Loop));
    controller->AddState(0, "Walk", clip("walk", 1.0f, Ostra::WrapMode::Loop));
    controller->AddState(0, "Wave", clip("wave", 1.0f, Ostra::WrapMode::Once));
    controller->AddLayer("Face").defaultWeight = 0.5f;
    controller->AddState(1, "Calm", clip("calm", 1.0f, Ostra::WrapMode::Loop));
    controller->AddState(1, "Smile", clip("smile", 2.0f, Ostra::WrapMode::Loop));

    auto* remember = Make<Kel::RememberAnimator>("Hero", 50);
    auto* animator = remember->sceneObject().AddComponent<Ostra::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    animator->Play("Walk", 0);
    animator->Update(0.0f);
    // Two seconds of a one-second loop, plus the 0.25 below, make 2.25 loops. Only the fraction
    // matters for a looping state, so 0.25 is saved.
    animator->Update(2.0f); // looping: 2.25 loops in after the next step
    animator->CrossFade("Smile", 0.5f, 1);
    // Half of the 0.5 fade has passed, so layer 1 is between Calm and Smile when it is saved.
    animator->Update(0.25f);
    animator->SetLayerWeight(1, 0.75f);
    ASSERT_TRUE(animator->IsInTransition(1));
    // Read from the animator instead of being written as a number, because the saved text must
    // match the entering state's own time.
    const float smileTime = animator->GetNextAnimatorStateInfo(1).normalizedTime;

    const auto data = Kel::Serializer::LoadScriptData<Kel::AnimatorData>(remember->SaveData());
    ASSERT_TRUE(data);
    // One piece for each layer, made of the state's name hash and its time and closed by a bar.
    // Layer 1 is in transition, so it writes Smile, the state being entered, and not Calm.
    EXPECT_EQ(data->stateData, std::to_string(Ostra::Animator::StringToHash("Walk")) + ",0.25|" +
                                   std::to_string(Ostra::Animator::StringToHash("Smile")) + "," +
                                   Ostra::StringUtil::FloatToString(smileTime) + "|");
    // The base layer is left out of the weights, so with two layers there is a single entry.
    EXPECT_EQ(data->layerWeightData, "0.75|");
    const std::string saved = remember->SaveData();

    // Both layers and the weight are moved away from the saved values, so what is found after
    // loading can only come from the record.
    animator->Play("Idle", 0, 0.0f);
    animator->Play("Calm", 1, 0.0f);
    animator->SetLayerWeight(1, 0.0f);
    animator->Update(0.0f);
    remember->LoadData(saved);
    // A step of zero length makes the requested states current without advancing their times, so
    // these can be compared with the saved ones.
    animator->Update(0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
    // The fade itself is not resumed: the layer stands fully in the state it was heading for.
    EXPECT_FALSE(animator->IsInTransition(1));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Smile"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, smileTime, 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.75f);
    EXPECT_TRUE(remember->loadedData);

    // A non-looping state past its end is saved at 1.
    animator->Play("Wave", 0, 0.0f);
    animator->Update(0.0f);
    // This runs 1.5 seconds into a clip of one second that does not loop, which would otherwise
    // give a time of 1.5.
    animator->Update(1.5f);
    const auto wave = Kel::Serializer::LoadScriptData<Kel::AnimatorData>(remember->SaveData());
    ASSERT_TRUE(wave);
    // Only the beginning is compared, since the piece for layer 1 follows and its time has moved
    // on.
    EXPECT_TRUE(wave->stateData.starts_with(std::to_string(Ostra::Animator::StringToHash("Wave")) + ",1|"))
        << wave->stateData;
}

TEST_F(RememberTest, AParameterTextWithFewerPiecesLeavesTheRestAlone) {
    Start();
    auto controller = std::make_shared<Ostra::AnimatorController>("Hero");
    controller->AddState(0, "Idle");
    controller->AddParameter("Speed", Ostra::AnimatorControllerParameterType::Float);
    controller->AddParameter("Count", Ostra::AnimatorControllerParameterType::Int);
    auto* remember = Make<Kel::RememberAnimator>("Hero", 51);
    auto* animator = remember->sceneObject().AddComponent<Ostra::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    Kel::AnimatorData data;
    // One value for two parameters. Values are matched by position, so 2.5 goes to Speed, and
    // Count has no piece and keeps its 4.
    data.parameterData = "2.5|";
    animator->SetInteger("Count", 4);
    remember->LoadData(Kel::Serializer::SaveScriptData(data));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Count"), 4);
}

TEST_F(RememberTest, ParticleSystemsComeBackPausedOrStoppedAtTheSavedTime) {
    Start();
    auto* remember = Make<Kel::RememberParticleSystem>("Smoke", 60);
    auto* particles = remember->sceneObject().AddComponent<Ostra::ParticleSystem>();
    particles->Play();
    // Ten steps of 0.1 move the system well away from time zero, so a load that lost the time
    // would be noticed.
    RunFrames(10, 0.1f);
    particles->Pause();
    const float pausedAt = particles->time();
    const std::string paused = remember->SaveData();
    particles->Stop(true, Ostra::ParticleSystemStopBehavior::StopEmittingAndClear);
    // Taken after stopping and clearing, so there are two records of the same system in different
    // states. Before each load the system is set playing, as both must end that.
    const std::string stopped = remember->SaveData();

    particles->Play();
    remember->LoadData(paused);
    EXPECT_TRUE(particles->isPaused());
    EXPECT_FLOAT_EQ(particles->time(), pausedAt);
    particles->Play();
    remember->LoadData(stopped);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_FALSE(particles->isPaused());
}

TEST_F(RememberTest, ContainersLoadTheOlderItemAndCountFormAndSkipAnEmptyCollection) {
    Start();
    auto& items = Kel::KickStarter::inventoryManager()->items;
    for (int id : {1, 2}) {
        auto item = std::make_shared<Kel::InvItem>(id);
        // Lets one entry hold more than one piece, as the counts of 3 and 4 below require.
        item->canCarryMultiple = true;
        items.push_back(item);
    }
    auto* remember = Make<Kel::RememberContainer>("Chest", 70);
    auto* container = remember->sceneObject().AddComponent<Kel::Container>();
    Kel::ContainerData older;
    // The older form keeps IDs and counts in two lists that are paired by position: item 1 three
    // times, item 2 four times.
    older._linkedIDs = "1|2";
    older._counts = "3|4";
    remember->LoadData(Kel::Serializer::SaveScriptData(older));
    EXPECT_EQ(container->GetInvCollection().GetCount(1, true), 3);
    EXPECT_EQ(container->GetInvCollection().GetCount(2, true), 4);

    // A record without content in either form does not empty the container, so the count from the
    // load before is still there.
    remember->LoadData(Kel::Serializer::SaveScriptData(Kel::ContainerData()));
    EXPECT_EQ(container->GetInvCollection().GetCount(2, true), 4);

    // Saving now writes the current form. The container is emptied before loading, which proves
    // that the form can be read back on its own.
    const std::string saved = remember->SaveData();
    container->SetInvCollection(Kel::InvCollection());
    remember->LoadData(saved);
    EXPECT_EQ(container->GetInvCollection().GetCount(1, true), 3);
}

TEST_F(RememberTest, AVideoSavedPausedComesBackPausedOnceAndOneAtZeroIsStopped) {
    Start();
    auto clip = std::make_shared<Ostra::VideoClip>("intro", 250, 25.0, 64, 64);
    auto* remember = Make<Kel::RememberVideoPlayer>("Screen", 80);
    auto* player = remember->sceneObject().AddComponent<Ostra::VideoPlayer>();
    // Keeps the player from starting by itself, so what it does below follows from the records.
    player->playOnAwake = false;
    player->SetClip(clip);
    Kel::VideoPlayerData data;
    // The record does not say that the video was playing, so a time above zero is what marks it as
    // paused.
    data.currentTime = 4.0;
    remember->LoadData(Kel::Serializer::SaveScriptData(data));
    // A video must be prepared before it can be moved to a time, and that needs frames to pass;
    // the checks come after them for this reason.
    RunFrames(3);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPaused());
    EXPECT_NEAR(player->time(), 4.0, 1e-6);

    player->Play();
    RunFrames(2);
    // Not playing at time zero is read as stopped, so the running player ends neither playing nor
    // paused.
    data.currentTime = 0.0;
    remember->LoadData(Kel::Serializer::SaveScriptData(data));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isPaused());
}

TEST_F(RememberTest, TracksMatchSnapsByIDWhateverTheirOrder) {
    Start();
    auto* remember = Make<Kel::RememberTrack>("Rail", 90);
    auto* track = remember->sceneObject().AddComponent<Kel::DragTrack>();
    track->allTrackSnapData = {Kel::TrackSnapData(0.0f, {}), Kel::TrackSnapData(1.0f, {0})};
    Kel::TrackData data;
    // The pieces are in the opposite order to the snaps. Matching by position would disable the
    // first snap; matching by ID disables the second.
    data.enabledStates = "1:0|0:1|";
    remember->LoadData(Kel::Serializer::SaveScriptData(data));
    EXPECT_TRUE(track->GetSnapData(0)->IsEnabled());
    EXPECT_FALSE(track->GetSnapData(1)->IsEnabled());
}

TEST_F(RememberTest, AVisibilityFaderResumesAFadeFromTheSavedAlphaAndColourNeedsSaveColour) {
    Start();
    auto* faded = Make<Kel::RememberVisibility>("Ghost", 100);
    auto* sprite = faded->sceneObject().AddComponent<Ostra::SpriteRenderer>();
    auto* fader = faded->sceneObject().AddComponent<Kel::SpriteFader>();
    fader->Fade(Kel::FadeType::fadeOut, 2.0f, 1.0f);
    // 25 steps of 0.02 are half a second of a two-second fade, so the alpha is strictly between
    // its ends, as the two asserts confirm.
    RunFrames(25, 0.02f);
    const float alpha = sprite->color.a;
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);
    const std::string saved = faded->SaveData();
    // The fade is ended and the sprite switched off, so loading has to start the fade again, set
    // the alpha and enable the renderer.
    fader->EndFade();
    sprite->SetEnabled(false);
    faded->LoadData(saved);
    EXPECT_TRUE(fader->isFading);
    EXPECT_EQ(fader->fadeType, Kel::FadeType::fadeOut);
    EXPECT_NEAR(sprite->color.a, alpha, 1e-5f);
    EXPECT_TRUE(sprite->enabled());

    auto* painted = Make<Kel::RememberVisibility>("Painting", 101);
    auto* canvas = painted->sceneObject().AddComponent<Ostra::SpriteRenderer>();
    canvas->color = Ostra::Color(1, 0, 0, 1);
    // The first record is made without colour and the second with it, both while the canvas is
    // red. It is then painted blue, so red afterwards can only come from the second record.
    const std::string plain = painted->SaveData();
    painted->saveColour = true;
    const std::string coloured = painted->SaveData();
    canvas->color = Ostra::Color(0, 0, 1, 1);
    painted->saveColour = false;
    painted->LoadData(plain);
    EXPECT_FLOAT_EQ(canvas->color.b, 1.0f) << "without saveColour the colour is not restored";
    painted->saveColour = true;
    painted->LoadData(coloured);
    EXPECT_FLOAT_EQ(canvas->color.r, 1.0f);
    EXPECT_FLOAT_EQ(canvas->color.b, 0.0f);
}

TEST_F(RememberTest, ConversationsMatchOptionsByPositionAndKeepNewOnes) {
    Start();
    auto* remember = Make<Kel::RememberConversation>("Caller", 110);
    auto* conversation = remember->sceneObject().AddComponent<Kel::Conversation>();
    conversation->options = {std::make_shared<Kel::ButtonDialog>(0, "Hello", true),
                             std::make_shared<Kel::ButtonDialog>(1, "Who is it?", true)};
    conversation->options[0]->hasBeenChosen = true;
    conversation->options[1]->isOn = false;
    // The comma and the bar could be taken for separators in the stored text, so the label must
    // come back whole.
    conversation->options[1]->label = "Who is it, | really?";
    conversation->lastOption = 0;
    const std::string saved = remember->SaveData();

    conversation->options[0]->hasBeenChosen = false;
    conversation->options[1]->isOn = true;
    conversation->options[1]->label = "changed";
    // Options are matched by position, and the record has two; this third one must keep both its
    // label and its off state.
    conversation->options.push_back(std::make_shared<Kel::ButtonDialog>(2, "Goodbye", false));
    conversation->lastOption = -1;
    remember->LoadData(saved);
    EXPECT_TRUE(conversation->options[0]->hasBeenChosen);
    EXPECT_FALSE(conversation->options[1]->isOn);
    EXPECT_EQ(conversation->options[1]->label, "Who is it, | really?");
    EXPECT_FALSE(conversation->options[2]->isOn) << "an option added since the save keeps its state";
    EXPECT_EQ(conversation->options[2]->label, "Goodbye");
    EXPECT_EQ(conversation->lastOption, 0);
}

TEST_F(RememberTest, FootstepsWhoseClipsAreAllMissingKeepTheirClips) {
    Start();
    auto* remember = Make<Kel::RememberFootstepSounds>("Boots", 120);
    auto* steps = remember->sceneObject().AddComponent<Kel::FootstepSounds>();
    auto clip = Ostra::AudioClip::Create("tap", 4410, 1, 44100, false);
    steps->footstepSounds = {clip};
    Kel::FootstepSoundData data;
    // Neither name leads to a clip that can be loaded. Replacing the list with nothing would leave
    // the character silent, so the present clips stay.
    data.walkSounds = "Ostra.AudioClipgone|Ostra.AudioClipaway";
    remember->LoadData(Kel::Serializer::SaveScriptData(data));
    ASSERT_EQ(steps->footstepSounds.size(), 1u);
    EXPECT_EQ(steps->footstepSounds[0], clip);
}

TEST_F(RememberTest, ARendererWithMoreSlotsThanSavedMaterialsKeepsTheExtraOnes) {
    Start();
    auto wood = std::make_shared<Ostra::Material>();
    wood->SetName("Wood");
    auto brass = std::make_shared<Ostra::Material>();
    brass->SetName("Brass");
    auto glass = std::make_shared<Ostra::Material>();
    glass->SetName("Glass");
    // Materials are saved by name and looked up again on load. Only brass has to be registered,
    // because it is the only one in the record.
    Ostra::Resources::Add("Brass", brass);
    auto* remember = Make<Kel::RememberMaterial>("Cabinet", 130);
    auto* renderer = remember->sceneObject().AddComponent<Ostra::MeshRenderer>();
    renderer->SetSharedMaterials({brass});
    const std::string saved = remember->SaveData();
    // Two slots now stand against one saved material: slot 0 takes brass, slot 1 has no entry and
    // keeps glass.
    renderer->SetSharedMaterials({wood, glass});
    remember->LoadData(saved);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0], brass);
    EXPECT_EQ(renderer->sharedMaterials()[1], glass);
}

TEST_F(RememberTest, ASoundThatSurvivesSceneChangesIsOnlyRestoredWhenAGameIsLoaded) {
    Start();
    auto* remember = Make<Kel::RememberSound>("Radio", 140);
    auto* source = remember->sceneObject().AddComponent<Ostra::AudioSource>();
    // 441000 samples at 44100 per second last ten seconds, so the sound cannot run out by itself
    // between the checks.
    source->SetClip(Ostra::AudioClip::Create("tune", 441000, 1, 44100, false));
    auto* sound = remember->sceneObject().AddComponent<Kel::Sound>();
    const std::string stopped = remember->SaveData();
    source->Play();
    sound->surviveSceneChange = true;
    // No game is being loaded here, and the sound is marked to outlive its scene. The stopped
    // record is therefore not applied and the playback goes on.
    remember->LoadData(stopped);
    EXPECT_TRUE(source->isPlaying()) << "re-entering the scene keeps its running playback";
    // With the mark removed the same record takes effect, which shows that the mark alone made the
    // difference.
    sound->surviveSceneChange = false;
    remember->LoadData(stopped);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(RememberTest, TimelineBindingsAreSavedByConstantIDAndBoundAgain) {
    Start();
    auto timeline = std::make_shared<Ostra::TimelineAsset>("Cutscene");
    Ostra::TrackAsset& first = timeline->CreateTrack("Unnamed");
    Ostra::TrackAsset& second = timeline->CreateTrack("Camera");
    auto* remember = Make<Kel::RememberTimeline>("Director", 150);
    remember->saveBindings = true;
    auto* director = remember->sceneObject().AddComponent<Ostra::PlayableDirector>();
    director->playOnAwake = false;
    director->SetPlayableAsset(timeline);
    SceneObject* plain = SceneObject::Create("Plain");
    auto* camera = Make<Kel::ConstantID>("Camera", 151);
    // This object has no constant ID, so its track is written as 0; the camera's is written as
    // 151. One entry for each track, in track order, gives "0,151".
    director->SetGenericBinding(&first, plain);
    director->SetGenericBinding(&second, &camera->sceneObject());

    const std::string saved = remember->SaveData();
    const auto data = Kel::Serializer::LoadScriptData<Kel::TimelineData>(saved);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->trackObjectData, "0,151");
    EXPECT_FALSE(data->isPlaying);

    // Both bindings are cleared so that the load must set them. The entry 0 finds no object and
    // its track stays unbound.
    director->SetGenericBinding(&first, nullptr);
    director->SetGenericBinding(&second, nullptr);
    remember->LoadData(saved);
    EXPECT_EQ(director->GetGenericBinding(&first), nullptr);
    EXPECT_EQ(director->GetGenericBinding(&second), &camera->sceneObject());
}

TEST_F(RememberTest, MoveablesAndCharactersRestoreTheirPlacementAndSwitch) {
    Start();
    auto* crate = Make<Kel::RememberMoveable>("Crate", 160);
    crate->transform().SetPosition({1, 2, 3});
    crate->transform().SetLocalScale({2, 2, 2});
    // For a moveable the layer is the on and off switch: being on the deactivated layer is saved
    // as off and restored as that layer.
    crate->sceneObject().SetLayer(Ostra::LayerMask::NameToLayer(settings->deactivatedLayer));
    const std::string crateSaved = crate->SaveData();
    crate->transform().SetPosition({0, 0, 0});
    crate->transform().SetLocalScale({1, 1, 1});
    crate->sceneObject().SetLayer(Ostra::LayerMask::NameToLayer(settings->hotspotLayer));
    crate->LoadData(crateSaved);
    ExpectNear(crate->transform().position(), {1, 2, 3});
    ExpectNear(crate->transform().localScale(), {2, 2, 2});
    EXPECT_EQ(crate->sceneObject().layer(), Ostra::LayerMask::NameToLayer(settings->deactivatedLayer));
    EXPECT_TRUE(crate->loadedData);

    auto* butler = Make<Kel::RememberNPC>("Butler", 161);
    auto* hotspot = butler->sceneObject().AddComponent<Kel::Hotspot>();
    butler->sceneObject().AddComponent<Kel::NPC>();
    butler->transform().SetPosition({4, -1, 0});
    // The character's record covers its hotspot too, so the switch has to return along with the
    // position.
    hotspot->TurnOff();
    const std::string butlerSaved = butler->SaveData();
    butler->transform().SetPosition({0, 0, 0});
    hotspot->TurnOn();
    butler->LoadData(butlerSaved);
    ExpectNear(butler->transform().position(), {4, -1, 0});
    EXPECT_FALSE(hotspot->IsOn());
    EXPECT_TRUE(butler->loadedData);
}

TEST_F(RememberTest, ADraggableOnATrackReturnsToItsSavedPlaceAlongIt) {
    Start();
    // Creates the object inactive, lets the caller add and set up components, and only then
    // activates it. The components therefore wake with their fields, such as the track reference,
    // already filled in.
    auto spawn = [](const std::string& name, Vector3 position, const std::function<void(SceneObject&)>& add) {
        SceneObject* object = SceneObject::Create(name);
        object->SetActive(false);
        object->transform().SetPosition(position);
        add(*object);
        object->SetActive(true);
        return object;
    };
    Kel::DragTrack_Straight* rail = nullptr;
    spawn("Rail", {0, 0, 5}, [&](SceneObject& object) {
        rail = object.AddComponent<Kel::DragTrack_Straight>();
        object.AddComponent<Kel::ConstantID>()->constantID = 170;
    });
    Kel::Moveable_Drag* drag = nullptr;
    Kel::RememberMoveable* remember = nullptr;
    spawn("Knob", {0, 0, 5}, [&](SceneObject& object) {
        drag = object.AddComponent<Kel::Moveable_Drag>();
        // The track has to be set before the knob wakes, and the rail must have been spawned by
        // then.
        drag->track = rail;
        remember = object.AddComponent<Kel::RememberMoveable>();
        remember->constantID = 171;
    });
    // Gives the knob a frame to settle on its track before it is placed along it.
    RunFrames(1);
    rail->SetPositionAlong(0.75f, drag);
    const std::string saved = remember->SaveData();
    const auto data = Kel::Serializer::LoadScriptData<Kel::MoveableData>(saved);
    ASSERT_TRUE(data);
    // The track is stored by its constant ID and the place as a fraction of its length, so the
    // pair is enough to put the knob back.
    EXPECT_EQ(data->trackID, 170);
    EXPECT_FLOAT_EQ(data->trackValue, 0.75f);

    rail->SetPositionAlong(0.1f, drag);
    remember->LoadData(saved);
    EXPECT_EQ(drag->track.Get(), rail);
    EXPECT_FLOAT_EQ(drag->trackValue, 0.75f);
    // The saved place is 0.75. From the rail's origin at (0, 0, 5) this is 1.5 upwards, so the
    // straight track is 2 units long along y.
    ExpectNear(drag->transform().position(), {0, 1.5f, 5});
}

TEST_F(RememberTest, ANavMeshHoleWithoutConstantIDIsLeftOutWithAWarning) {
    Start();
    auto* remember = Make<Kel::RememberNavMesh2D>("Floor", 180);
    auto* mesh = remember->sceneObject().AddComponent<Kel::NavigationMesh>();
    auto* kept = Make<Kel::ConstantID>("Rug", 181)->sceneObject().AddComponent<Ostra::PolygonCollider2D>();
    auto* unnamed = SceneObject::Create("Puddle")->AddComponent<Ostra::PolygonCollider2D>();
    // Two holes, of which only the rug can be named in the record; the puddle has no ID and is
    // dropped with a warning, while the rest is still saved.
    mesh->polygonColliderHoles = {kept, unnamed};
    const std::string saved = remember->SaveData();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot save Floor's holes because Puddle has no Constant ID!"));
    // Emptied first, so the single hole found after loading was looked up by its ID 181.
    mesh->polygonColliderHoles.clear();
    remember->LoadData(saved);
    ASSERT_EQ(mesh->polygonColliderHoles.size(), 1u);
    EXPECT_EQ(mesh->polygonColliderHoles[0].Get(), kept);
}

} // namespace
} // namespace KelTest
