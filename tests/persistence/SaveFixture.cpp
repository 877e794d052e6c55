/*
 * Builds a small running game for save tests: two inventory items, three global variables and two
 * scenes. SetUp registers the managers before it fills them, opens "Room", and then attaches
 * listeners that turn save and load events into strings in one list. SaveAndWait starts a save,
 * runs frames and reads that list to learn how the save ended. KillWriterMidSave uses a forked
 * child to interrupt a writer at a moment nobody controls.
 */
#include "tests/persistence/SaveFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/VariablesManager.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveFileHandler.h"
#include "persistence/SaveSystem.h"
#include "platform/Files.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace KelTest {

using Kel::EventManager;

void SaveTest::SetUp() {
    KelTest::SetUp();
    auto references = RegisterManagers();
    settings->saveFileName = "Test";
    inventoryManager = references->inventoryManager;
    variablesManager = references->variablesManager;
    for (int id : {1, 2}) {
        auto item = std::make_shared<Kel::InvItem>(id);
        item->label = id == 1 ? "Key" : "Coin";
        item->canCarryMultiple = id == 2;
        inventoryManager->items.push_back(item);
    }
    Kel::GVar score(0, Kel::VariableType::Integer);
    score.label = "Score";
    Kel::GVar door(1, Kel::VariableType::Boolean);
    door.label = "DoorOpen";
    Kel::GVar name(2, Kel::VariableType::String);
    name.label = "Name";
    // The tests reach these by ID, not by label: Score and SetScore use 0, and the string tests
    // use 2.
    variablesManager->vars = {score, door, name};
    AddGameScene("Room");
    AddGameScene("Hall");
    LoadAndRun("Room");

    // The listeners are added only after "Room" has started, so nothing raised during the start is
    // in the list.
    EventManager::OnBeforeSaving.Add([this](int id) { events.push_back("Before " + std::to_string(id)); });
    // A null file is recorded as -1, so a test sees a wrong string instead of a crash.
    EventManager::OnFinishSaving.Add([this](Kel::SaveFile* file) {
        events.push_back("After " + std::to_string(file != nullptr ? file->saveID : -1));
    });
    EventManager::OnFailSaving.Add([this](int id) { events.push_back("Fail " + std::to_string(id)); });
    EventManager::OnBeforeLoading.Add([this](Kel::SaveFile* file) {
        events.push_back("LoadBefore " + std::to_string(file != nullptr ? file->saveID : -1));
    });
    EventManager::OnFinishLoading.Add([this] { events.push_back("LoadAfter"); });
    EventManager::OnFailLoading.Add([this](int id) { events.push_back("LoadFail " + std::to_string(id)); });
}

Kel::SaveSystem& SaveTest::Saves() {
    return *Kel::KickStarter::saveSystem();
}

bool SaveTest::SaveAndWait(int saveID, int maxFrames) {
    // Only events added from here on count, so an earlier "After 1" in the list cannot end the
    // wait for a second save.
    const size_t before = events.size();
    Saves().SaveSaveGame(saveID);
    auto ended = [&] {
        for (size_t i = before; i < events.size(); ++i)
            if (events[i].starts_with("After ") || events[i].starts_with("Fail ")) return true;
        return false;
    };
    // Frames take no time here: a threaded save needs real time to write.
    for (int frame = 0; frame < maxFrames && !ended(); ++frame) {
        RunFrames(1);
        if (!ended()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Running out of frames also gives false, since ended() is still false then.
    return ended() && events.back().starts_with("After ");
}

std::string SaveTest::SlotPath(int saveID) const {
    return (dataFolder / ("Test_" + std::to_string(saveID) + ".save")).string();
}

std::string SaveTest::ReadSlot(int saveID) const {
    std::string text;
    Ostra::Files::ReadAllText(SlotPath(saveID), text);
    return text;
}

void SaveTest::WriteSlot(int saveID, const std::string& text) const {
    Ostra::Files::WriteAllText(SlotPath(saveID), text);
}

int SaveTest::Score() const {
    return Kel::GlobalVariables::GetIntegerValue(0);
}

void SaveTest::SetScore(int value) {
    Kel::GlobalVariables::SetIntegerValue(0, value);
}

bool KillWriterMidSave(Kel::iSaveFileHandler& store, const Kel::SaveFile& slot, const std::string& text) {
    const pid_t child = fork();
    if (child < 0) return false;
    // The child works on its own copy of the process: nothing it changes in memory reaches the
    // parent, only what it writes to disk.
    if (child == 0) {
        class Quiet : public Kel::SaveReport {
            void Log(Ostra::LogType, std::string) override {}
            void OnFinishSaveRequest(const Kel::SaveFile&, bool) override {}
        } report;
        // The loop has no exit, so the child is still at work when the signal comes.
        for (;;)
            store.Save(slot, text, report);
    }
    usleep(30000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // waitpid has collected the dead child and filled status; WIFSIGNALED would be false if the
    // child had exited by itself.
    return WIFSIGNALED(status);
}

} // namespace KelTest
