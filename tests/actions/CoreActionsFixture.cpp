/*
 * Builds the world for the core action tests and gives them short ways to make lists, variables
 * and items and to count what an inventory holds. SetUp registers the managers, then loads the
 * room, and only then reaches for the run-time variables. The tracing action writes to a list of
 * strings shared with the test, which shows the order in which actions ran.
 */
#include "tests/actions/CoreActionsFixture.h"

#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeVariables.h"
#include "platform/SceneObject.h"

namespace KelTest {

float TraceAction::Run() {
    // The first call with a wait sets the flag and returns the time without logging. The next call
    // finds the flag set, clears it and logs, so a label marks the end of the wait and the action
    // can be run again.
    if (seconds != 0.0f && !isRunning) {
        isRunning = true;
        return seconds;
    }
    isRunning = false;
    trace->push_back(label);
    return 0.0f;
}

void TraceAction::Skip() {
    trace->push_back("skip " + label);
}

void CoreActionsTest::SetUp() {
    KelTest::SetUp();
    inventoryManager = RegisterManagers()->inventoryManager;
    AddGameScene("Room");
    LoadAndRun("Room");
    // Room for the variables a test adds, so that the references AddGlobal gives stay valid.
    Kel::KickStarter::runtimeVariables()->globalVars.reserve(32);
}

Kel::Cutscene* CoreActionsTest::MakeList(const std::string& name,
                                         std::vector<std::shared_ptr<Kel::Action>> actions) {
    auto* list = Ostra::SceneObject::Create(name)->AddComponent<Kel::Cutscene>();
    list->actions = std::move(actions);
    return list;
}

Kel::GVar& CoreActionsTest::AddGlobal(int id, Kel::VariableType type, const std::string& label) {
    auto& globals = Kel::KickStarter::runtimeVariables()->globalVars;
    globals.emplace_back(id, type);
    globals.back().label = label;
    return globals.back();
}

Kel::InvItem& CoreActionsTest::MakeItem(int id, const std::string& label, bool canCarryMultiple,
                                        int maxCount) {
    auto item = std::make_shared<Kel::InvItem>(id);
    item->label = label;
    item->canCarryMultiple = canCarryMultiple;
    item->maxCount = maxCount;
    // The manager's list shares ownership, so the returned reference lasts as long as the item
    // stays listed.
    inventoryManager->items.push_back(item);
    return *item;
}

Kel::RuntimeInventory& CoreActionsTest::Inventory() {
    return *Kel::KickStarter::runtimeInventory();
}

Kel::InvCollection& CoreActionsTest::PlayerItems() {
    return Inventory().PlayerInvCollection();
}

std::vector<int> CoreActionsTest::Counts(const Kel::InvCollection& collection) {
    std::vector<int> counts;
    // Slot order is kept: three items, an empty slot and one item give 3, -1, 1, for which Total
    // gives 4.
    for (const auto& slot : collection.InvInstances())
        counts.push_back(Kel::InvInstance::IsValid(slot) ? slot->Count() : -1);
    return counts;
}

int CoreActionsTest::Total(const Kel::InvCollection& collection) {
    int total = 0;
    for (const auto& slot : collection.InvInstances())
        if (Kel::InvInstance::IsValid(slot)) total += slot->Count();
    return total;
}

} // namespace KelTest
