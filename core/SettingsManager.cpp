/*
 * Turns the raw option fields into the rules the game acts on. Many fields hold only for certain
 * input, movement or interaction methods, so the queries check those first and return either the
 * stored value or a forced one. CanSelectItems and TouchWithoutOffsetCursor are shared tests that
 * several other rules build on. The queries leave the fields alone, except that SavePrefix and the
 * aspect-ratio getters write a result back when first needed. The player queries search the list
 * in entry order, and some answer differently when player switching is off.
 */
#include "core/SettingsManager.h"

#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "gamedata/InvVar.h"
#include "persistence/SceneChanger.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/StringUtil.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Kel {

// Constructor and destructor are defined here because the header only forward-declares InvVar and
// PlayerTemplate, and the vectors holding them need the full types to destroy their elements.
SettingsManager::SettingsManager() : Ostra::Object("SettingsManager") {}
SettingsManager::~SettingsManager() = default;

const std::string& SettingsManager::SavePrefix() {
    if (saveFileName.empty()) {
        // A data path too short to have a folder part gives its only part (or nothing).
        const auto parts = Ostra::StringUtil::Split(Ostra::Application::dataPath(), "/");
        // A data path of Games/Demo/Data splits into three parts and yields Demo. The result goes
        // into the public field, so later calls skip the split and direct readers of the field see
        // it too.
        if (parts.size() >= 2)
            saveFileName = parts[parts.size() - 2];
        else if (!parts.empty())
            saveFileName = parts.front();
    }
    return saveFileName;
}

bool SettingsManager::IsInLoadingScene() const {
    if (!useLoadingScreen) return false;
    const Ostra::Scene current = SceneChanger::CurrentScene();
    // Only the field picked by loadingSceneIs is compared, so a leftover value in the other has no
    // effect. An invalid current scene does not count as the loading scene.
    if (loadingSceneIs == ChooseSceneBy::Number)
        return current.IsValid() && current.buildIndex() == loadingScene;
    return current.IsValid() && current.name() == loadingSceneName;
}

float SettingsManager::GetDestinationThreshold(float offset) const {
    // Accuracy works in reverse: the higher it is, the smaller the threshold. The default offset
    // of 0.1 and accuracy of 0.8 give 1.1 - 0.8 = 0.3.
    return (offset + 1.0f) - destinationAccuracy;
}

bool SettingsManager::CanSelectItems(bool showError) const {
    if (interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
        selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot && cycleInventoryCursors) {
        if (showError)
            KelDebug::LogWarning(
                "Inventory items cannot be selected with this combination of settings - they are "
                "included in Interaction cycles instead.");
        return false;
    }
    return true;
}

bool SettingsManager::CanGiveItems() const {
    return interactionMethod != Kel_InteractionMethod::ContextSensitive && CanSelectItems(false);
}

InventoryInteractions SettingsManager::InventoryInteractionsRule() const {
    return interactionMethod == Kel_InteractionMethod::ContextSensitive ? InventoryInteractions::Single
                                                                        : inventoryInteractions;
}

bool SettingsManager::AutoDisableUnhandledHotspots() const {
    return CanSelectItems(false) && autoDisableUnhandledHotspots;
}

RightClickInventory SettingsManager::RightClickInventoryRule() const {
    if (!CanSelectItems(false) || inventoryDragDrop) return RightClickInventory::DoesNothing;
    if (interactionMethod == Kel_InteractionMethod::ContextSensitive ||
        inventoryInteractions == InventoryInteractions::Single)
        return rightClickInventory;
    // Only Multiple inventory interactions under a method other than ContextSensitive get this
    // far. Items that take part in cursor cycling then have no right-click action.
    switch (interactionMethod) {
    case Kel_InteractionMethod::CustomScript:
        return RightClickInventory::DoesNothing;
    case Kel_InteractionMethod::ChooseInteractionThenHotspot:
        return cycleInventoryCursors ? RightClickInventory::DoesNothing : rightClickInventory;
    default:
        return rightClickInventory;
    }
}

bool SettingsManager::InventoryDragDrop() const {
    if (!CanSelectItems(false)) return false;
    if (interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot && cycleInventoryCursors)
        return false;
    // Touch input skips this group of limits: with CyclingMenuAndClickingHotspot and Multiple,
    // dragging is refused for a mouse but follows the stored setting on a touch screen.
    if (interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
        inputMethod != InputMethod::TouchScreen) {
        if (selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot &&
            cycleInventoryCursors)
            return false;
        if (selectInteractions == SelectInteractions::CyclingMenuAndClickingHotspot &&
            inventoryInteractions == InventoryInteractions::Multiple)
            return false;
    }
    return inventoryDragDrop;
}

bool SettingsManager::TouchWithoutOffsetCursor() const {
    // True on a touch screen where no cursor can hover; first-person movement counts even with
    // offsetTouchCursor on. CanUseCursor is the exact opposite, so a change to this condition must
    // be mirrored there.
    return inputMethod == InputMethod::TouchScreen &&
           (!offsetTouchCursor || movementMethod == MovementMethod::FirstPerson);
}

SeeInteractions SettingsManager::SeeInteractionsRule() const {
    return TouchWithoutOffsetCursor() ? SeeInteractions::ClickOnHotspot : seeInteractions;
}

bool SettingsManager::CanUseCursor() const {
    if (inputMethod != InputMethod::TouchScreen) return true;
    return offsetTouchCursor && movementMethod != MovementMethod::FirstPerson;
}

bool SettingsManager::CanDragCursor() const {
    return offsetTouchCursor && inputMethod == InputMethod::TouchScreen &&
           movementMethod != MovementMethod::FirstPerson;
}

