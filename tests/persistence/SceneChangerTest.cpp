/*
 * Drives SceneChanger through whole scene changes, preloads and added sub-scenes in a small game
 * of five scenes. The fixture builds the scenes and starts the room; a test then asks for a change
 * and runs frames until it has happened, since loading is spread over later frames. Leaving a
 * scene with storing switched on puts a record into the level storage, and returning rebuilds the
 * scene and applies that record. Small helper components make this visible: remembered numbers
 * show what was restored, and a shared list of notes shows which start-up lists ran. The last
 * tests cover sounds that outlive a scene change.
 */
#include "persistence/SceneChanger.h"
#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListStarter.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/GVar.h"
#include "gamedata/LocalVariables.h"
#include "persistence/LevelStorage.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerStart.h"
#include "persistence/Remember.h"
#include "persistence/SaveSystem.h"
#include "persistence/SubScene.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Time.h"
#include "speech/Sound.h"
#include "tests/support/kel/KelFixture.h"

#include <string>
#include <vector>

namespace {

using Kel::KickStarter;
using Kel::SceneChanger;

// A remembered number, saved as its decimal text.
class RememberNumber : public Kel::Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberNumber"; }
    std::string SaveData() override { return std::to_string(number); }
    // A text that is not a number leaves the current value in place. A freshly built component
    // then keeps its 0, which the test with a malformed record relies on.
    void LoadData(const std::string& stringData) override {
        int value = 0;
        if (Ostra::StringUtil::TryParseInt(stringData, value)) number = value;
    }
    int number = 0;
};

// What the scenes' start-up lists have run.
std::vector<std::string> started;

// Records its text when it runs.
class NoteAction : public Kel::Action {
public:
    std::string_view TypeName() const override { return "Kel.NoteAction"; }
    // Copies the whole action, so a clone notes the same text.
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<NoteAction>(*this); }
    float Run() override {
        started.push_back(text);
        return 0.0f;
    }
    std::string text;
};

// A background list that notes the text, started when its scene starts or is added.
void MakeStarter(const std::string& text) {
    auto* list = Ostra::SceneObject::Create("List " + text)->AddComponent<Kel::Cutscene>();
    list->actionListType = Kel::ActionListType::RunInBackground;
    auto note = std::make_shared<NoteAction>();
    note->text = text;
    // The list does not start itself: a second object holds the starter, which points at the list
    // and runs it on start.
    list->actions = {note};
    auto* starter = Ostra::SceneObject::Create("Starter " + text)->AddComponent<Kel::ActionListStarter>();
    starter->actionList = list;
    starter->runOnStart = true;
}

// A sound that survives scene changes, in the persistent scene, with a clip of ten seconds.
Kel::Sound* MakeSurvivingSound(const std::string& name, int constantID = 0) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    // 441000 samples at 44100 per second make the ten seconds. The source, and the ConstantID if
    // there is one, are added before the Sound, so they are already on the object when it arrives.
    object->AddComponent<Ostra::AudioSource>()->SetClip(
        Ostra::AudioClip::Create("Clip", 441000, 1, 44100, false));
    // An ID of 0 means the object gets no ConstantID component.
    if (constantID != 0) object->AddComponent<Kel::ConstantID>()->constantID = constantID;
    auto* sound = object->AddComponent<Kel::Sound>();
    sound->surviveSceneChange = true;
    Ostra::DontDestroyOnLoad(object);
    return sound;
}

// Returns the first component with the ID, or null. Tests use the result unchecked, so they must
// call this while the room is loaded. After a return to the room it finds the newly built
// component, so a pointer from before the change must not be kept.
RememberNumber* FindNumber(int id) {
    for (RememberNumber* remember : Ostra::FindObjectsOfType<RememberNumber>(true))
        if (remember->constantID == id) return remember;
    return nullptr;
}

