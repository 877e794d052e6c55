/*
 * Checks that the core actions can be made from their class names, describe themselves as
 * expected, are listed in the catalogue and keep their settings when copied through JSON. One test
 * walks a table of expected answers and compares each new action with its row. The other fills in
 * one action from each of several families, copies it and compares the copy field by field. The
 * actions are made and copied but never run, so their targets can be empty.
 */
#include "tests/actions/CoreActionsFixture.h"

#include "actionlists/ActionsManager.h"
#include "actionlists/JsonAction.h"
#include "actions/ActionContainerSet.h"
#include "actions/ActionInventorySet.h"
#include "actions/ActionParamSet.h"
#include "actions/ActionRunActionList.h"
#include "actions/ActionVarSet.h"
#include "core/KickStarter.h"
#include "gamedata/Container.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace KelTest {
namespace {

using Kel::ActionCategory;

class CoreCatalogue : public CoreActionsTest {};

TEST_F(CoreCatalogue, EachClassIsMadeByItsNameWithItsCategoryTitleAndSockets) {
    struct Case {
        // Held without the "Kel." prefix because the catalogue lists bare names, while creating an
        // action by name and TypeName use the full one.
        const char* className;
        ActionCategory category;
        const char* title;
        // In this table the checks have two sockets, and running in parallel and opening a
        // container have none.
        int sockets;
    };
    const std::vector<Case> cases = {
        {"ActionCheckActionList", ActionCategory::ActionList, "Check running", 2},
        {"ActionComment", ActionCategory::ActionList, "Comment", 1},
        {"ActionParallel", ActionCategory::ActionList, "Run in parallel", 0},
        {"ActionPauseActionList", ActionCategory::ActionList, "Pause or resume", 1},
        {"ActionRunActionList", ActionCategory::ActionList, "Run", 1},
        {"ActionStopActionList", ActionCategory::ActionList, "Kill", 1},
        {"ActionWaitMultiple", ActionCategory::ActionList, "Wait for preceding", 1},
        {"ActionParamCheck", ActionCategory::ActionList, "Check parameter", 2},
        {"ActionParamSet", ActionCategory::ActionList, "Set parameter", 1},
        {"ActionRandomCheck", ActionCategory::Variable, "Check random number", 2},
        {"ActionVarCheck", ActionCategory::Variable, "Check", 2},
        {"ActionVarCopy", ActionCategory::Variable, "Copy", 1},
        {"ActionVarPopup", ActionCategory::Variable, "Pop Up switch", 2},
        {"ActionVarPreset", ActionCategory::Variable, "Assign preset", 1},
        {"ActionVarSequence", ActionCategory::Variable, "Run sequence", 2},
        {"ActionVarSet", ActionCategory::Variable, "Set", 1},
        {"ActionInventorySet", ActionCategory::Inventory, "Add or remove", 1},
        {"ActionInventoryCheck", ActionCategory::Inventory, "Check", 2},
        {"ActionInventoryCheckSelected", ActionCategory::Inventory, "Check selected", 2},
        {"ActionInventoryCrafting", ActionCategory::Inventory, "Crafting", 1},
        {"ActionInventoryInteraction", ActionCategory::Inventory, "Change interaction", 1},
        {"ActionInventorySelect", ActionCategory::Inventory, "Select", 1},
        {"ActionInvProperty", ActionCategory::Inventory, "Property to Variable", 1},
        {"ActionContainerCheck", ActionCategory::Container, "Check", 2},
        {"ActionContainerOpen", ActionCategory::Container, "Open", 0},
        {"ActionContainerSet", ActionCategory::Container, "Add or remove", 1},
    };
    // The catalogue has to be filled before it is read, since the sort check and each lookup below
    // search this same list.
    Kel::KickStarter::actionsManager()->AddLibraryActions();
    const auto& catalogue = Kel::KickStarter::actionsManager()->AllActions;
    // Compares categories alone, so the entries of one category may come in whatever order, but
    // the categories must not be mixed.
    EXPECT_TRUE(std::is_sorted(catalogue.begin(), catalogue.end(), [](const auto& a, const auto& b) {
        return a.category < b.category;
    })) << "listed by category";
    for (const Case& c : cases) {
        const std::shared_ptr<Kel::Action> action = Kel::Action::CreateNew(std::string("Kel.") + c.className);
        // Stops the test at an unknown name, because the lines below use the action without
        // checking it again.
        ASSERT_NE(action, nullptr) << c.className;
        EXPECT_EQ(action->TypeName(), std::string("Kel.") + c.className);
        EXPECT_EQ(action->Category(), c.category) << c.className;
        EXPECT_EQ(action->Title(), c.title) << c.className;
        EXPECT_FALSE(action->Description().empty()) << c.className;
        EXPECT_EQ(action->NumSockets(), c.sockets) << c.className;
        // A class that inherited its parent's Clone would come back as the parent type, and its
        // name would differ here.
        EXPECT_EQ(action->Clone()->TypeName(), action->TypeName()) << c.className;
        EXPECT_TRUE(std::any_of(catalogue.begin(), catalogue.end(),
                                [&](const Kel::ActionType& type) { return type.fileName == c.className; }))
            << c.className << " is listed in the catalogue";
    }
}

// A copy of one action of each category keeps its settings and is a separate object.
TEST_F(CoreCatalogue, CopiesThroughJsonKeepTheSettings) {
    // Serves just as an object to link to, so it needs no actions of its own.
    auto* list = MakeList("Target", {});
    auto run = Kel::ActionRunActionList::CreateNew(list, 3);
    run->runMode = Kel::ActionRunActionList::RunMode::SetParametersAndRun;
    // The -1 sits beside a real ID to show that the length and order of the list survive, and that
    // negative entries are not dropped.
    run->parameterIDs = {4, -1};
    auto runCopy =
        std::dynamic_pointer_cast<Kel::ActionRunActionList>(Kel::JsonAction::CreateCopy(run.get()));
    ASSERT_NE(runCopy, nullptr);
    // The copy must be a new object, or the comparisons below would only be reading the original.
    EXPECT_NE(runCopy.get(), run.get());
    // A link to a scene object has to find the same object again after the trip through text.
    EXPECT_EQ(runCopy->actionList.Get(), list);
    EXPECT_EQ(runCopy->jumpToAction, 3);
    // Nothing here set this field directly: giving CreateNew the index 3 to start from is what
    // turned it off.
    EXPECT_FALSE(runCopy->runFromStart);
    EXPECT_EQ(runCopy->runMode, Kel::ActionRunActionList::RunMode::SetParametersAndRun);
    EXPECT_EQ(runCopy->parameterIDs, (std::vector<int>{4, -1}));

    // The token in the brackets must come back as written, not replaced by the value of a
    // variable.
    auto set = Kel::ActionVarSet::CreateNew_Global(7, std::string("Door [var:1]"));
    // The method is changed to a formula after the action was made with a string. Both values, and
    // the vector too, must survive, so a copy keeps fields that the chosen method may not need.
    set->setVarMethod = Kel::SetVarMethod::Formula;
    set->formula = "2 + 3";
    set->vector3Value = Ostra::Vector3(1, 2, 3);
    auto setCopy = std::dynamic_pointer_cast<Kel::ActionVarSet>(Kel::JsonAction::CreateCopy(set.get()));
    ASSERT_NE(setCopy, nullptr);
    EXPECT_EQ(setCopy->variableID, 7);
    EXPECT_EQ(setCopy->stringValue, "Door [var:1]");
    EXPECT_EQ(setCopy->formula, "2 + 3");
    EXPECT_EQ(setCopy->setVarMethod, Kel::SetVarMethod::Formula);
    EXPECT_EQ(setCopy->vector3Value, Ostra::Vector3(1, 2, 3));

    // Naming a list makes the action change that list's parameter and not one of its own, which is
    // why changeOwn is expected to be false.
    auto param = Kel::ActionParamSet::CreateNew(list, 2, 1.5f);
    param->setParamMethod = Kel::SetParamMethod::Random;
    // Set apart from the 1.5 given above, so a copy that mixed up the two values would be noticed.
    param->floatValueMax = 4.0f;
    auto paramCopy = std::dynamic_pointer_cast<Kel::ActionParamSet>(Kel::JsonAction::CreateCopy(param.get()));
    ASSERT_NE(paramCopy, nullptr);
    EXPECT_FALSE(paramCopy->changeOwn);
    EXPECT_EQ(paramCopy->actionList.Get(), list);
    EXPECT_EQ(paramCopy->parameterID, 2);
    EXPECT_EQ(paramCopy->floatValue, 1.5f);
    EXPECT_EQ(paramCopy->floatValueMax, 4.0f);
    EXPECT_EQ(paramCopy->setParamMethod, Kel::SetParamMethod::Random);

    // The amount 7 and the player 2 also switch on setAmount and setPlayer, so the copy has to
    // carry the flags as well as the numbers.
    auto add = Kel::ActionInventorySet::CreateNew_Add(5, true, 7, 2);
    auto addCopy = std::dynamic_pointer_cast<Kel::ActionInventorySet>(Kel::JsonAction::CreateCopy(add.get()));
    ASSERT_NE(addCopy, nullptr);
    EXPECT_EQ(addCopy->invID, 5);
    EXPECT_TRUE(addCopy->addToFront);
    EXPECT_EQ(addCopy->amount, 7);
    EXPECT_TRUE(addCopy->setAmount);
    EXPECT_TRUE(addCopy->setPlayer);
    EXPECT_EQ(addCopy->playerID, 2);

    auto* chest = Ostra::SceneObject::Create("Chest")->AddComponent<Kel::Container>();
    // The final true asks for the removed items to go to the player, and shows up below as the
    // TransferToPlayer setting. The amount is the 2, not the 3 before it.
    auto take = Kel::ActionContainerSet::CreateNew_Remove(chest, 3, 2, true);
    auto takeCopy =
        std::dynamic_pointer_cast<Kel::ActionContainerSet>(Kel::JsonAction::CreateCopy(take.get()));
    ASSERT_NE(takeCopy, nullptr);
    EXPECT_EQ(takeCopy->container.Get(), chest);
    EXPECT_EQ(takeCopy->containerAction, Kel::ContainerAction::Remove);
    EXPECT_EQ(takeCopy->containerTransfer, Kel::ContainerTransfer::TransferToPlayer);
    EXPECT_EQ(takeCopy->amount, 2);
}

} // namespace
} // namespace KelTest
