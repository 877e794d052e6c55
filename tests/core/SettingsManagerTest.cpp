/*
 * Tests the rules that SettingsManager derives from its plain fields, where a stored choice may be
 * overruled by other settings. Each test builds its own settings object, sets the fields and
 * compares what the rule methods return. Several results also depend on state outside the object:
 * the application's data path, the active scene and the registered templates. Many checks rely on
 * default field values, so changing a default can break them.
 */
#include "tests/support/kel/KelFixture.h"

#include "characters/PlayerTemplate.h"
#include "core/SettingsManager.h"
#include "platform/Application.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using namespace Kel;

class Settings : public KelTest {};

// The prefix is the folder just above the last part of the data path: "/games/Mystery/Data" gives
// "Mystery". A path of one part gives that part, and "/Data" gives nothing because nothing stands
// before the slash.
TEST_F(Settings, SavePrefixComesFromTheDataPathOnce) {
    struct Case {
        std::string dataPath;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/games/Mystery/Data", "Mystery"}, {"Data", "Data"}, {"", ""}, {"/Data", ""}};
    for (const Case& c : cases) {
        SettingsManager asset;
        Ostra::Application::SetDataPath(c.dataPath);
        EXPECT_EQ(asset.SavePrefix(), c.expected) << c.dataPath;
        // If the prefix were worked out again it would now be "Place", so getting the old answer
        // proves that the first one was kept. Rows with an empty prefix are left out of this
        // check.
        Ostra::Application::SetDataPath("/other/Place/Here");
        if (!c.expected.empty()) {
            EXPECT_EQ(asset.SavePrefix(), c.expected) << c.dataPath;
        }
    }
    // A name that is already set is used as it is, whatever the data path says.
    SettingsManager named;
    named.saveFileName = "Kept";
    EXPECT_EQ(named.SavePrefix(), "Kept");
}

// The three results are derived together because they depend on each other: dragging needs items
// that can be selected, and the right-click choice gives way in rows where dragging is on.
TEST_F(Settings, ItemSelectionRules) {
    struct Case {
        const char* name;
        Kel_InteractionMethod method;
        SelectInteractions select;
        bool cycle;
        bool dragDrop;
        InputMethod input;
        bool canSelect;
        bool dragDropRule;
        RightClickInventory rightClick;
    };
    const auto CI = Kel_InteractionMethod::ContextSensitive;
    const auto IH = Kel_InteractionMethod::ChooseInteractionThenHotspot;
    const auto HI = Kel_InteractionMethod::ChooseHotspotThenInteraction;
    const auto MK = InputMethod::MouseAndKeyboard;
    // The third and fourth rows differ only in the cycle flag: with it on, items belong to the
    // interaction cycle and cannot be selected or dragged. The first two differ in dragging, and
    // only without it does the right-click choice survive. The fifth row can select items but
    // still not drag them.
    const std::vector<Case> cases = {
        {"context sensitive", CI, SelectInteractions::ClickingMenu, true, true, MK, true, true,
         RightClickInventory::DoesNothing},
        {"context sensitive, no drag", CI, SelectInteractions::ClickingMenu, true, false, MK, true, false,
         RightClickInventory::ExaminesItem},
        {"items in the interaction cycle", HI, SelectInteractions::CyclingCursorAndClickingHotspot, true,
         true, MK, false, false, RightClickInventory::DoesNothing},
        {"cycle off", HI, SelectInteractions::CyclingCursorAndClickingHotspot, false, true, MK, true, true,
         RightClickInventory::DoesNothing},
        {"cycling cursors under interaction first", IH, SelectInteractions::ClickingMenu, true, true, MK,
         true, false, RightClickInventory::DoesNothing},
        {"touch keeps drag and drop", HI, SelectInteractions::CyclingCursorAndClickingHotspot, false, true,
         InputMethod::TouchScreen, true, true, RightClickInventory::DoesNothing},
    };
    for (const Case& c : cases) {
        SettingsManager s;
        s.interactionMethod = c.method;
        s.selectInteractions = c.select;
        s.cycleInventoryCursors = c.cycle;
        s.inventoryDragDrop = c.dragDrop;
        s.inputMethod = c.input;
        // Each row asks for ExaminesItem, so a result of DoesNothing shows the rule overruling the
        // stored choice.
        s.rightClickInventory = RightClickInventory::ExaminesItem;
        EXPECT_EQ(s.CanSelectItems(false), c.canSelect) << c.name;
        EXPECT_EQ(s.InventoryDragDrop(), c.dragDropRule) << c.name;
        EXPECT_EQ(s.RightClickInventoryRule(), c.rightClick) << c.name;
    }
    // cycleInventoryCursors is left at its default, and this case needs that default to be on, as
    // the "cycle off" row shows. Passing true to CanSelectItems is what brings the warning checked
    // next.
    SettingsManager cycling;
    cycling.interactionMethod = HI;
    cycling.selectInteractions = SelectInteractions::CyclingCursorAndClickingHotspot;
    EXPECT_FALSE(cycling.CanSelectItems(true));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Inventory items cannot be selected with this combination of "
                             "settings - they are included in Interaction cycles instead."));
}