// "Room" (0) with two remembered numbers and a local variable, "Hall" (1), "Cellar" (2), "Attic" (3)
// and "Loading" (4); the game starts in the room.
class Scenes : public KelTest::KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        RegisterManagers();
        // The order of these AddGameScene calls sets the build indexes that the tests use as plain
        // numbers. The room's builder runs on each load of the room, so whatever a test changed
        // there is gone on return unless a stored record brings it back.
        AddGameScene("Room", [] {
            Ostra::SceneObject* engine = Ostra::SceneObject::Find("GameEngine");
            Kel::GVar counter(0, Kel::VariableType::Integer);
            counter.label = "Visits";
            engine->GetComponent<Kel::LocalVariables>()->localVars = {counter};
            for (int id : {21, 22}) {
                Ostra::SceneObject* start = Ostra::SceneObject::Create("Start" + std::to_string(id));
                start->AddComponent<Kel::ConstantID>()->constantID = id;
                auto* playerStart = start->AddComponent<Kel::PlayerStart>();
                // Start 21 is the default of a newly built room, so finding 22 after a return can
                // only come from a stored record.
                if (id == 21) engine->GetComponent<Kel::SceneSettings>()->defaultPlayerStart = playerStart;
            }
            for (int id : {11, 12}) {
                auto* remember =
                    Ostra::SceneObject::Create("Number" + std::to_string(id))->AddComponent<RememberNumber>();
                remember->constantID = id;
            }
        });
        // The list is global and outlives a test, so it is emptied before any scene of this test
        // can run a starter.
        started.clear();
        AddGameScene("Hall");
        AddGameScene("Cellar", [] { MakeStarter("cellar"); });
        AddGameScene("Attic", [] { MakeStarter("attic"); });
        AddGameScene("Loading");
        LoadAndRun("Room");
        KickStarter::eventManager();
        // Added after the room has loaded, so the list holds only the changes a test asks for
        // itself.
        Kel::EventManager::OnBeforeChangeScene.Add(
            [this](const std::string& next) { announced.push_back(next); });
    }

    SceneChanger& Changer() { return *KickStarter::sceneChanger(); }
    std::string Active() const { return Ostra::SceneManager::GetActiveScene().name(); }
    // Runs frames until the scene is active; false when it does not become so.
    bool RunUntilActive(const std::string& scene, int maxFrames = 200, float dt = 0.02f) {
        // The scene is tested before each frame, so no frame runs when it is already active. With
        // the default values the wait ends after 200 frames of 0.02 seconds, which is 4 seconds of
        // game time.
        for (int i = 0; i < maxFrames && Active() != scene; ++i)
            RunFrames(1, dt);
        return Active() == scene;
    }

    // Names given to the before-change event, in order. An empty list shows that a refusal came
    // before anything was announced.
    std::vector<std::string> announced;
};

// One request that must be refused. byName decides whether the name or the index is passed on, and
// whileLoading makes the test start another load first.
struct Refusal {
    const char* what;
    int index;
    const char* name;
    bool byName;
    bool whileLoading;
};

TEST_F(Scenes, RefusedChangesReportFalseAndChangeNothing) {
    const Refusal refusals[] = {
        {"index below 0", -1, "", false, false},
        {"empty name", 0, "", true, false},
        {"current index without reload", 0, "", false, false},
        {"current name without reload", 0, "Room", true, false},
        {"index while loading", 2, "", false, true},
        {"name while loading", 0, "Cellar", true, true},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // Manual activation keeps the load of the hall from finishing, so it is still under way
        // when the refused request arrives.
        if (refusal.whileLoading) {
            settings->useAsyncLoading = true;
            settings->manualSceneActivation = true;
            ASSERT_TRUE(Changer().ChangeScene("Hall", false, false, false));
            RunFrames(2);
        }
        // Starting the load of the hall announced a change as well, so list and log are emptied to
        // show just the refused request.
        announced.clear();
        log.Clear();
        const bool loadingBefore = Changer().isLoading;
        const bool changed = refusal.byName ? Changer().ChangeScene(refusal.name, true, false, false)
                                            : Changer().ChangeScene(refusal.index, true, false, false);
        EXPECT_FALSE(changed);
        EXPECT_TRUE(announced.empty());
        EXPECT_EQ(Changer().isLoading, loadingBefore);
        // This checks both ways: the message must appear when a load is under way and must be
        // missing for the other refusals.
        EXPECT_EQ(log.Contains("Cannot switch scene while another scene-loading operation is underway."),
                  refusal.whileLoading);
        // A change that was wrongly accepted would need some frames to show, so the active scene
        // is checked after three.
        RunFrames(3);
        EXPECT_EQ(Active(), "Room");
        if (refusal.whileLoading) {
            // The waiting load is completed and the room opened again with plain loading, so the
            // next case starts from the same state.
            Changer().ActivateLoadedScene();
            ASSERT_TRUE(RunUntilActive("Hall"));
            settings->useAsyncLoading = false;
            settings->manualSceneActivation = false;
            ASSERT_TRUE(Changer().ChangeScene("Room", false, false, false));
            ASSERT_TRUE(RunUntilActive("Room"));
        }
    }
}

