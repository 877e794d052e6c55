/*
 * Checks a hotspot's labels, interaction cycling, record lookups and layer switching by calling
 * its methods directly in a bare scene. Every test goes through Start, which loads the scene with
 * a chosen interaction method and sets the shared cursorManager and hotspot. Cycling works on
 * positions: use records come first, then the matching inventory items, and the player interaction
 * holds the current position that the hotspot reads. Tables of cases mostly reuse one scene, so
 * they overwrite or undo what the previous case set, while the label table rebuilds the engine for
 * each case.
 */
#include "tests/support/kel/KelFixture.h"

#include "cameras/_Camera.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInteraction.h"
#include "platform/Engine.h"
#include "platform/LayerMask.h"
#include "platform/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::Button;
using Kel::Kel_InteractionMethod;

// Makes a new record on each call, so disabling one leaves the others as they are.
std::shared_ptr<Button> UseRecord(int iconID, bool disabled = false) {
    auto record = std::make_shared<Button>();
    record->iconID = iconID;
    record->isDisabled = disabled;
    return record;
}

// A started scene with the icons "Use" (ID 0) and "Look at" (ID 1) and one hotspot.
class HotspotTest : public KelTest {
protected:
    // Must run before cursorManager or hotspot is used, since both are null until then. The
    // interaction method is set before the scene loads, so the start already sees it. It is a
    // separate step from SetUp because the method differs between tests, and even between cases.
    void Start(Kel_InteractionMethod method) {
        RegisterManagers();
        settings->interactionMethod = method;
        AddGameScene("Room");
        LoadAndRun("Room");
        cursorManager = Kel::KickStarter::cursorManager();
        Kel::CursorIcon use;
        use.id = 0;
        use.label = "Use";
        Kel::CursorIcon look;
        look.id = 1;
        look.label = "Look at";
        cursorManager->cursorIcons = {use, look};
        hotspot = Ostra::SceneObject::Create("Door")->AddComponent<Kel::Hotspot>();
        // The name differs from the scene object's "Door", so a label shows which of the two was
        // used.
        hotspot->hotspotName = "Old Door";
    }

    std::shared_ptr<Kel::CursorManager> cursorManager;
    Kel::Hotspot* hotspot = nullptr;
};

TEST_F(HotspotTest, LabelsJoinPrefixAndName) {
    struct Case {
        std::string name;
        Kel_InteractionMethod method;
        bool addHotspotPrefix;
        bool addWalkPrefix;
        bool canBeLowerCase;
        bool hasUse;
        bool oneClick;
        // -1 leaves the cursor as the start left it.
        int selectedIcon;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the use icon's label, name lower-cased", Kel_InteractionMethod::ContextSensitive, true, false, true,
         true, false, -1, "Use old door"},
        {"without lower case the name keeps its case", Kel_InteractionMethod::ContextSensitive, true, false,
         false, true, false, -1, "Use Old Door"},
        {"no prefix: the name keeps its case", Kel_InteractionMethod::ContextSensitive, false, false, true,
         true, false, -1, "Old Door"},
        {"nothing to use: the walk prefix", Kel_InteractionMethod::ContextSensitive, false, true, true, false,
         false, -1, "Walk to old door"},
        {"a one-click hotspot shows its first use icon", Kel_InteractionMethod::ChooseInteractionThenHotspot,
         true, false, false, true, true, -1, "Use Old Door"},
        {"the selected icon names the prefix", Kel_InteractionMethod::ChooseInteractionThenHotspot, true,
         false, true, true, false, 1, "Look at old door"},
    };
    for (const Case& c : cases) {
        // Start registers the managers and loads "Room" again for each case, so the engine and the
        // statics are cleared first. Pointers from the case before must not be used after this;
        // Start replaces both of them.
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        Start(c.method);
        cursorManager->addHotspotPrefix = c.addHotspotPrefix;
        cursorManager->addWalkPrefix = c.addWalkPrefix;
        hotspot->canBeLowerCase = c.canBeLowerCase;
        hotspot->oneClick = c.oneClick;
        // A case without a use record leaves the hotspot nothing to use, which is what lets the
        // walk prefix in.
        if (c.hasUse) {
            hotspot->provideUseInteraction = true;
            hotspot->useButtons = {UseRecord(0)};
        }
        if (c.selectedIcon >= 0) Kel::KickStarter::playerCursor()->SetSelectedCursor(c.selectedIcon);
        // The label is worked out on this call, so the options set after Start still count. The
        // name is lower-cased when canBeLowerCase is set and a prefix precedes it: "Use old door"
        // with the prefix, but "Old Door" without.
        EXPECT_EQ(hotspot->GetFullLabel(0), c.expected) << c.name;
    }
}