TEST_F(Settings, TouchAndCursorRules) {
    struct Case {
        InputMethod input;
        bool offset;
        MovementMethod movement;
        bool canUseCursor, canDragCursor, clickOff, mouseOver;
    };
    // A touch screen has a usable cursor only when the cursor is offset from the finger, and
    // first-person movement takes it away again: the last two rows differ in movement alone. A
    // mouse cursor is usable but is not dragged.
    const std::vector<Case> cases = {
        {InputMethod::MouseAndKeyboard, false, MovementMethod::PointAndClick, true, false, false, true},
        {InputMethod::TouchScreen, false, MovementMethod::PointAndClick, false, false, true, false},
        {InputMethod::TouchScreen, true, MovementMethod::PointAndClick, true, true, false, true},
        {InputMethod::TouchScreen, true, MovementMethod::FirstPerson, false, false, true, false},
    };
    for (const Case& c : cases) {
        SettingsManager s;
        s.inputMethod = c.input;
        s.offsetTouchCursor = c.offset;
        s.movementMethod = c.movement;
        // Each row asks for menus on hovering. Where nothing can hover, the rule must fall back to
        // clicking, or the menu could never be opened.
        s.seeInteractions = SeeInteractions::CursorOverHotspot;
        EXPECT_EQ(s.CanUseCursor(), c.canUseCursor);
        EXPECT_EQ(s.CanDragCursor(), c.canDragCursor);
        EXPECT_EQ(s.CanClickOffInteractionMenu(), c.clickOff);
        EXPECT_EQ(s.MouseOverForInteractionMenu(), c.mouseOver);
        EXPECT_EQ(s.SeeInteractionsRule(),
                  c.mouseOver ? SeeInteractions::CursorOverHotspot : SeeInteractions::ClickOnHotspot);
    }
}

// The settings object is changed step by step, so each check depends on the assignments above it;
// the first two use untouched defaults.
TEST_F(Settings, SmallRules) {
    SettingsManager s;
    EXPECT_FLOAT_EQ(s.GetDestinationThreshold(0.1f), 0.3f);
    EXPECT_EQ(s.InventoryInteractionsRule(), InventoryInteractions::Single);
    // The inventory rule gives Multiple only after both of these fields are set; the same object
    // gave Single before.
    s.interactionMethod = Kel_InteractionMethod::ChooseInteractionThenHotspot;
    s.inventoryInteractions = InventoryInteractions::Multiple;
    EXPECT_EQ(s.InventoryInteractionsRule(), InventoryInteractions::Multiple);
    EXPECT_TRUE(s.CanGiveItems());
    EXPECT_FALSE(s.PlayerCanReverse());
    s.movementMethod = MovementMethod::FirstPerson;
    EXPECT_TRUE(s.PlayerCanReverse());
    EXPECT_TRUE(s.IsInFirstPerson());
}