TEST_F(Scenes, TheCurrentSceneReloadsWhenForced) {
    // The third argument forces a reload. Without it, a request for the current scene is refused,
    // as the table above shows.
    ASSERT_TRUE(Changer().ChangeScene(0, false, true, false));
    EXPECT_EQ(announced, std::vector<std::string>{"Room"});
    RunFrames(2);
    EXPECT_EQ(Active(), "Room");
    EXPECT_FALSE(Changer().isLoading);
}

TEST_F(Scenes, AnAsyncLoadHoldsBelowNinetyPercentThenWaitsForManualActivation) {
    settings->useAsyncLoading = true;
    settings->manualSceneActivation = true;
    // Stretches the load over several frames, so that rising progress can be seen before the end.
    Ostra::Engine::Instance().asyncLoadFrames = 5;
    std::vector<std::string> awaited;
    Kel::EventManager::OnAwaitSceneActivation.Add([&](const std::string& name) { awaited.push_back(name); });
    ASSERT_TRUE(Changer().ChangeScene("Hall", false, false, false));
    std::vector<float> progress;
    for (int i = 0; i < 100 && awaited.empty(); ++i) {
        RunFrames(1);
        // Read after the frame, so the last entry belongs to the frame in which the await event
        // was raised.
        progress.push_back(Changer().GetLoadingProgress());
    }
    ASSERT_EQ(awaited, std::vector<std::string>{"Hall"});
    ASSERT_GE(progress.size(), 2u);
    // Leaves out the last entry. Until the load is ready, progress may not fall or pass 0.9; the
    // entry taken when activation is awaited is exactly 1.
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
        EXPECT_LE(progress[i], 0.9f);
        EXPECT_LE(progress[i], progress[i + 1]);
    }
    EXPECT_EQ(progress.back(), 1.0f);
    // Twenty more frames change nothing, because the load waits for ActivateLoadedScene however
    // long that takes.
    RunFrames(20);
    EXPECT_EQ(Active(), "Room");
    EXPECT_TRUE(Changer().IsLoading());
    Changer().ActivateLoadedScene();
    EXPECT_TRUE(RunUntilActive("Hall", 5));
    // One more frame after the hall is active lets the changer finish and clear its loading state.
    RunFrames(1);
    EXPECT_FALSE(Changer().IsLoading());
}

TEST_F(Scenes, TheLoadingSceneStaysForTheDelayInRealTimeBeforeAndAfterTheLoad) {
    settings->useLoadingScreen = true;
    settings->useAsyncLoading = true;
    settings->loadingScene = 4;
    settings->loadingDelay = 2.0f;
    ASSERT_TRUE(Changer().ChangeScene("Hall", false, false, false));
    ASSERT_TRUE(RunUntilActive("Loading", 10, 0.1f));
    // The clock is read once the loading scene is on screen, so time spent getting there does not
    // count towards the four seconds. The wait that follows allows 200 frames of 0.1 seconds, 20
    // in all.
    const float shown = Ostra::Time::realtimeSinceStartup();
    ASSERT_TRUE(RunUntilActive("Hall", 200, 0.1f));
    // Two seconds before the load starts, two after it is ready, and the load's own frames.
    EXPECT_GE(Ostra::Time::realtimeSinceStartup() - shown, 4.0f);
}