TEST_F(HotspotTest, ASelectedItemFramesTheLabelWhenTheCursorSettingsSaySo) {
    struct Case {
        std::string name;
        Kel::InventoryHandling handling;
        Kel::SelectItemMode mode;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"used on the hotspot", Kel::InventoryHandling::ChangeHotspotLabel, Kel::SelectItemMode::Use,
         "Use Key on old door"},
        {"given to the hotspot", Kel::InventoryHandling::ChangeCursorAndHotspotLabel,
         Kel::SelectItemMode::Give, "Give Key to old door"},
        {"only the cursor changes", Kel::InventoryHandling::ChangeCursor, Kel::SelectItemMode::Use,
         "Old Door"},
    };
    Start(Kel_InteractionMethod::ChooseInteractionThenHotspot);
    hotspot->canBeLowerCase = true;
    auto key = std::make_shared<Kel::InvItem>(6);
    key->label = "Key";
    // The item is defined here under ID 6, which is how the instance selected below gets the label
    // "Key".
    Kel::KickStarter::inventoryManager()->items.push_back(key);
    for (const Case& c : cases) {
        cursorManager->inventoryHandling = c.handling;
        // The item is selected without being added to the inventory first, as the label depends on
        // the selection and not on what is carried.
        Kel::KickStarter::runtimeInventory()->SelectItem(std::make_shared<Kel::InvInstance>(6, 1), c.mode);
        // With ChangeCursor nothing is put before the name, so "Old Door" keeps its capitals
        // although canBeLowerCase is set.
        EXPECT_EQ(hotspot->GetFullLabel(0), c.expected) << c.name;
        // Deselects the item so that the next case does not start with this one still selected.
        Kel::KickStarter::runtimeInventory()->SetNull();
    }
}

TEST_F(HotspotTest, InteractionsCycleThroughEnabledUseRecordsAndInventoryPositions) {
    Start(Kel_InteractionMethod::ChooseHotspotThenInteraction);
    hotspot->provideUseInteraction = true;
    // Positions 0 and 2 are enabled use records; 3 and 4 stand for two matching items.
    hotspot->useButtons = {UseRecord(0), UseRecord(1, true), UseRecord(2)};
    struct Case {
        bool next;
        int from;
        // The number of matching items is passed in, so these cases need no real inventory.
        int numInv;
        bool oneClick;
        int expected;
    };
    const std::vector<Case> cases = {
        {true, 0, 0, false, 2},  {true, 2, 0, false, 0},  {true, 2, 2, false, 3},  {true, 3, 2, false, 4},
        {true, 4, 2, false, 0},  {true, 0, 2, true, 3},   {true, 0, 0, true, 0},   {false, 0, 0, false, 2},
        {false, 2, 0, false, 0}, {false, 4, 2, false, 3}, {false, 3, 2, false, 2}, {false, 0, 2, false, 4},
    };
    for (const Case& c : cases) {
        // With one click, stepping on from a use record passes over the remaining ones: from 0
        // with two items it goes to 3, the first item, and with no items it stays at 0.
        hotspot->oneClick = c.oneClick;
        // A disabled record keeps its position but is stepped over, so next from 0 gives 2. The
        // last position is 3 records + 2 items - 1 = 4; next from 4 wraps to 0 and previous from 0
        // wraps to 4. Without items the last position is 2.
        const int result = c.next ? hotspot->GetNextInteraction(c.from, c.numInv)
                                  : hotspot->GetPreviousInteraction(c.from, c.numInv);
        EXPECT_EQ(result, c.expected) << (c.next ? "next" : "previous") << " from " << c.from << " with "
                                      << c.numInv << " items" << (c.oneClick ? ", one click" : "");
    }
    EXPECT_EQ(hotspot->FindFirstEnabledInteraction(), 0);
    // Two enabled use records and two items make 4. The disabled record is not counted here,
    // although it does take up a position.
    EXPECT_EQ(hotspot->GetNumInteractions(2), 4);
}

