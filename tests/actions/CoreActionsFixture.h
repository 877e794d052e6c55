#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "gamedata/GVar.h"
#include "tests/support/kel/KelFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {
class InvCollection;
class InvItem;
class InventoryManager;
class RuntimeInventory;
} // namespace Kel

namespace KelTest {

// Adds its label to a shared trace when it runs, or "skip " + label when skipped; waits first
// when given seconds (negative: until the end of the frame).
class TraceAction : public Kel::Action {
public:
    TraceAction(std::shared_ptr<std::vector<std::string>> sink, std::string text, float wait)
        : trace(std::move(sink)), label(std::move(text)), seconds(wait) {}
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<TraceAction>(*this); }
    float Run() override;
    void Skip() override;

    std::shared_ptr<std::vector<std::string>> trace;
    std::string label;
    float seconds = 0.0f;
};

// A started game scene with the managers, for the flow, variable, parameter and inventory actions.
class CoreActionsTest : public KelTest {
protected:
    void SetUp() override;

    // A blocking cutscene of the actions on a new object.
    Kel::Cutscene* MakeList(const std::string& name, std::vector<std::shared_ptr<Kel::Action>> actions);
    std::shared_ptr<TraceAction> Note(const std::string& label, float seconds = 0.0f) {
        return std::make_shared<TraceAction>(trace, label, seconds);
    }
    // A run-time global variable; the reference stays valid for the first 32 a test adds.
    Kel::GVar& AddGlobal(int id, Kel::VariableType type, const std::string& label);
    Kel::InvItem& MakeItem(int id, const std::string& label, bool canCarryMultiple = false,
                           int maxCount = 999);
    Kel::RuntimeInventory& Inventory();
    Kel::InvCollection& PlayerItems();
    // The counts of the collection's slots, -1 for an empty one.
    static std::vector<int> Counts(const Kel::InvCollection& collection);
    static int Total(const Kel::InvCollection& collection);

    std::shared_ptr<Kel::InventoryManager> inventoryManager;
    std::shared_ptr<std::vector<std::string>> trace = std::make_shared<std::vector<std::string>>();
};

} // namespace KelTest