TEST_F(Scenes, AScrappedPreloadIsReleasedSoALaterAsyncLoadEnds) {
    settings->useAsyncLoading = true;
    std::vector<std::string> preloaded;
    Kel::EventManager::OnCompleteScenePreload.Add(
        [&](const std::string& name) { preloaded.push_back(name); });
    Changer().PreloadScene("Cellar");
    for (int i = 0; i < 100 && preloaded.empty(); ++i)
        RunFrames(1);
    ASSERT_EQ(preloaded, std::vector<std::string>{"Cellar"});

    // A loading scene has to be opened first, so the preloaded cellar cannot be used and is thrown
    // away.
    settings->useLoadingScreen = true;
    settings->loadingScene = 4;
    ASSERT_TRUE(Changer().ChangeScene("Hall", false, false, false));
    EXPECT_TRUE(log.Contains("because the loading scene overrides it - discarding preloaded data."));
    ASSERT_TRUE(RunUntilActive("Hall"));
    EXPECT_EQ(Changer().preloadSceneIndex, -1);

    settings->useLoadingScreen = false;
    ASSERT_TRUE(Changer().ChangeScene("Attic", false, false, false));
    // The highest progress seen is kept from frame to frame. A discarded preload that still held
    // its place would stop this later load from ending, and the value would not reach 1.
    float highest = 0.0f;
    for (int i = 0; i < 100 && Active() != "Attic"; ++i) {
        RunFrames(1);
        highest = std::max(highest, Changer().loadingProgress);
    }
    EXPECT_EQ(highest, 1.0f);
    EXPECT_EQ(Active(), "Attic");
}

TEST_F(Scenes, TheRelativeOffsetAppliesToOnePlacementOnly) {
    Changer().relativePosition = Ostra::Vector3(1.0f, 2.0f, 0.0f);
    // The first call adds the offset, (5, 0, 0) + (1, 2, 0) = (6, 2, 0), and uses it up, so the
    // second call returns its argument unchanged.
    EXPECT_EQ(Changer().GetStartPosition(Ostra::Vector3(5.0f, 0.0f, 0.0f)), Ostra::Vector3(6.0f, 2.0f, 0.0f));
    EXPECT_EQ(Changer().GetStartPosition(Ostra::Vector3(5.0f, 0.0f, 0.0f)), Ostra::Vector3(5.0f, 0.0f, 0.0f));
}

TEST_F(Scenes, AChangeToAnUnknownSceneIsRefusedBeforeTheRoomIsLeft) {
    // The open sub-scene serves as a witness: if the changer had begun to leave the room before it
    // looked up the target, the sub-scene would be closed.
    ASSERT_TRUE(Changer().AddSubScene("Cellar"));
    RunFrames(2);
    for (bool byName : {true, false}) {
        SCOPED_TRACE(byName ? "by name" : "by index");
        // Index 40 lies far past the five scenes, whose last index is 4.
        EXPECT_FALSE(byName ? Changer().ChangeScene("Nowhere", true, false, false)
                            : Changer().ChangeScene(40, true, false, false));
        EXPECT_TRUE(announced.empty());
        EXPECT_TRUE(Changer().SubScenesAreOpen());
        EXPECT_FALSE(Changer().IsLoading());
    }
}

TEST_F(Scenes, AnUnknownNameHasNoBuildIndex) {
    EXPECT_EQ(SceneChanger::NameToIndex("Nowhere"), -1);
    EXPECT_TRUE(log.Contains("The scene named 'Nowhere' was not found in the Build settings."));
    EXPECT_EQ(SceneChanger::NameToIndex("Cellar"), 2);
}

TEST_F(Scenes, LeavingAndReturningRestoresRememberedComponentsAndLocalVariables) {
    FindNumber(11)->number = 7;
    FindNumber(12)->number = 9;
    // A disabled component is neither stored nor restored.
    FindNumber(12)->SetEnabled(false);
    KickStarter::localVariables()->localVars[0].SetIntegerValue(3);
    // The second argument asks for the room to be stored before it is left. Without it there would
    // be no new record to restore from.
    ASSERT_TRUE(Changer().ChangeScene("Hall", true, false, false));
    ASSERT_TRUE(RunUntilActive("Hall"));
    EXPECT_EQ(Changer().PreviousSceneName(), "Room");

    const Kel::SingleLevelData* stored = KickStarter::levelStorage()->GetLevelData(0);
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(stored->allScriptData.has_value());
    // Just one record, since number 12 was disabled when the room was stored.
    ASSERT_EQ(stored->allScriptData->size(), 1u);
    EXPECT_EQ((*stored->allScriptData)[0].objectID, 11);
    EXPECT_EQ((*stored->allScriptData)[0].data.value_or(""), "7");

    ASSERT_TRUE(Changer().ChangeScene("Room", true, false, false));
    ASSERT_TRUE(RunUntilActive("Room"));
    // The stored values are checked after one more frame, which gives the rebuilt room time to
    // start.
    RunFrames(1);
    EXPECT_EQ(FindNumber(11)->number, 7);
    // No record was kept for 12, so it has the 0 of a new component and not the 9 it was given.
    EXPECT_EQ(FindNumber(12)->number, 0);
    EXPECT_EQ(KickStarter::localVariables()->localVars[0].IntegerValue(), 3);

    // Storing the scene again keeps one record for it.
    ASSERT_TRUE(Changer().ChangeScene("Hall", true, false, false));
    ASSERT_TRUE(RunUntilActive("Hall"));
    // Counts in the storage's own list, because GetLevelData returns a single record and would
    // hide a second one for the same scene.
    int roomRecords = 0;
    for (const auto& record : KickStarter::levelStorage()->allLevelData)
        if (record && record->sceneNumber == 0) ++roomRecords;
    EXPECT_EQ(roomRecords, 1);
}