// Asking for the ratio or its enforcement turns the old on/off flag into the newer Fixed setting.
// Reading therefore changes the object: the flag is cleared afterwards, while the ratio of 1.75 is
// kept. With no ratio enforced the answer is -1.
TEST_F(Settings, LegacyAspectRatioIsUpgraded) {
    SettingsManager s;
    EXPECT_FLOAT_EQ(s.AspectRatio(), -1.0f);
    s.forceAspectRatio = true;
    s.wantedAspectRatio = 1.75f;
    EXPECT_FLOAT_EQ(s.AspectRatio(), 1.75f);
    EXPECT_EQ(s.AspectRatioEnforcementRule(), AspectRatioEnforcement::Fixed);
    EXPECT_FALSE(s.forceAspectRatio);
}

TEST_F(Settings, PlayerEntries) {
    SettingsManager s;
    auto hero = Ostra::Resources::AddTemplate("Hero", [](Ostra::SceneObject&) {});
    // The IDs are out of order and differ from the positions, so a lookup by index would be
    // caught. The default entry, ID 2, is also the one with no template.
    s.players = {PlayerTemplate{hero, 4, false}, PlayerTemplate{nullptr, 2, true},
                 PlayerTemplate{hero, 1, false}};
    EXPECT_EQ(s.GetDefaultPlayerID(), 0);
    EXPECT_EQ(s.GetPlayerTemplate(0), nullptr);
    EXPECT_EQ(s.GetEmptyPlayerID(), 0);
    // Until switching is allowed the list is ignored and the ID is 0. From here on the entries
    // count: the default is 2, the entry without a template is 2 as well, and the IDs are returned
    // sorted.
    s.playerSwitching = PlayerSwitching::Allow;
    EXPECT_EQ(s.GetDefaultPlayerID(), 2);
    ASSERT_NE(s.GetPlayerTemplate(1), nullptr);
    EXPECT_EQ(s.GetPlayerTemplate(1)->ID, 1);
    EXPECT_EQ(s.GetEmptyPlayerID(), 2);
    EXPECT_EQ(s.GetPlayerIDArray(), (std::vector<int>{1, 2, 4}));
    // Two failures give null and are told apart by their warnings: here a default entry exists but
    // has no template, while after the flag is cleared no entry is the default.
    EXPECT_EQ(s.GetDefaultPlayer(true), nullptr);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Default Player has no template!"));
    s.players[1].isDefault = false;
    EXPECT_EQ(s.GetDefaultPlayer(true), nullptr);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot find default player!"));
}

// Scenes are numbered in the order they are added, so "Menu" is 0 and "Loading" is 1. The active
// scene matches index 1 from the start, yet the answer is no until the loading screen is switched
// on.
TEST_F(Settings, LoadingSceneNeedsTheLoadingScreen) {
    Ostra::SceneManager::AddToBuild("Menu", [](Ostra::Scene) {});
    Ostra::SceneManager::AddToBuild("Loading", [](Ostra::Scene) {});
    Ostra::SceneManager::LoadScene("Loading");
    RunFrames(1);
    SettingsManager s;
    s.loadingScene = 1;
    EXPECT_FALSE(s.IsInLoadingScene());
    s.useLoadingScreen = true;
    EXPECT_TRUE(s.IsInLoadingScene());
    // Once the scene is chosen by name, the index is ignored: it still matches the active scene,
    // but "Menu" does not.
    s.loadingSceneIs = ChooseSceneBy::Name;
    s.loadingSceneName = "Menu";
    EXPECT_FALSE(s.IsInLoadingScene());
}

} // namespace
} // namespace KelTest