TEST_F(HotspotTest, CarriedItemsJoinTheCursorCycleAndAReselectedHotspotRestoresItsPosition) {
    Start(Kel_InteractionMethod::ChooseHotspotThenInteraction);
    settings->selectInteractions = Kel::SelectInteractions::CyclingCursorAndClickingHotspot;
    settings->cycleInventoryCursors = true;
    for (int id : {6, 7})
        Kel::KickStarter::inventoryManager()->items.push_back(std::make_shared<Kel::InvItem>(id));
    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
    // Item 7 is defined as well but not carried, so its record must get no position.
    inventory->Add(6, 1);
    auto carried = std::make_shared<Button>();
    carried->invID = 6;
    auto missing = std::make_shared<Button>();
    missing->invID = 7;
    hotspot->provideUseInteraction = true;
    hotspot->useButtons = {UseRecord(0)};
    hotspot->provideInvInteraction = true;
    // The record for the missing item comes first, so taking positions straight from this list
    // would put the wrong item at position 1.
    hotspot->invButtons = {missing, carried};
    Kel::PlayerInteraction* interaction = Kel::KickStarter::playerInteraction();

    // Only the carried item has a position, right after the use record.
    EXPECT_EQ(hotspot->GetNextInteraction(0), 1);
    // One use record and one carried item make two positions, so going on from 1 wraps to 0.
    EXPECT_EQ(hotspot->GetNextInteraction(1), 0);
    interaction->SetInteractionIndex(1);
    // Position 1 less the one use record is the first carried match, item 6. On a use record's
    // position the answer is -1.
    EXPECT_EQ(hotspot->GetActiveInvButtonID(), 6);
    interaction->SetInteractionIndex(0);
    EXPECT_EQ(hotspot->GetActiveInvButtonID(), -1);

    // Cycling onto the item's position puts the item on the cursor; cycling on takes it off.
    interaction->SetActiveHotspot(hotspot);
    // Set after the hotspot becomes active, so that the cycle starts from a known position
    // whatever the selection did.
    interaction->SetInteractionIndex(0);
    interaction->SetNextInteraction();
    EXPECT_EQ(interaction->InteractionIndex(), 1);
    EXPECT_NE(inventory->SelectedItem(), nullptr);
    // The hotspot keeps the position for itself too; RestoreInteraction reads it further down.
    EXPECT_EQ(hotspot->lastInteractionIndex, 1);
    interaction->SetNextInteraction();
    EXPECT_EQ(interaction->InteractionIndex(), 0);
    EXPECT_EQ(inventory->SelectedItem(), nullptr);
    interaction->SetActiveHotspot(nullptr);

    struct Case {
        std::string name;
        Kel::WhenReselectHotspot when;
        int index;
        bool keySelected;
    };
    const std::vector<Case> cases = {
        {"the remembered item position selects the item", Kel::WhenReselectHotspot::RestoreHotspotIcon, 1,
         true},
        {"the position is forgotten", Kel::WhenReselectHotspot::ResetIcon, 0, false},
    };
    for (const Case& c : cases) {
        settings->whenReselectHotspot = c.when;
        inventory->SetNull();
        // Written again for each case, because cycling and the previous case may have left another
        // value. With no item selected either, a selection seen afterwards comes from the restore.
        hotspot->lastInteractionIndex = 1;
        hotspot->RestoreInteraction();
        EXPECT_EQ(interaction->InteractionIndex(), c.index) << c.name;
        // The null check comes first, since the forgetting case leaves no selected item to read an
        // ID from.
        EXPECT_EQ(inventory->SelectedItem() != nullptr && inventory->SelectedItem()->id == 6, c.keySelected)
            << c.name;
    }
}