TEST_F(Scenes, TheSceneSettingsChoicesComeBackOnReturn) {
    // This pointer belongs to the room as first loaded and is used only before the change. After
    // the return, the settings are fetched again.
    Kel::SceneSettings* scene = KickStarter::sceneSettings();
    scene->defaultPlayerStart = Ostra::SceneObject::Find("Start22")->GetComponent<Kel::PlayerStart>();
    ASSERT_TRUE(Changer().ChangeScene("Hall", true, false, false));
    ASSERT_TRUE(RunUntilActive("Hall"));
    // The chosen start is stored as its ConstantID, not as a pointer, so it can be found again in
    // the rebuilt room.
    EXPECT_EQ(KickStarter::levelStorage()->GetLevelData(0)->playerStart, 22);
    ASSERT_TRUE(Changer().ChangeScene("Room", true, false, false));
    ASSERT_TRUE(RunUntilActive("Room"));
    RunFrames(1);
    ASSERT_TRUE(KickStarter::sceneSettings()->defaultPlayerStart);
    EXPECT_EQ(KickStarter::sceneSettings()->defaultPlayerStart->name(), "Start22");
}

TEST_F(Scenes, AMalformedRecordIsLeftToItsComponentAndTheRestStillLoads) {
    FindNumber(11)->number = 4;
    FindNumber(12)->number = 5;
    ASSERT_TRUE(Changer().ChangeScene("Hall", true, false, false));
    ASSERT_TRUE(RunUntilActive("Hall"));
    Kel::SingleLevelData* stored = KickStarter::levelStorage()->GetLevelData(0);
    ASSERT_NE(stored, nullptr);
    (*stored->allScriptData)[0].data = "not a number";
    // Nothing in the room has the ID 99. Such a record is skipped with a message and does not stop
    // the others from loading.
    stored->allScriptData->emplace_back(99, "1");
    ASSERT_TRUE(Changer().ChangeScene("Room", true, false, false));
    ASSERT_TRUE(RunUntilActive("Room"));
    RunFrames(1);
    // The first record belonged to number 11. Its text cannot be read, so the number stays at 0,
    // while 12 gets its 5 back.
    EXPECT_EQ(FindNumber(11)->number, 0);
    EXPECT_EQ(FindNumber(12)->number, 5);
    EXPECT_TRUE(log.Contains("No remembered component has the ConstantID 99 - its stored data is skipped."));
}

TEST_F(Scenes, ASubSceneIsAddedSwitchedOffAndRemovedWithItsRecordStored) {
    std::vector<std::string> added;
    Kel::EventManager::OnAddSubScene.Add(
        [&](Kel::SubScene* subScene) { added.push_back(subScene->SceneName()); });
    // Scene 0 is the room itself, which is already open, so it cannot be added. The cellar is
    // refused for the same reason when it is asked for a second time below.
    EXPECT_FALSE(Changer().AddSubScene(0));
    ASSERT_TRUE(Changer().AddSubScene("Cellar"));
    RunFrames(2);
    EXPECT_EQ(added, std::vector<std::string>{"Cellar"});
    Kel::SubScene* cellar = Changer().GetSubScene("Cellar");
    ASSERT_NE(cellar, nullptr);
    // The object is named after the build index, which is 2 for the cellar.
    EXPECT_EQ(cellar->name(), "SubScene 2");
    EXPECT_EQ(Active(), "Room");
    // An added scene brings a GameEngine of its own. It must be switched off, so that the engine
    // of the main scene stays in charge.
    for (Ostra::SceneObject* root : Ostra::SceneManager::GetSceneByName("Cellar").GetRootObjects())
        if (root->name() == "GameEngine") {
            EXPECT_FALSE(root->activeSelf());
        }
    EXPECT_FALSE(Changer().AddSubScene("Cellar"));

    Kel::PlayerData record;
    // Open sub-scenes are written to the player's record both by index and by name.
    Changer().SavePlayerData(record);
    EXPECT_EQ(record.openSubScenes, "2");
    EXPECT_EQ(record.openSubSceneNames, "Cellar");

    // Removing stores the scene's record first, so the level storage holds one for index 2
    // although the scene is gone. Unloading takes some frames, hence the wait.
    EXPECT_TRUE(Changer().RemoveScene("Cellar"));
    RunFrames(3);
    EXPECT_FALSE(Changer().SubScenesAreOpen());
    EXPECT_FALSE(Ostra::SceneManager::GetSceneByName("Cellar").isLoaded());
    EXPECT_NE(KickStarter::levelStorage()->GetLevelData(2), nullptr);
    // With the cellar gone, the room is the last open scene, and removing it is refused.
    EXPECT_FALSE(Changer().RemoveScene(0));
    EXPECT_TRUE(log.Contains("Cannot remove scene 0, as it is the only one open!"));
}

