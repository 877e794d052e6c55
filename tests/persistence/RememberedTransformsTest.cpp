/*
 * Checks that object placement, parenting and presence survive a round trip, either by leaving a
 * scene and returning or by saving and loading. The fixture registers two scenes and a template,
 * and its helpers change scene or save while running frames until the work is done. Each test
 * alters objects found by their ID, makes the round trip, then finds them by ID again and
 * compares. Pointers taken before a round trip are not relied on afterwards.
 */
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/LevelStorage.h"
#include "persistence/RememberTransform.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "tests/support/kel/KelFixture.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

using Kel::KickStarter;
using Kel::RememberTransform;

// The ID ties a scene object to its stored record, so each object in a scene needs its own.
// Callers set further flags on the returned component, which they do not own.
RememberTransform* MakeRemembered(const std::string& name, int id) {
    auto* remember = Ostra::SceneObject::Create(name)->AddComponent<RememberTransform>();
    remember->constantID = id;
    return remember;
}

// Returns the first match, or null when no object has the ID; the tests use that null to prove an
// object is gone.
RememberTransform* FindRemembered(int id) {
    for (RememberTransform* remember : Ostra::FindObjectsOfType<RememberTransform>(true))
        if (remember->constantID == id) return remember;
    return nullptr;
}

// Compares each axis on its own with a small tolerance, because rotations and parent-relative
// positions pass through float arithmetic. A mismatch is recorded without stopping the test.
void ExpectNear(const Ostra::Vector3& actual, const Ostra::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// "Study" (0) with a chair (31, world space), a table (32) holding a lamp (33, parent space,
// parent remembered), a vase that records its presence (34) and a save-prevented clock (35);
// "Hall" (1). A template "SaveableData/Templates/Crate" carries a remembered transform 40.
class RememberedTransforms : public KelTest::KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        RegisterManagers();
        settings->saveFileName = "Transforms";
        // These values are what a fresh load of the scene gives, so the tests move objects away
        // from them to tell a restored value from a default one.
        AddGameScene("Study", [] {
            MakeRemembered("Chair", 31)->transform().SetPosition(Ostra::Vector3(1.0f, 0.0f, 0.0f));
            RememberTransform* table = MakeRemembered("Table", 32);
            table->transform().SetPosition(Ostra::Vector3(5.0f, 0.0f, 0.0f));
            // The lamp is made without a parent. The tests attach it to the table themselves, so a
            // parent found after the round trip comes from the remembered data.
            RememberTransform* lamp = MakeRemembered("Lamp", 33);
            lamp->transformSpace = Kel::GlobalLocal::Local;
            lamp->saveParent = true;
            MakeRemembered("Vase", 34)->saveScenePresence = true;
            MakeRemembered("Clock", 35)->transform().SetPosition(Ostra::Vector3(2.0f, 2.0f, 2.0f));
        });
        AddGameScene("Hall");
        // Registering the template puts no crate in the scene: ID 40 exists only once a test
        // instantiates it.
        Ostra::Resources::AddTemplate("SaveableData/Templates/Crate", [](Ostra::SceneObject& root) {
            auto* remember = root.AddComponent<RememberTransform>();
            remember->constantID = 40;
            remember->saveScenePresence = true;
        });
        LoadAndRun("Study");
        Kel::EventManager::OnFinishSaving.Add([this](Kel::SaveFile*) { saved = true; });
    }

    Kel::SceneChanger& Changer() { return *KickStarter::sceneChanger(); }
    // Runs frames until the active scene has the requested name, for at most 200 frames, then two
    // more before the caller inspects objects. A failed assertion here ends this helper but not
    // the calling test.
    void Visit(const std::string& scene) {
        ASSERT_TRUE(Changer().ChangeScene(scene, true, false, false));
        for (int i = 0; i < 200 && Ostra::SceneManager::GetActiveScene().name() != scene; ++i)
            RunFrames(1);
        ASSERT_EQ(Ostra::SceneManager::GetActiveScene().name(), scene);
        RunFrames(2);
    }
    // The flag is cleared before the save is requested, so an earlier save cannot count and one
    // that finishes inside the call is still seen. The short sleep gives real time to work outside
    // the frame loop. Returns false if no finish event comes within 1000 frames.
    bool SaveAndWait(int saveID) {
        saved = false;
        KickStarter::saveSystem()->SaveSaveGame(saveID);
        for (int frame = 0; frame < 1000 && !saved; ++frame) {
            RunFrames(1);
            if (!saved) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return saved;
    }

    bool saved = false;
};

