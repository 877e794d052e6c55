/*
 * Drives the list elements for saves and profiles through real saving, loading and switching: a
 * test makes saves or profiles, reads the labels slot by slot, clicks a slot and checks the
 * result. SetUp prepares the managers, the test then authors a list, and StartWith puts it in a
 * menu, runs the scene and returns the run-time copy that later steps use. An action list attached
 * to the list reports the value it was given into a vector the test shares, which shows whether it
 * ran and for which slot. Work started by a click may need frames to finish, so the tests run some
 * before checking.
 */
#include "tests/menus/MenusFixture.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionParameter.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/MenuSavesList.h"
#include "persistence/Options.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "runtime/StateHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::Kel_SaveListType;
using Kel::Kel_ShiftInventory;
using Kel::MenuProfilesList;
using Kel::MenuSavesList;
using Kel::MouseState;
using Kel::Options;
using Kel::SaveSystem;

// Records each run of the asset with the value of its integer parameter 0.
class RecordSlot : public Kel::Action {
public:
    explicit RecordSlot(std::shared_ptr<std::vector<int>> into) : slots(std::move(into)) {}
    // The copy shares the vector through its pointer, so values recorded by a clone still reach
    // the test.
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<RecordSlot>(*this); }
    void AssignValues(std::vector<Kel::ActionParameter>* parameters) override {
        // Without a parameter of ID 0 the value becomes -99, which matches no slot, so a parameter
        // that was not passed on shows up in the recorded values.
        const Kel::ActionParameter* parameter = GetParameterWithID(parameters, 0);
        value = parameter != nullptr ? parameter->intValue : -99;
    }
    float Run() override {
        slots->push_back(value);
        return 0.0f;
    }

    std::shared_ptr<std::vector<int>> slots;
    int value = -99;
};

std::shared_ptr<Kel::ActionListAsset> SlotAsset(const std::string& name,
                                                std::shared_ptr<std::vector<int>> slots) {
    auto asset = std::make_shared<Kel::ActionListAsset>(name);
    asset->actionListType = Kel::ActionListType::RunInBackground;
    asset->useParameters = true;
    // The ID 0 has to agree with the lookup in RecordSlot and with the parameterID the tests set
    // on their list; otherwise the clicked slot would not arrive.
    Kel::ActionParameter slot(0);
    slot.parameterType = Kel::ParameterType::Integer;
    slot.label = "Slot";
    asset->parameters = {slot};
    asset->actions = {std::make_shared<RecordSlot>(std::move(slots))};
    return asset;
}

// Works for both list types, which share these fields. They are set after Declare, so they hold
// whatever values it gives them.
template <class List> std::shared_ptr<List> MakeList(int maxSlots) {
    auto list = std::make_shared<List>();
    list->Declare();
    list->title = "Slots";
    list->maxSlots = maxSlots;
    list->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    list->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    list->slotSize = Ostra::Vector2(200.0f, 30.0f);
    return list;
}

// Saves under the prefix "Test", at most 10, labelled "Save " + ID; the list's menu is on.
class MenuSavesListTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        references = RegisterManagers();
        settings = references->settingsManager;
        settings->saveFileName = "Test";
        settings->maxSaves = 10;
        settings->saveTimeDisplay = Kel::SaveTimeDisplay::None;
        // Registered with the fixture as owner, so that TearDown can remove it by that owner.
        Kel::EventManager::OnFinishLoading.Add([this] { loads.push_back("loaded"); }, this);
    }

    void TearDown() override {
        // The handler captures this fixture, so it must go before the fixture does; a later load
        // would otherwise call into a destroyed object.
        Kel::EventManager::OnFinishLoading.RemoveAllOf(this);
        MenusTest::TearDown();
    }

    // The menu must be with the manager before the scene runs, as the run-time menus are made from
    // it. The returned reference is to the copy, so later changes to the authored list would not
    // show. It must not be used after TearDown.
    template <class List> List& StartWith(std::shared_ptr<List> list) {
        auto menu = MakeMenu(0, "Saves", Kel::AppearType::Manual, 400.0f);
        menu->elements = {list};
        references->menuManager->menus = {menu};
        AddGameScene("Room");
        LoadAndRun("Room");
        RuntimeMenu(0).TurnOn(false);
        RunFrames(1);
        return static_cast<List&>(*RuntimeMenu(0).elements.at(0));
    }

    void Save(std::vector<int> ids) {
        for (int id : ids)
            Kel::KickStarter::saveSystem()->SaveSaveGame(id);
        // The frames let the saves finish; Recalculate then makes the list count its slots anew.
        // Without it the labels could still reflect the saves that existed before.
        RunFrames(2);
        RuntimeMenu(0).Recalculate();
    }

    template <class List> std::vector<std::string> Labels(List& list) {
        std::vector<std::string> labels;
        for (int slot = 0; slot < list.GetNumSlots(); ++slot) {
            // PreDisplay writes the label of one slot, so it has to run before that label is read.
            list.PreDisplay(slot, 0, false);
            labels.push_back(list.labels.at(static_cast<std::size_t>(slot)));
        }
        return labels;
    }

    std::shared_ptr<Kel::References> references;
    std::vector<std::string> loads;
};