TEST_F(Scenes, AnAddedSubSceneRunsItsOwnStartUpListsOnce) {
    ASSERT_TRUE(Changer().AddSubScene("Cellar"));
    RunFrames(3);
    EXPECT_EQ(started, std::vector<std::string>{"cellar"});
    // Adding the attic must start the attic's list alone. A second "cellar" would mean that
    // start-up had been run again for a scene already open.
    ASSERT_TRUE(Changer().AddSubScene("Attic"));
    RunFrames(3);
    EXPECT_EQ(started, (std::vector<std::string>{"cellar", "attic"}));
    EXPECT_TRUE(Changer().RemoveScene("Attic"));
    RunFrames(3);
    // Only the cellar is left as a sub-scene, so the attic is free to be opened as the main scene.
    EXPECT_EQ(Changer().SubScenes().size(), 1u);
    // Opened as the main scene, the attic's list runs at its start.
    ASSERT_TRUE(Changer().ChangeScene("Attic", true, false, false));
    ASSERT_TRUE(RunUntilActive("Attic"));
    RunFrames(2);
    EXPECT_EQ(started, (std::vector<std::string>{"cellar", "attic", "attic"}));
}

TEST_F(Scenes, SubScenesAreReopenedFromAPlayerRecordSkippingBadParts) {
    Kel::PlayerData record;
    // Parts are separated by '|'. The x is no number and is passed over, and the 3 after it is
    // still opened, which gives two sub-scenes.
    record.openSubScenes = "2|x|3";
    Changer().LoadPlayerData(record, true);
    RunFrames(2);
    EXPECT_NE(Changer().GetSubScene(2), nullptr);
    EXPECT_NE(Changer().GetSubScene(3), nullptr);
    EXPECT_EQ(Changer().SubScenes().size(), 2u);
}

// One setup of a player start. referenceBy is the game-wide setting, chooseBy is the start's own
// choice, and matches is the expected answer. The unused one of number and name holds a value that
// would not match.
struct StartCase {
    const char* what;
    Kel::ChooseSceneBy referenceBy;
    Kel::ChooseSceneBy chooseBy;
    int previousScene;
    const char* previousName;
    bool matches;
};

TEST_F(Scenes, PlayerStartsChooseByThePreviousScene) {
    // The previous scene is index 1, "Hall". When scenes are referenced by number, a name is
    // turned into its index first: "Hall" becomes 1 and matches, even with 0 in the number field.
    // When they are referenced by name, the number 1 becomes "Hall". An empty name and the number
    // -1 lead to no scene and do not match.
    const StartCase cases[] = {
        {"number matches", Kel::ChooseSceneBy::Number, Kel::ChooseSceneBy::Number, 1, "", true},
        {"number differs", Kel::ChooseSceneBy::Number, Kel::ChooseSceneBy::Number, 2, "", false},
        {"name matches index", Kel::ChooseSceneBy::Number, Kel::ChooseSceneBy::Name, 0, "Hall", true},
        {"empty name never matches", Kel::ChooseSceneBy::Number, Kel::ChooseSceneBy::Name, 1, "", false},
        {"by name, name matches", Kel::ChooseSceneBy::Name, Kel::ChooseSceneBy::Name, 0, "Hall", true},
        {"by name, number's name matches", Kel::ChooseSceneBy::Name, Kel::ChooseSceneBy::Number, 1, "", true},
        {"by name, negative number", Kel::ChooseSceneBy::Name, Kel::ChooseSceneBy::Number, -1, "", false},
    };
    Changer().previousGlobalSceneIndex = 1;
    Changer().previousGlobalSceneName = "Hall";
    auto* start = Ostra::SceneObject::Create("Door")->AddComponent<Kel::PlayerStart>();
    EXPECT_EQ(start->fadeSpeed, 0.5f);
    for (const StartCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        settings->referenceScenesInSave = entry.referenceBy;
        start->chooseSceneBy = entry.chooseBy;
        start->previousScene = entry.previousScene;
        start->previousSceneName = entry.previousName;
        EXPECT_EQ(start->MatchesPreviousScene(0), entry.matches);
    }
}