TEST_F(RememberedTransforms, LeavingAndReturningRestoresPlacementsParentsAndPresence) {
    FindRemembered(31)->transform().SetPosition(Ostra::Vector3(3.0f, 0.0f, 4.0f));
    FindRemembered(31)->transform().SetEulerAngles(Ostra::Vector3(0.0f, 90.0f, 0.0f));
    RememberTransform* lamp = FindRemembered(33);
    // The parent is set first so that the local position is measured from the table: table (5, 0,
    // 0) plus (0, 1.5, 0) gives the world position (5, 1.5, 0) expected below.
    lamp->transform().SetParent(&FindRemembered(32)->transform());
    lamp->transform().SetLocalPosition(Ostra::Vector3(0.0f, 1.5f, 0.0f));
    RememberTransform* clock = FindRemembered(35);
    clock->SetSavePrevented(true);
    // Moved well away from the scene's (2, 2, 2), so a wrongly restored position would show.
    clock->transform().SetPosition(Ostra::Vector3(9.0f, 9.0f, 9.0f));
    // Destroyed at once, so the vase is already gone when the scene's data is stored on leaving.
    Ostra::DestroyImmediate(&FindRemembered(34)->sceneObject());
    Ostra::Resources::Load<Ostra::Template>("SaveableData/Templates/Crate")
        ->Instantiate()
        ->transform()
        .SetPosition(Ostra::Vector3(0.0f, 0.0f, 7.0f));

    Visit("Hall");
    const Kel::SingleLevelData* stored = KickStarter::levelStorage()->GetLevelData(0);
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(stored->allTransformData.has_value());
    // Chair, table, lamp, clock and crate: the clock has a record although its saving is
    // prevented, while the destroyed vase has none.
    EXPECT_EQ(stored->allTransformData->size(), 5u);
    Visit("Study");

    ExpectNear(FindRemembered(31)->transform().position(), Ostra::Vector3(3.0f, 0.0f, 4.0f));
    ExpectNear(FindRemembered(31)->transform().eulerAngles(), Ostra::Vector3(0.0f, 90.0f, 0.0f));
    lamp = FindRemembered(33);
    ASSERT_NE(lamp->transform().parent(), nullptr);
    EXPECT_EQ(lamp->transform().parent()->sceneObject().name(), "Table");
    ExpectNear(lamp->transform().localPosition(), Ostra::Vector3(0.0f, 1.5f, 0.0f));
    ExpectNear(lamp->transform().position(), Ostra::Vector3(5.0f, 1.5f, 0.0f));
    // A save-prevented record leaves the object as the scene made it.
    ExpectNear(FindRemembered(35)->transform().position(), Ostra::Vector3(2.0f, 2.0f, 2.0f));
    // The scene never sets this flag, so finding it set shows that it came back from the record.
    EXPECT_TRUE(FindRemembered(35)->SavePrevented());
    // Destroyed before leaving: removed again; made from a template: brought back where it was.
    EXPECT_EQ(FindRemembered(34), nullptr);
    RememberTransform* crate = FindRemembered(40);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->sceneObject().name(), "Crate");
    ExpectNear(crate->transform().position(), Ostra::Vector3(0.0f, 0.0f, 7.0f));
}

TEST_F(RememberedTransforms, ATemplateThatCannotBeFoundIsReportedAndTheRestLoads) {
    FindRemembered(31)->transform().SetPosition(Ostra::Vector3(6.0f, 0.0f, 0.0f));
    Visit("Hall");
    Kel::SingleLevelData* stored = KickStarter::levelStorage()->GetLevelData(0);
    ASSERT_NE(stored, nullptr);
    // The record asks for an object that neither the scene nor a template supplies. Placed at the
    // front, it comes before the chair's record, so the chair's restored position shows that
    // loading carried on past it.
    auto missing = std::make_shared<Kel::TransformData>();
    missing->objectID = 77;
    missing->bringBack = true;
    stored->allTransformData->insert(stored->allTransformData->begin(), missing);
    Visit("Study");
    EXPECT_TRUE(
        log.Contains("Could not find Resources template with ID 77 - is it placed in a Resources folder?"));
    EXPECT_EQ(FindRemembered(77), nullptr);
    ExpectNear(FindRemembered(31)->transform().position(), Ostra::Vector3(6.0f, 0.0f, 0.0f));
}

TEST_F(RememberedTransforms, ASavedGameRestoresPlacementsAndParents) {
    FindRemembered(31)->transform().SetPosition(Ostra::Vector3(3.0f, 0.0f, 4.0f));
    RememberTransform* lamp = FindRemembered(33);
    lamp->transform().SetParent(&FindRemembered(32)->transform());
    lamp->transform().SetLocalPosition(Ostra::Vector3(0.0f, 1.5f, 0.0f));
    ASSERT_TRUE(SaveAndWait(1));

    // Undoes the saved state after the save, so the checks below can pass only if loading puts it
    // back.
    FindRemembered(31)->transform().SetPosition(Ostra::Vector3(-8.0f, 0.0f, 0.0f));
    lamp->transform().SetParent(nullptr);
    lamp->transform().SetPosition(Ostra::Vector3(-1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(Kel::SaveSystem::LoadGame(1));
    RunFrames(3);

    ExpectNear(FindRemembered(31)->transform().position(), Ostra::Vector3(3.0f, 0.0f, 4.0f));
    lamp = FindRemembered(33);
    ASSERT_NE(lamp->transform().parent(), nullptr);
    EXPECT_EQ(lamp->transform().parent()->sceneObject().name(), "Table");
    ExpectNear(lamp->transform().position(), Ostra::Vector3(5.0f, 1.5f, 0.0f));
}

} // namespace