TEST_F(MenuSavesListTest, ASaveListEndsWithANewSaveSlotWhileThereIsRoom) {
    struct Case {
        int maxSlots;
        bool showNewSaveOption;
        std::vector<std::string> labels;
        bool newSaveSlot;
    };
    // Three saves in five slots leave room for a fourth, "New save" entry, unless the option is
    // off. With three slots the saves fill the list and the entry is dropped.
    const std::vector<Case> cases = {
        {5, true, {"Save 1", "Save 2", "Save 3", "New save"}, true},
        {5, false, {"Save 1", "Save 2", "Save 3"}, false},
        {3, true, {"Save 1", "Save 2", "Save 3"}, false},
    };
    for (const Case& c : cases) {
        auto authored = MakeList<MenuSavesList>(c.maxSlots);
        authored->showNewSaveOption = c.showNewSaveOption;
        MenuSavesList& list = StartWith(authored);
        Save({1, 2, 3});
        EXPECT_EQ(Labels(list), c.labels) << c.maxSlots << " " << c.showNewSaveOption;
        EXPECT_EQ(list.HasNewSaveSlot(), c.newSaveSlot) << c.maxSlots << " " << c.showNewSaveOption;
        // Called by hand so that each case starts with a fresh scene and no saves from the one
        // before. The last SetUp leaves a valid state for the TearDown that the test framework
        // runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(MenuSavesListTest, TheNewSaveSlotMakesANewSaveAndTheMenuClosesAfterwards) {
    auto slots = std::make_shared<std::vector<int>>();
    auto authored = MakeList<MenuSavesList>(5);
    authored->actionListOnSave = SlotAsset("AfterSave", slots);
    authored->parameterID = 0;
    MenuSavesList& list = StartWith(authored);
    Save({1, 2, 3});
    ASSERT_EQ(list.GetNumSlots(), 4);

    // Slot 3 is the "New save" entry after three saves, and the save gets the next free ID, 4. The
    // action list receives the slot index 3, not that ID.
    EXPECT_TRUE(list.ProcessClick(&RuntimeMenu(0), 3, MouseState::SingleClick));
    RunFrames(3);
    EXPECT_TRUE(SaveSystem::DoesSaveExist(4));
    EXPECT_FALSE(RuntimeMenu(0).IsOn()) << "closed once the save succeeded";
    EXPECT_EQ(*slots, (std::vector<int>{3}));

    // Saving into an existing slot overwrites that save.
    RuntimeMenu(0).TurnOn(false);
    // Four saves plus the new entry now fill all five slots. Slot 1 is "Save 2", so clicking it
    // must leave the count of saves at 4.
    RuntimeMenu(0).Recalculate();
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"Save 1", "Save 2", "Save 3", "Save 4", "New save"}));
    EXPECT_TRUE(list.ProcessClick(&RuntimeMenu(0), 1, MouseState::SingleClick));
    RunFrames(3);
    EXPECT_EQ(*slots, (std::vector<int>{3, 1}));
    EXPECT_EQ(SaveSystem::GetNumSlots(), 4);
}

TEST_F(MenuSavesListTest, EmptySlotsStandForTheirSaveIDs) {
    auto load = MakeList<MenuSavesList>(5);
    load->saveListType = Kel_SaveListType::Load;
    load->allowEmptySlots = true;
    load->emptySlotText = "(empty)";
    MenuSavesList& list = StartWith(load);
    Save({1, 3});
    EXPECT_EQ(list.GetNumSlots(), 5);
    // With empty slots allowed, a slot's position is its save ID: saves 1 and 3 appear in slots 1
    // and 3, and slot 0 stands for ID 0.
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"(empty)", "Save 1", "(empty)", "Save 3", "(empty)"}));
    EXPECT_EQ(list.GetOptionID(3), 3);
    EXPECT_EQ(list.GetMaxOffset(), 5) << "maxSaves 10 over 5 slots";
    EXPECT_TRUE(list.CanBeShifted(Kel_ShiftInventory::ShiftNext));
    // At offset 5 the first slot stands for ID 0 + 5 = 5, and the five slots reach up to ID 9, the
    // last of the ten.
    list.Shift(Kel_ShiftInventory::ShiftNext, 5);
    EXPECT_EQ(list.GetOptionID(0), 5);

    // A save list of empty slots offers a new save in each, and saves under the slot's own ID.
    list.SetOffset(0);
    list.saveListType = Kel_SaveListType::Save;
    RuntimeMenu(0).Recalculate();
    EXPECT_EQ(Labels(list),
              (std::vector<std::string>{"New save", "Save 1", "New save", "Save 3", "New save"}));
    EXPECT_TRUE(list.ProcessClick(&RuntimeMenu(0), 2, MouseState::SingleClick));
    RunFrames(3);
    EXPECT_TRUE(SaveSystem::DoesSaveExist(2));
}