TEST_F(Scenes, AStartForInactivePlayersNeverTakesTheCurrentOne) {
    settings->playerSwitching = Kel::PlayerSwitching::Allow;
    auto* start = Ostra::SceneObject::Create("Door")->AddComponent<Kel::PlayerStart>();
    start->previousScene = -1;
    start->limitByActive = Kel::PlayerStartActiveOption::InactivePlayersOnly;
    // The ID passed in is that of the current player, who is active, so a start limited to
    // inactive players has to turn it down.
    EXPECT_FALSE(start->MatchesPreviousScene(KickStarter::saveSystem()->CurrentPlayerID()));
}

} // namespace

namespace {

TEST_F(Scenes, LeavingASceneRemovesSurvivingSoundsThatAreSilent) {
    // A Ref turns false once its object is destroyed, so it can be tested after the change, when a
    // plain pointer would dangle.
    const Ostra::Ref<Ostra::SceneObject> silent(&MakeSurvivingSound("Silent")->sceneObject());
    Kel::Sound* playing = MakeSurvivingSound("Playing");
    // Started before the scene is left. The ten-second clip is longer than the 4 seconds that
    // RunUntilActive may use, so the sound is still playing when it is checked.
    playing->Play(true);
    const Ostra::Ref<Ostra::SceneObject> kept(&playing->sceneObject());
    ASSERT_TRUE(Changer().ChangeScene("Hall", true, false, false));
    ASSERT_TRUE(RunUntilActive("Hall"));
    RunFrames(1);
    EXPECT_TRUE(log.Contains("Deleting Sound object 'Silent' as it is not currently playing any sound."));
    EXPECT_FALSE(silent);
    EXPECT_TRUE(kept);
}

TEST_F(Scenes, ASoundMeetingItsTwinRemovesItAtTheEndOfTheFrame) {
    Kel::Sound* older = MakeSurvivingSound("Older", 50);
    // The older sound is playing, which shows that a shared ConstantID is enough to remove it;
    // silence is not needed.
    older->Play(true);
    const Ostra::Ref<Ostra::SceneObject> twin(&older->sceneObject());
    Kel::Sound* newer = MakeSurvivingSound("Newer", 50);
    // The newer sound now counts as one that belongs to its scene. It handles the scene start
    // directly, without a scene change, and stays while the surviving twin goes.
    newer->surviveSceneChange = false;
    newer->OnInitialiseScene();
    EXPECT_TRUE(twin) << "removal waits for the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(twin);
    EXPECT_NE(Ostra::SceneObject::Find("Newer"), nullptr);
}

// Two twins handle the same scene start: the first removes the second, which then removes nobody.
TEST_F(Scenes, OfTwoTwinsHandlingOneSceneStartExactlyOneSurvives) {
    const Ostra::Ref<Ostra::SceneObject> first(&MakeSurvivingSound("First", 50)->sceneObject());
    const Ostra::Ref<Ostra::SceneObject> second(&MakeSurvivingSound("Second", 50)->sceneObject());
    // Raised through the event manager so that both sounds handle the same event. Removal waits
    // for the end of the frame, so the second sound still exists when its turn comes and must not
    // remove the first in return.
    KickStarter::eventManager()->Call_OnInitialiseScene();
    RunFrames(1);
    // Each living sound adds 1: a sum of 0 would mean that they removed each other, and 2 that
    // neither acted.
    EXPECT_EQ(static_cast<bool>(first) + static_cast<bool>(second), 1);
}

} // namespace
