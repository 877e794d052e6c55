/*
 * Draws a panel of buttons that select and use hotspots and inventory items without pointing at
 * them in the scene. Start gathers the hotspots once, and OnGUI then builds both halves of the
 * panel on each call while the game state is Normal. The "Select next" buttons step an index round
 * each list. The chosen hotspot is kept here and also passed to PlayerInteraction, whereas the
 * chosen item is held by RuntimeInventory and read back from it.
 */
#include "interaction/CustomInteractionSystemExample.h"

#include "core/KelDebug.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInteraction.h"
#include "platform/GUI.h"
#include "platform/SceneObject.h"
#include "runtime/StateHandler.h"

namespace Kel {

void CustomInteractionSystemExample::Start() {
    // The list is filled only here, so hotspots created later are not offered by "Select next".
    sceneHotspots.clear();
    for (Hotspot* hotspot : Ostra::FindObjectsOfType<Hotspot>())
        sceneHotspots.emplace_back(hotspot);
    const auto settings = KickStarter::settingsManager();
    // The settings serve only for the warnings below; the panel works without them.
    if (!settings) return;
    if (settings->interactionMethod != Kel_InteractionMethod::CustomScript)
        KelDebug::LogWarning("This script works best when the Settings Manager's 'Interaction method' field "
                             "is set to 'Custom Script'.");
    if (settings->inventoryDisableLeft)
        KelDebug::LogWarning(
            "This script works best when the Settings Manager's 'Left-click deselects active item?' field is "
            "unchecked.");
}

void CustomInteractionSystemExample::OnGUI() {
    const StateHandler* stateHandler = KickStarter::stateHandler();
    if (stateHandler == nullptr || stateHandler->gameState() != GameState::Normal) return;
    const float width = static_cast<float>(KelScreen::width());
    const float height = static_cast<float>(KelScreen::height());
    // The area covers the left 30% of the screen, from 20% down to the bottom edge. On a 1000 by
    // 500 screen it starts at y = 100 and measures 300 by 400.
    Ostra::GUILayout::BeginArea(Ostra::Rect(0.0f, 0.2f * height, 0.3f * width, 0.8f * height));
    ShowHotspotGUI();
    Ostra::GUILayout::Space(10.0f);
    ShowInventoryGUI();
    Ostra::GUILayout::EndArea();
}

void CustomInteractionSystemExample::ShowHotspotGUI() {
    Ostra::GUILayout::BeginVertical();
    Ostra::GUILayout::Label("Hotspots: " + std::to_string(sceneHotspots.size()) + " found");
    // The step comes before the selection is read, so the rows below already show the new hotspot.
    if (Ostra::GUILayout::Button("Select next")) SetNextHotspot();
    if (Hotspot* hotspot = selectedHotspot.Get()) {
        Ostra::GUILayout::Label("Selected Hotspot: " + hotspot->GetName(0));
        Ostra::GUILayout::BeginHorizontal();
        if (Ostra::GUILayout::Button("Deselect")) {
            // The local pointer is still set, so the "Use" and "Examine" buttons are laid out for
            // the rest of this call and vanish on the next.
            selectedHotspot = nullptr;
            // PlayerInteraction keeps its own active hotspot, which has to be cleared along with
            // the one held here.
            if (PlayerInteraction* interaction = KickStarter::playerInteraction())
                interaction->SetActiveHotspot(nullptr);
        }
        if (Ostra::GUILayout::Button("Use")) hotspot->RunUseInteraction(-1);
        if (Ostra::GUILayout::Button("Examine")) hotspot->RunExamineInteraction();
        Ostra::GUILayout::EndHorizontal();
    }
    Ostra::GUILayout::EndVertical();
}

void CustomInteractionSystemExample::ShowInventoryGUI() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Leaving before BeginVertical keeps the layout groups paired; a return after it would skip
    // EndVertical.
    if (inventory == nullptr) return;
    Ostra::GUILayout::BeginVertical();
    Ostra::GUILayout::Label("Inventory: " + std::to_string(inventory->GetNumberOfItemsCarried(false)) +
                            " found");
    if (Ostra::GUILayout::Button("Select next")) SetNextInventoryItem();
    if (InvItem* item = inventory->SelectedItem()) {
        Ostra::GUILayout::Label("Selected item: " + item->GetLabel(0));
        Ostra::GUILayout::BeginHorizontal();
        if (Ostra::GUILayout::Button("Deselect")) inventory->SetNull();
        if (Ostra::GUILayout::Button("Use")) item->RunUseInteraction(-1);
        if (Ostra::GUILayout::Button("Examine")) item->RunExamineInteraction();
        // This button needs both halves of the panel: an item selected in the inventory and a
        // hotspot selected above.
        if (Hotspot* hotspot = selectedHotspot.Get())
            if (Ostra::GUILayout::Button("Use on selected Hotspot"))
                hotspot->RunInventoryInteraction(inventory->SelectedInstance().get());
        Ostra::GUILayout::EndHorizontal();
    }
    Ostra::GUILayout::EndVertical();
}

void CustomInteractionSystemExample::SetNextHotspot() {
    // Cleared first so that an empty list ends with no selection, which is then passed on to
    // PlayerInteraction as null.
    selectedHotspot = nullptr;
    if (!sceneHotspots.empty()) {
        // Past the last hotspot the first is chosen at once, as the inventory panel does.
        ++hotspotIndex;
        // With three hotspots, stepping on from index 2 gives 3, which wraps to 0.
        if (hotspotIndex >= static_cast<int>(sceneHotspots.size())) hotspotIndex = 0;
        selectedHotspot = sceneHotspots[static_cast<size_t>(hotspotIndex)];
    }
    if (PlayerInteraction* interaction = KickStarter::playerInteraction())
        interaction->SetActiveHotspot(selectedHotspot.Get());
}

void CustomInteractionSystemExample::SetNextInventoryItem() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr) return;
    // The items are fetched anew on each press because the inventory can change between presses.
    const std::vector<InvItem*> items = inventory->localItems();
    if (items.empty()) return;
    ++inventoryItemIndex;
    // The test also covers a list that has shrunk: with the index at 4 and only two items left,
    // the step gives 5, which wraps to 0.
    if (inventoryItemIndex >= static_cast<int>(items.size())) inventoryItemIndex = 0;
    inventory->SelectItem(
        std::make_shared<InvInstance>(items[static_cast<size_t>(inventoryItemIndex)]->id, 1),
        SelectItemMode::Use);
}

// Null when no hotspot is selected.
Hotspot* CustomInteractionSystemExample::SelectedHotspot() const {
    return selectedHotspot.Get();
}

} // namespace Kel