TEST_F(HotspotTest, RecordQueriesSkipDisabledRecords) {
    Start(Kel_InteractionMethod::ContextSensitive);
    hotspot->provideUseInteraction = true;
    hotspot->useButtons = {UseRecord(0, true), UseRecord(1)};
    // The first record is disabled, so the icon of the second one is returned.
    EXPECT_EQ(hotspot->GetFirstUseIcon(), 1);
    EXPECT_EQ(hotspot->GetUseButton(0), hotspot->useButtons[0]) << "found disabled or not";
    EXPECT_FALSE(hotspot->HasEnabledUseInteraction(0));
    EXPECT_TRUE(hotspot->HasEnabledUseInteraction(1));
    EXPECT_EQ(hotspot->GetButtonInteractionType(hotspot->lookButton.get()),
              Kel::HotspotInteractionType::Examine);
    EXPECT_EQ(hotspot->GetButtonInteractionType(hotspot->useButtons[1].get()),
              Kel::HotspotInteractionType::Use);
    // A record the hotspot does not hold has no type, even though it is an ordinary default
    // Button.
    Button stranger;
    EXPECT_EQ(hotspot->GetButtonInteractionType(&stranger), Kel::HotspotInteractionType::NotFound);
    EXPECT_TRUE(hotspot->HasContextUse());
    // The other record was disabled from the start, so this takes away the last one that could be
    // used.
    hotspot->SetButtonState(hotspot->useButtons[1].get(), false);
    EXPECT_FALSE(hotspot->HasContextUse());
}

TEST_F(HotspotTest, OlderSingleUseRecordIsUpgraded) {
    Start(Kel_InteractionMethod::ContextSensitive);
    Ostra::SceneObject* object = Ostra::SceneObject::Create("Chest");
    // The object is inactive while the component is added and its older record filled in. The
    // upgrade runs on activation, so on an active object it would come before the record had been
    // changed.
    object->SetActive(false);
    Kel::Hotspot* chest = object->AddComponent<Kel::Hotspot>();
    // Any change from the defaults marks the older record as modified; the value chosen here can
    // be recognised again in the new list.
    chest->useButton->playerAction = Kel::PlayerAction::WalkTo;
    object->SetActive(true);
    ASSERT_EQ(chest->useButtons.size(), 1u);
    EXPECT_EQ(chest->useButtons[0]->playerAction, Kel::PlayerAction::WalkTo);
    EXPECT_TRUE(chest->provideUseInteraction);
    // The older record is back at its defaults once its content has moved to the list.
    EXPECT_FALSE(chest->useButton->IsButtonModified());
    EXPECT_TRUE(log.Contains(Ostra::LogType::Log,
                             "Hotspot 'Chest' has been temporarily upgraded - please view its "
                             "Inspector when the game ends and save the scene."));
}

TEST_F(HotspotTest, TurningOffMovesToTheDeactivatedLayerAndCameraLimitsKeepTheSwitch) {
    Start(Kel_InteractionMethod::ContextSensitive);
    const int hotspotLayer = Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
    const int offLayer = Ostra::LayerMask::NameToLayer(settings->deactivatedLayer);
    hotspot->TurnOff();
    EXPECT_EQ(hotspot->sceneObject().layer(), offLayer);
    EXPECT_FALSE(hotspot->IsOn());
    hotspot->TurnOn();
    EXPECT_EQ(hotspot->sceneObject().layer(), hotspotLayer);
    EXPECT_TRUE(hotspot->IsOn());

    // A hotspot a script turned off stays off when its camera becomes active.
    Kel::_Camera* camera = Ostra::SceneObject::Create("CloseUp")->AddComponent<Kel::_Camera>();
    Kel::_Camera* other = Ostra::SceneObject::Create("Wide")->AddComponent<Kel::_Camera>();
    hotspot->limitToCamera = camera;
    // Another camera being active moves the object to the deactivated layer but leaves isOn true.
    // The layer says whether the hotspot works now; the field says what scripts asked for.
    hotspot->LimitToActiveCamera(other);
    EXPECT_EQ(hotspot->sceneObject().layer(), offLayer);
    EXPECT_TRUE(hotspot->isOn);
    hotspot->TurnOff();
    // The right camera is active now, but isOn was cleared while the hotspot was limited, so the
    // layer must not be restored.
    hotspot->LimitToActiveCamera(camera);
    EXPECT_EQ(hotspot->sceneObject().layer(), offLayer);
    EXPECT_FALSE(hotspot->isOn);
}

} // namespace
} // namespace KelTest