bool SettingsManager::CanClickOffInteractionMenu() const {
    return cancelInteractions == CancelInteractions::ClickOffMenu || TouchWithoutOffsetCursor();
}

bool SettingsManager::MouseOverForInteractionMenu() const {
    return seeInteractions == SeeInteractions::CursorOverHotspot && !TouchWithoutOffsetCursor();
}

SelectInteractions SettingsManager::SelectInteractionMethod() const {
    if (inputMethod == InputMethod::TouchScreen) return SelectInteractions::ClickingMenu;
    if (interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction) return selectInteractions;
    return SelectInteractions::ClickingMenu;
}

bool SettingsManager::ReleaseClickInteractions() const {
    if (inputMethod == InputMethod::TouchScreen) return clickUpInteractions;
    if (interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
        selectInteractions == SelectInteractions::ClickingMenu)
        return clickUpInteractions;
    return false;
}

bool SettingsManager::ShowHoverInteractionInHotspotLabel() const {
    return interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot &&
           showHoverInteractionInHotspotLabel;
}

bool SettingsManager::PlayerCanReverse() const {
    return (movementMethod == MovementMethod::Direct &&
            directMovementType == DirectMovementType::TankControls) ||
           movementMethod == MovementMethod::FirstPerson;
}

bool SettingsManager::IsFirstPersonDragRotation() const {
    // This and the next two tests differ only in the firstPersonTouchScreen value, so at most one
    // of them is true.
    return movementMethod == MovementMethod::FirstPerson && inputMethod == InputMethod::TouchScreen &&
           firstPersonTouchScreen == FirstPersonTouchScreen::TouchControlsTurningOnly;
}

bool SettingsManager::IsFirstPersonDragMovement() const {
    return movementMethod == MovementMethod::FirstPerson && inputMethod == InputMethod::TouchScreen &&
           firstPersonTouchScreen == FirstPersonTouchScreen::OneTouchToMoveAndTurn;
}

bool SettingsManager::IsFirstPersonDragComplex() const {
    return movementMethod == MovementMethod::FirstPerson && inputMethod == InputMethod::TouchScreen &&
           firstPersonTouchScreen == FirstPersonTouchScreen::OneTouchToTurnAndTwoTouchesToMove;
}

bool SettingsManager::IsInFirstPerson() const {
    // Other movement methods can still show a first-person view: then the camera attached to the
    // main camera must be the player's own first-person one. Comparing transform addresses tests
    // for the same object, and a missing player or camera means false.
    if (movementMethod == MovementMethod::FirstPerson) return true;
    Player* player = KickStarter::player();
    if (player == nullptr || player->FirstPersonCamera() == nullptr) return false;
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (mainCamera == nullptr) return false;
    _Camera* attached = mainCamera->attachedCamera();
    return attached != nullptr && &attached->transform() == player->FirstPersonCamera();
}

void SettingsManager::UpgradeAspectRatio() {
    // Clearing the flag makes the upgrade happen once. If it stayed set, each read would force
    // Fixed again and override a later choice of Range or NoneEnforced.
    if (!forceAspectRatio) return;
    aspectRatioEnforcement = AspectRatioEnforcement::Fixed;
    forceAspectRatio = false;
}

float SettingsManager::AspectRatio() {
    UpgradeAspectRatio();
    return aspectRatioEnforcement == AspectRatioEnforcement::NoneEnforced ? -1.0f : wantedAspectRatio;
}

AspectRatioEnforcement SettingsManager::AspectRatioEnforcementRule() {
    UpgradeAspectRatio();
    return aspectRatioEnforcement;
}

PlayerTemplate* SettingsManager::GetPlayerTemplate(int ID) {
    // The list is ignored while switching is off, even if an entry has the ID.
    if (playerSwitching == PlayerSwitching::DoNotAllow) return nullptr;
    for (PlayerTemplate& entry : players)
        if (entry.ID == ID) return &entry;
    return nullptr;
}

int SettingsManager::GetDefaultPlayerID() const {
    // 0 is the answer both with switching off and for a list without a default, so it does not
    // prove that an entry with that ID exists.
    if (playerSwitching == PlayerSwitching::DoNotAllow) return 0;
    for (const PlayerTemplate& entry : players)
        if (entry.isDefault) return entry.ID;
    return 0;
}

PlayerTemplate* SettingsManager::GetDefaultPlayerTemplate() {
    for (PlayerTemplate& entry : players)
        if (entry.isDefault) return &entry;
    return nullptr;
}

std::shared_ptr<Ostra::Template> SettingsManager::GetDefaultPlayer(bool showError) const {
    if (playerSwitching == PlayerSwitching::DoNotAllow) return player;
    for (const PlayerTemplate& entry : players) {
        if (!entry.isDefault) continue;
        // The first default entry decides: if it has no template the search ends with null, even
        // when a later entry is also marked as default.
        if (entry.playerOb) return entry.playerOb;
        if (showError) KelDebug::LogWarning("Default Player has no template!");
        return nullptr;
    }
    if (showError) KelDebug::LogWarning("Cannot find default player!");
    return nullptr;
}

int SettingsManager::GetEmptyPlayerID() const {
    if (playerSwitching == PlayerSwitching::DoNotAllow) return 0;
    for (const PlayerTemplate& entry : players)
        if (!entry.playerOb) return entry.ID;
    return 0;
}

std::vector<int> SettingsManager::GetPlayerIDArray() const {
    std::vector<int> ids;
    // Entries count whatever the switching setting, and duplicate IDs are kept. The sort makes the
    // result independent of list order: 3, 0, 1 gives 0, 1, 3.
    for (const PlayerTemplate& entry : players)
        ids.push_back(entry.ID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace Kel
