/*
 * Drives saving, loading, deleting, renaming and counting of save games through their actions, and
 * sets options for language and volume. Most save and load tests run an action in a list, let
 * frames pass until the list ends, and compare the strings gathered in events, such as "Saved 2"
 * or "LoadFailed 3", with what should have been reported. Because events and the log build up
 * during a test, set-up saves are followed by a clear wherever their own events would get in the
 * way. Handler counts on OnFinishSaving show whether an action has detached itself; 1 is the
 * fixture's own. A recurring theme is how a slot number becomes a save ID: by position among the
 * found files if there is one, otherwise as the number itself.
 */
#include "tests/actions/SystemActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/ActionParameter.h"
#include "actionlists/JsonAction.h"
#include "actions/ActionManageSaves.h"
#include "actions/ActionOptionSet.h"
#include "actions/ActionPause.h"
#include "actions/ActionSaveCheck.h"
#include "actions/ActionSaveHandle.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/GlobalVariables.h"
#include "menus/Menu.h"
#include "menus/MenuSavesList.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "persistence/OptionsData.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "platform/Files.h"
#include "speech/SpeechManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace KelTest {
namespace {

using Kel::ActionSaveHandle;
using Kel::SaveSystem;
using Ostra::LogType;
using Strings = std::vector<std::string>;

class SaveActions : public SystemActionsTest {
protected:
    SaveSystem& Saves() { return *Kel::KickStarter::saveSystem(); }
    // Saves to the ID through the save system, outside any list.
    void SaveDirectly(int saveID) {
        // Also adds its own "Saved" event, which callers clear if they compare events later.
        Saves().SaveSaveGame(saveID);
        // Gives the save time to end, so callers can rely on the file. That holds for saving
        // without a thread; a threaded save may need longer.
        RunFrames(2);
    }
};

TEST_F(SaveActions, SavingInASlotFinishesWhenTheSaveSystemReportsIt) {
    // Empty menu and element names leave the slot without a list offset. No files have been found
    // yet, so slot 2 becomes save ID 2.
    auto save = ActionSaveHandle::CreateNew_SaveInSlot("", "", 2);
    Kel::Cutscene* list = MakeList("Save", {save});
    list->Interact();
    EXPECT_GE(RunUntilEnded(list), 0);
    EXPECT_EQ(events, (Strings{"Saved 2"}));
    EXPECT_TRUE(SaveSystem::DoesSaveExist(2));
    EXPECT_TRUE(save->recievedCallback);
    EXPECT_EQ(Kel::EventManager::OnFinishSaving.Count(), 1u) << "only the fixture's own handler is left";
}

TEST_F(SaveActions, ALoadThatFailsFinishesThroughTheFailEvent) {
    SaveDirectly(3);
    // The real save made above gives the ID an existing file; replacing its content makes the load
    // fail on reading and not for want of a file.
    Ostra::Files::WriteAllText((dataFolder / "Test_3.save").string(), "not a save");
    events.clear();
    auto load = ActionSaveHandle::CreateNew_LoadFromSlot("", "", 0);
    // Turns the index into a save ID. Read as a slot, 3 would be a position in a list that holds a
    // single save.
    load->selectSaveType = Kel::SelectSaveType::SetSaveID;
    load->saveIndex = 3;
    Kel::Cutscene* list = MakeList("Load", {load});
    list->Interact();
    RunUntilEnded(list);
    EXPECT_EQ(events, (Strings{"LoadFailed 3"}));
    EXPECT_TRUE(load->recievedCallback);
    EXPECT_FALSE(load->isRunning);
}

TEST_F(SaveActions, ContinuingLoadsTheLastSaveOnce) {
    SaveDirectly(1);
    // Continuing goes by this stored ID, so the rest of the test means nothing unless the save has
    // set it.
    ASSERT_EQ(Kel::Options::optionsData->lastSaveID, 1);
    events.clear();
    Kel::Cutscene* list = MakeList("Continue", {ActionSaveHandle::CreateNew_ContinueLast()});
    list->Interact();
    // A fixed number of frames leaves room for a second, unwanted load to show up in events;
    // waiting only for the first would miss it.
    RunFrames(20);
    EXPECT_EQ(events, (Strings{"Loaded"}));
}

TEST_F(SaveActions, NothingToContinueFinishesAtOnce) {
    Kel::Cutscene* list = MakeList("Continue", {ActionSaveHandle::CreateNew_ContinueLast()});
    list->Interact();
    // One frame is the shortest a list can take here, so the action did not wait for a load event.
    EXPECT_EQ(RunUntilEnded(list), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Loaded"), 0);
}

TEST_F(SaveActions, AListEndedWhileWaitingLeavesNoHandlerBehind) {
    auto save = ActionSaveHandle::CreateNew_SaveNew();
    // Saving is refused while it is locked, but the action waits for an event first.
    settings->saveWithThreading = true;
    // The threaded save is meant to be still open when the list is killed two lines on, so the
    // action goes away while it waits.
    Kel::Cutscene* list = MakeList("Save", {save});
    list->Interact();
    list->Kill();
    EXPECT_EQ(Kel::EventManager::OnFinishSaving.Count(), 1u) << "the action's handlers went with its list";
    // Reset by hand, so that a true value found at the end could only come from the save that
    // follows.
    save->recievedCallback = false;
    // Back to unthreaded saving, because SaveDirectly allows just two frames for it.
    settings->saveWithThreading = false;
    SaveDirectly(4);
    EXPECT_FALSE(save->recievedCallback);
}

TEST_F(SaveActions, AnActionGoneBeforeItsThreadedSaveEndsIsReachedByNoEvent) {
    settings->saveWithThreading = true;
    {
        // This pointer is the only owner: the action runs without a list, so it is destroyed at
        // the closing brace while its save is under way.
        auto save = ActionSaveHandle::CreateNew_SaveNew();
        save->Run();
    }
    EXPECT_EQ(Kel::EventManager::OnFinishSaving.Count(), 1u);
    // The worker thread runs in real time and frames alone could pass faster than it writes, hence
    // the sleep. The loop stops at the first event and gives up after 500 rounds, at least a
    // second.
    for (int frame = 0; frame < 500 && events.empty(); ++frame) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The save itself is not cancelled with the action; its event still reaches the fixture.
    EXPECT_EQ(events, (Strings{"Saved 1"}));
}

TEST_F(SaveActions, LockedSavingWarnsAndFinishesAtOnce) {
    // The lock is set before the list starts, so the action meets it on its first run and has no
    // event to wait for.
    Kel::KickStarter::playerMenus()->SetManualSaveLock(true);
    Kel::Cutscene* list = MakeList("Save", {ActionSaveHandle::CreateNew_SaveInSlot("", "", 2)});
    list->actionListType = Kel::ActionListType::RunInBackground;
    list->Interact();
    EXPECT_EQ(RunUntilEnded(list), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(SaveSystem::DoesSaveExist(2));
    EXPECT_GE(log.Count(LogType::Warning), 1);
}

TEST_F(SaveActions, ASlotOfAScrolledListIsItsPositionInTheFullList) {
    settings->maxSaves = 10;
    // Six files are the fewest that give position 5 an entry, which is what offset 3 plus slot 2
    // comes to.
    for (int id : {1, 2, 3, 4, 5, 6})
        SaveDirectly(id);
    Saves().GatherSaveFiles();
    ASSERT_EQ(Saves().foundSaveFiles.size(), 6u);
    auto menu = std::make_shared<Kel::Menu>();
    menu->title = "Saves";
    auto element = std::make_shared<Kel::MenuSavesList>();
    element->title = "List";
    element->offset = 3;
    menu->elements.push_back(element);
    // The action finds the element by menu title and element title, so the menu must be registered
    // here before the list runs.
    Kel::KickStarter::playerMenus()->menus.push_back(menu);
    // Confirms that the element reports the offset as set; a different one would shift the
    // expected position.
    ASSERT_EQ(element->GetOffset(), 3);
    // Read from the list rather than written as a number, so the test does not depend on how found
    // files are sorted. The size assertion above guards the index.
    const int expectedID = Saves().foundSaveFiles[5].saveID;
    events.clear();

    auto overwrite = ActionSaveHandle::CreateNew_SaveInSlot("Saves", "List", 2);
    Kel::Cutscene* list = MakeList("Overwrite", {overwrite});
    list->Interact();
    RunUntilEnded(list);
    EXPECT_EQ(events, (Strings{"Saved " + std::to_string(expectedID)}));
}

// Position 7 has no entry in an empty list, so the number is used as the save ID and "Saved 7" is
// reported.
TEST_F(SaveActions, APositionPastTheFoundFilesSavesByThatNumber) {
    Saves().GatherSaveFiles();
    ASSERT_TRUE(Saves().foundSaveFiles.empty());
    Kel::Cutscene* list = MakeList("Empty slot", {ActionSaveHandle::CreateNew_SaveInSlot("", "", 7)});
    list->Interact();
    RunUntilEnded(list);
    EXPECT_EQ(events, (Strings{"Saved 7"}));
}

TEST_F(SaveActions, SaveIDsTheListNeverShowsAreRefusedWithTheFailEvent) {
    struct Case {
        const char* name;
        std::shared_ptr<ActionSaveHandle> save;
        int saveID;
    };
    // Starts from a slot save and changes only how the number is read, so it goes straight to the
    // ID without a look at the found files.
    auto byID = [](int saveID) {
        auto save = ActionSaveHandle::CreateNew_SaveInSlot("", "", saveID);
        save->selectSaveType = Kel::SelectSaveType::SetSaveID;
        return save;
    };
    // The valid IDs run from 0 to 49. The third case arrives there indirectly: no file is found at
    // position 55, so 55 becomes the ID and is then refused. Earlier cases write no file, which
    // keeps the found list empty for it.
    const std::vector<Case> cases = {
        {"a set ID past the list", byID(60), 60},
        {"a negative set ID", byID(-3), -3},
        {"a slot past the found files and the list", ActionSaveHandle::CreateNew_SaveInSlot("", "", 55), 55},
    };
    for (const Case& c : cases) {
        events.clear();
        Kel::Cutscene* list = MakeList(c.name, {c.save});
        list->Interact();
        // A refusal must still end the list; an action left waiting for a finish event would hang
        // it.
        EXPECT_GE(RunUntilEnded(list), 0) << c.name;
        EXPECT_EQ(events, (Strings{"SaveFailed " + std::to_string(c.saveID)})) << c.name;
        EXPECT_FALSE(
            Ostra::Files::Exists((dataFolder / ("Test_" + std::to_string(c.saveID) + ".save")).string()))
            << c.name;
        EXPECT_TRUE(log.Contains(LogType::Warning, "Cannot save to save ID " + std::to_string(c.saveID) +
                                                       " - only IDs 0 to 49 are listed."))
            << c.name;
    }
    // None of the refused IDs may be stored as the last save, otherwise continuing would later try
    // to load it.
    EXPECT_EQ(Kel::Options::optionsData->lastSaveID, -1) << "continuing still finds no unlisted save";
}

TEST_F(SaveActions, ASkippedCutsceneMakesItsNewSaveOnce) {
    // The five-second pause keeps the cutscene running after the save has finished, so there is
    // still something to skip.
    Kel::Cutscene* list =
        MakeList("Save", {ActionSaveHandle::CreateNew_SaveNew(), Kel::ActionPause::CreateNew(5.0f)});
    list->Interact();
    RunFrames(10);
    ASSERT_EQ(events, (Strings{"Saved 1"}));
    // Skipping hurries through the rest of the list. The save was already made in this run, so the
    // events and the number of saves must stay as they are.
    SkipAsPlayer();
    RunFrames(10);
    EXPECT_FALSE(Kel::ActionListManager::IsListRunning(list));
    EXPECT_EQ(events, (Strings{"Saved 1"}));
    EXPECT_EQ(Saves().GetNumSaves(true), 1);

    events.clear();
    list->Interact();
    // This time the skip comes a single frame after the start, close to the save itself, and still
    // may not produce a second file.
    RunFrames(1);
    SkipAsPlayer();
    RunFrames(10);
    EXPECT_EQ(events, (Strings{"Saved 2"})) << "a new run makes a new save, once";
}

TEST_F(SaveActions, ALoadRefusedAtOnceAnswersFalse) {
    SaveDirectly(3);
    Ostra::Files::WriteAllText((dataFolder / "Test_3.save").string(), "not a save");
    events.clear();
    // No frames pass before the answer is read: false comes straight from the call, and the fail
    // event is raised by then too.
    EXPECT_FALSE(SaveSystem::LoadGame(3));
    // SaveDirectly(3) made 3 the last save, so this meets the same unreadable file and adds the
    // second "LoadFailed 3".
    EXPECT_FALSE(SaveSystem::ContinueGame()) << "the last save is the one that does not load";
    EXPECT_EQ(events, (Strings{"LoadFailed 3", "LoadFailed 3"}));
}

TEST_F(SaveActions, ASlotReadFromAVariableIsUsedAndAMissingVariableStopsTheAction) {
    // The variable is dereferenced at once and must exist. With no files found, its value 4 passes
    // through as save ID 4.
    Kel::GlobalVariables::GetVariable(1)->SetIntegerValue(4);
    auto save = ActionSaveHandle::CreateNew_SaveInSlot("", "", 0);
    save->selectSaveType = Kel::SelectSaveType::SlotIndexFromVariable;
    save->slotVarID = 1;
    Kel::Cutscene* list = MakeList("Save", {save});
    list->Interact();
    RunUntilEnded(list);
    EXPECT_EQ(events, (Strings{"Saved 4"}));

    SaveDirectly(6);
    Saves().GatherSaveFiles();
    ASSERT_EQ(Saves().foundSaveFiles.size(), 2u);
    // Now two files exist, so the value 1 is a position: entry 1 of the found files, which is save
    // 6. Save 4 at position 0 must survive.
    Kel::GlobalVariables::GetVariable(1)->SetIntegerValue(1);
    auto remove = Kel::ActionManageSaves::CreateNew_DeleteSave("", "", 0);
    remove->selectSaveType = Kel::SelectSaveType::SlotIndexFromVariable;
    remove->slotVarID = 1;
    remove->Run();
    EXPECT_TRUE(SaveSystem::DoesSaveExist(4));
    EXPECT_FALSE(SaveSystem::DoesSaveExist(6)) << "the second listed save";

    events.clear();
    // No variable has ID 9. The action has no slot to fall back on, so it warns, saves nothing and
    // lets the list end in its first frame.
    save->slotVarID = 9;
    list->Interact();
    EXPECT_EQ(RunUntilEnded(list), 1) << "finishes at once";
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Could not get save slot index - no variable found."));
    remove->slotVarID = 9;
    remove->Run();
    EXPECT_TRUE(log.Contains(LogType::Warning, "Could not rename save - no variable found."));
    EXPECT_TRUE(SaveSystem::DoesSaveExist(4));
}

TEST_F(SaveActions, TheAutosaveCannotBeRenamed) {
    // ID 0 is the autosave; it has to exist, because its entry is dereferenced below to read the
    // label.
    SaveDirectly(0);
    Kel::GlobalVariables::GetVariable(0)->SetTextValue("New name");
    auto rename = Kel::ActionManageSaves::CreateNew_RenameSave("", "", 0, 0);
    rename->selectSaveType = Kel::SelectSaveType::Autosave;
    // Copied as a string before the action runs, so the comparison is with the old text and not
    // with the entry itself.
    const std::string before = Saves().GetSaveFile(0)->label;
    rename->Run();
    EXPECT_TRUE(log.Contains(LogType::Warning, "The Autosave file cannot be renamed."));
    EXPECT_EQ(Saves().GetSaveFile(0)->label, before);
}

TEST_F(SaveActions, CountingSavesWithoutAutosaves) {
    // Asks whether there are fewer than 1 saves, leaving out autosaves. With none or only save 0
    // the count is 0 and the answer true; save 2 makes it 1, and 1 < 1 is false. The count is
    // taken afresh at each CheckCondition.
    auto check = Kel::ActionSaveCheck::CreateNew_NumberOfSaveGames(1, false, Kel::IntCondition::LessThan);
    check->AssignValues(nullptr);
    EXPECT_TRUE(check->CheckCondition()) << "no save at all";
    SaveDirectly(0);
    EXPECT_TRUE(check->CheckCondition()) << "the autosave does not count";
    SaveDirectly(2);
    EXPECT_FALSE(check->CheckCondition());

    auto empty = Kel::ActionSaveCheck::CreateNew_IsSlotEmpty(2);
    empty->AssignValues(nullptr);
    EXPECT_FALSE(empty->CheckCondition());
    empty->intValue = 5;
    // Resolved again after the change of intValue, so the check works with slot 5, under which
    // nothing was saved.
    empty->AssignValues(nullptr);
    EXPECT_TRUE(empty->CheckCondition());
}

TEST_F(SaveActions, SavingIsPossibleUnlessLocked) {
    auto check = Kel::ActionSaveCheck::CreateNew_IsSavingPossible();
    EXPECT_TRUE(check->CheckCondition());
    Kel::KickStarter::playerMenus()->SetManualSaveLock(true);
    // The same check object changes its answer, so the lock is read when the condition is asked
    // and not when the check is made.
    EXPECT_FALSE(check->CheckCondition());
}

TEST_F(SaveActions, ALanguageIndexPastTheLanguagesWarnsAndChangesNothing) {
    speechManager->languages = {"English", "French"};
    // Two languages give the indexes 0 and 1, so 2 is the first one past the end. The later set to
    // 1 shows that the last valid index is still accepted.
    auto set = Kel::ActionOptionSet::CreateNew_Language(2, Kel::SplitLanguageType::TextAndVoice);
    set->Run();
    EXPECT_TRUE(
        log.Contains(LogType::Warning, "Could not set language to index: 2 - does this language exist?"));
    EXPECT_EQ(Kel::Options::GetLanguage(), 0);
    Kel::ActionOptionSet::CreateNew_Language(1, Kel::SplitLanguageType::TextAndVoice)->Run();
    EXPECT_EQ(Kel::Options::GetLanguage(), 1);
}

TEST_F(SaveActions, VolumesAreKeptBetweenZeroAndOne) {
    struct Case {
        const char* name;
        float setting;
        bool fromParameter;
        float parameterValue;
        float stored;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The order matters, since the stored volume carries over from case to case. The last case
    // expects the 1.0 left by the one before it; had its own setting of 0.3 been used as a
    // fallback, that would show.
    const std::vector<Case> cases = {
        {"from a parameter", 0.2f, true, 1.5f, 1.0f},
        {"below zero", -0.5f, false, 0.0f, 0.0f},
        {"as set", 0.5f, false, 0.0f, 0.5f},
        {"above one", 1.5f, false, 0.0f, 1.0f},
        {"not a number: nothing is set", 0.3f, true, nan, 1.0f},
    };
    for (const Case& c : cases) {
        auto set = Kel::ActionOptionSet::CreateNew_MusicVolume(c.setting);
        std::vector<Kel::ActionParameter> parameters = FloatParameter(c.parameterValue);
        // An ID of -1 means no parameter, so the setting is used. With ID 0 the parameter wins:
        // 1.5 replaces 0.2 and is then cut to 1.0.
        set->volumeParameterID = c.fromParameter ? 0 : -1;
        set->AssignValues(&parameters);
        set->Run();
        EXPECT_FLOAT_EQ(Kel::Options::optionsData->musicVolume, c.stored) << c.name;
    }
    EXPECT_EQ(log.Count(LogType::Warning, "Cannot set a volume that is not a number."), 1);
}

TEST_F(SaveActions, ACopyKeepsTheSettings) {
    auto save = ActionSaveHandle::CreateNew_SaveInSlot("Saves", "List", 2);
    save->updateLabel = true;
    save->selectiveLoad.loadInventory = false;
    // CreateCopy hands back a general action pointer; the cast yields null if the copy came out as
    // another type, which the assertion catches before the fields are read.
    const auto copy = std::dynamic_pointer_cast<ActionSaveHandle>(Kel::JsonAction::CreateCopy(save.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->saveHandling, Kel::SaveHandling::OverwriteExistingSave);
    EXPECT_EQ(copy->menuName, "Saves");
    EXPECT_EQ(copy->elementName, "List");
    EXPECT_EQ(copy->saveIndex, 2);
    EXPECT_TRUE(copy->updateLabel);
    // Changed from its default, while loadScene was left alone, so the nested settings are seen to
    // keep both changed and unchanged values.
    EXPECT_FALSE(copy->selectiveLoad.loadInventory);
    EXPECT_TRUE(copy->selectiveLoad.loadScene);
}

} // namespace
} // namespace KelTest