TEST_F(MenuSavesListTest, AFixedSlotSavesUnderItsOwnIDEvenWhileEmpty) {
    auto fixed = MakeList<MenuSavesList>(5);
    fixed->fixedOption = true;
    // The list shows this one option, so it has a single slot despite maxSlots 5, and there is
    // nothing to shift to. Only save 1 exists, so a save under the first free ID would have landed
    // on 2.
    fixed->optionToShow = 7;
    MenuSavesList& list = StartWith(fixed);
    Save({1});
    EXPECT_EQ(list.GetNumSlots(), 1);
    EXPECT_TRUE(list.HasNewSaveSlot());
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"New save"}));
    EXPECT_TRUE(list.ProcessClick(&RuntimeMenu(0), 0, MouseState::SingleClick));
    RunFrames(3);
    EXPECT_TRUE(SaveSystem::DoesSaveExist(7));
    EXPECT_FALSE(SaveSystem::DoesSaveExist(2)) << "not the first free ID";
    EXPECT_FALSE(list.CanBeShifted(Kel_ShiftInventory::ShiftNext));
}

TEST_F(MenuSavesListTest, ALoadSlotLoadsAndClosesTheMenuAtOnce) {
    auto slots = std::make_shared<std::vector<int>>();
    auto load = MakeList<MenuSavesList>(5);
    load->saveListType = Kel_SaveListType::Load;
    load->actionListOnSave = SlotAsset("AfterLoad", slots);
    load->parameterID = 0;
    MenuSavesList& list = StartWith(load);
    Save({1, 2});
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"Save 1", "Save 2"}));
    EXPECT_TRUE(list.ProcessClick(&RuntimeMenu(0), 1, MouseState::SingleClick));
    // Loading takes a number of frames that is not fixed, so the loop waits for the event but
    // gives up after 60. A load that never ends then fails the assertion instead of hanging the
    // test.
    for (int frame = 0; frame < 60 && loads.empty(); ++frame)
        RunFrames(1);
    ASSERT_EQ(loads, (std::vector<std::string>{"loaded"}));
    EXPECT_FALSE(RuntimeMenu(0).IsOn());
    // The value is the slot index; the save that was loaded is ID 2. The list reference is used
    // again below, so the run-time menu has to survive the load.
    EXPECT_EQ(*slots, (std::vector<int>{1}));

    // In a cutscene a click does nothing.
    list.autoHandle = false;
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    // The enforced mode shows in the game state only after an update, and the assertion makes sure
    // the click really happens in a cutscene.
    RunFrames(1);
    ASSERT_EQ(Kel::KickStarter::stateHandler()->gameState(), Kel::GameState::Cutscene);
    EXPECT_FALSE(list.ProcessClick(&RuntimeMenu(0), 0, MouseState::SingleClick));
}

TEST_F(MenuSavesListTest, AProfilesListSwitchesProfiles) {
    settings->useProfiles = true;
    auto slots = std::make_shared<std::vector<int>>();
    auto authored = MakeList<MenuProfilesList>(5);
    authored->actionListOnClick = SlotAsset("AfterSwitch", slots);
    authored->parameterID = 0;
    MenuProfilesList& list = StartWith(authored);
    ASSERT_EQ(Options::CreateProfile("Ada"), 1);
    ASSERT_EQ(Options::CreateProfile("Bea"), 2);
    // Makes profile 0 active, so the click on "Bea" below is a real change from a known start.
    ASSERT_TRUE(Options::SwitchProfileID(0));
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"Profile 1", "Ada", "Bea"}));

    EXPECT_TRUE(list.ProcessClick(&RuntimeMenu(0), 2, MouseState::SingleClick));
    RunFrames(1);
    EXPECT_EQ(Options::GetActiveProfileID(), 2);
    EXPECT_EQ(*slots, (std::vector<int>{2}));

    // Without the active profile the list never shows it.
    list.showActive = false;
    RuntimeMenu(0).Recalculate();
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"Profile 1", "Ada"}));
    EXPECT_TRUE(list.ProcessClick(&RuntimeMenu(0), 1, MouseState::SingleClick));
    RunFrames(1);
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
    RuntimeMenu(0).Recalculate();
    // With profile 1 active, slot 1 now stands for "Bea", whose ID is 2. A slot's index and its
    // profile's ID part as soon as an earlier profile is hidden.
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"Profile 1", "Bea"}));

    // A failed switch runs nothing.
    list.fixedOption = true;
    // No profile has ID 9, so the single slot has an empty label. The click still counts as
    // handled, but the active profile stays 1 and no third value is recorded.
    list.optionToShow = 9;
    RuntimeMenu(0).Recalculate();
    EXPECT_EQ(Labels(list), (std::vector<std::string>{""}));
    EXPECT_TRUE(list.ProcessClick(&RuntimeMenu(0), 0, MouseState::SingleClick));
    RunFrames(1);
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
    EXPECT_EQ(*slots, (std::vector<int>{2, 1}));
}

} // namespace
} // namespace MenusTest
