/*
 * Turns the mouse or touch state and the item on the cursor into one active hotspot, then into one
 * interaction record to run. UpdateInteraction drives this in gameplay: HandleInteractionMenu
 * leads to CheckForHotspots to find a candidate, the click handlers select it, and
 * HandleInteraction decides which kind of interaction the click means. ClickButton then matches a
 * record, stores it in button and starts the UseObject routine, while RunButton works from that
 * stored record. The fields hotspot, button, hotspotMovingTo and useRoutine are shared by these
 * steps, so a new click or a stop has to clear them together. Menus and scripts enter at
 * ClickButton or its wrappers and skip detection.
 */
#include "interaction/PlayerInteraction.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionParameter.h"
#include "cameras/MainCamera.h"
#include "characters/Marker.h"
#include "characters/NavigationManager.h"
#include "characters/Player.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/OstraVersionHandler.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/Variables.h"
#include "interaction/CursorManager.h"
#include "interaction/DetectHotspots.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

namespace {

// Returns a non-owning pointer that is null for both a missing inventory and an invalid instance,
// so callers need one null test and no IsValid call.
InvInstance* SelectedInstance() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && InvInstance::IsValid(inventory->SelectedInstance())
               ? inventory->SelectedInstance().get()
               : nullptr;
}

bool IsItemHovered() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && InvInstance::IsValid(inventory->HoverInstance());
}

void DeselectItem() {
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) inventory->SetNull();
}

// Without an input object this reports Normal, which the click handlers treat as no click.
MouseState SceneMouseState() {
    PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->GetMouseState(true) : MouseState::Normal;
}

bool IsMouseOverMenu() {
    PlayerMenus* menus = KickStarter::playerMenus();
    return menus != nullptr && menus->IsMouseOverMenu();
}

bool IsMouseOverInteractionMenu() {
    PlayerMenus* menus = KickStarter::playerMenus();
    return menus != nullptr && menus->IsMouseOverInteractionMenu();
}

bool InteractionMenuIsOn() {
    PlayerMenus* menus = KickStarter::playerMenus();
    return menus != nullptr && menus->IsInteractionMenuOn();
}

void SetInteractionMenus(bool turnOn, Hotspot* hotspotFor) {
    if (PlayerMenus* menus = KickStarter::playerMenus())
        menus->SetInteractionMenus(turnOn, hotspotFor, nullptr);
}

} // namespace

// The lambdas capture this, and passing this as the owner gives OnDisable a key for removing them,
// since lambdas cannot be compared with one another.
void PlayerInteraction::OnEnable() {
    EventManager::OnInitialiseScene.Add([this] { StopMovingToHotspot(); }, this);
    EventManager::OnInventoryInteract.Add([this](InvItem*, int) { OnUseInventory(); }, this);
    EventManager::OnInventoryCombine.Add([this](InvItem*, InvItem*) { OnUseInventory(); }, this);
    EventManager::OnEnterGameState.Add([this](GameState state) { OnEnterGameState(state); }, this);
}

// Must list the same events as OnEnable. A subscription left behind would call into this object
// after it is disabled or destroyed.
void PlayerInteraction::OnDisable() {
    EventManager::OnInitialiseScene.RemoveOwner(this);
    EventManager::OnInventoryInteract.RemoveOwner(this);
    EventManager::OnInventoryCombine.RemoveOwner(this);
    EventManager::OnEnterGameState.RemoveOwner(this);
}

void PlayerInteraction::OnEnterGameState(GameState state) {
    Hotspot* active = hotspot.Get();
    if (state != GameState::Normal || active == nullptr) return;
    // Back in gameplay, the active hotspot is shown selected again.
    active->Select();
}

// Each frame

void PlayerInteraction::UpdateInteraction() {
    const auto settings = KickStarter::settingsManager();
    StateHandler* stateHandler = KickStarter::stateHandler();
    PlayerInput* input = KickStarter::playerInput();
    // HandleInteractionMenu, TurnHeadToHotspot and CheckForHotspots use the settings and input
    // without testing them again, so this guard protects that whole chain. The ignore flag is
    // cleared on this exit too, which keeps a request to ignore input from lasting beyond one
    // update.
    if (!settings || stateHandler == nullptr || input == nullptr) {
        ignoreInputThisFrame = false;
        return;
    }
    const int layer = Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
    // The layer index becomes a one-bit mask for the raycasts: layer 8 gives 1 << 8 = 256. A
    // negative index gives 0, because shifting by a negative count is undefined in C++.
    hotspotLayerMask = layer >= 0 ? 1 << layer : 0;

    PlayerMenus* menus = KickStarter::playerMenus();
    if (!stateHandler->IsInGameplay()) {
        // Outside gameplay the only case handled is a pause with a pausing interaction menu open.
        // The player must still be able to pick from that menu or click off it, although the game
        // is not in its normal state.
        if (stateHandler->gameState() == GameState::Paused &&
            settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
            settings->selectInteractions != SelectInteractions::CyclingCursorAndClickingHotspot &&
            menus != nullptr && menus->IsPausingInteractionMenuOn())
            HandleInteractionMenu();
    } else if (input->GetDragState() == DragState::Moveable) {
        // While a moveable object is dragged no hotspot may stay active, so a click or release
        // that belongs to the drag cannot act on one.
        DeselectHotspot(true);
    } else {
        // A right click with an item on the cursor is dealt with before hotspot handling, because
        // the item rule may use up the click. Over a menu it is left alone.
        if (settings->interactionMethod != Kel_InteractionMethod::CustomScript &&
            input->GetMouseState(true) == MouseState::RightClick && SelectedInstance() != nullptr &&
            !IsMouseOverMenu()) {
            const auto cursorManager = KickStarter::cursorManager();
            // The empty branch is deliberate in effect: when cursor cycling includes inventory
            // items, the click is neither reset nor used to deselect here, and the branches below
            // are skipped.
            if (settings->SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot &&
                settings->cycleInventoryCursors) {
            } else if (settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot &&
                       settings->cycleInventoryCursors) {
                input->ResetMouseClick();
                DeselectItem();
            } else if (settings->RightClickInventoryRule() == RightClickInventory::DeselectsItem) {
                // The click is reset along with the deselection because HandleInteractionMenu
                // reads the mouse state later in this same update. A right click that survived
                // with no item selected would count as a request to examine the active hotspot
                // under the context-sensitive method.
                input->ResetMouseClick();
                DeselectItem();
            } else if (settings->RightClickInventoryRule() == RightClickInventory::ExaminesItem) {
                if ((!cursorManager ||
                     cursorManager->lookUseCursorAction != LookUseCursorAction::RightClickCyclesModes) &&
                    settings->interactionMethod == Kel_InteractionMethod::ContextSensitive) {
                    input->ResetMouseClick();
                    SelectedInstance()->Examine();
                }
            } else if (settings->RightClickInventoryRule() == RightClickInventory::ExaminesHotspot &&
                       settings->interactionMethod == Kel_InteractionMethod::ContextSensitive && hotspot) {
                hotspot->RunExamineInteraction();
            }
        }

        // The order of this chain matters. A locked first-person cursor and a blocking UI element
        // both clear the active hotspot and skip detection, and only after those tests is it asked
        // whether the cursor can be read at all.
        if (input->IsCursorLocked() && settings->onlyInteractWhenCursorUnlocked &&
            settings->IsInFirstPerson()) {
            DeselectHotspot(true);
        } else if (OstraUIBlocksClick()) {
            DeselectHotspot(true);
        } else if (!input->IsCursorReadable()) {
            // With no readable cursor nothing can be picked, but on a touch screen the hotspots
            // near the player are still highlighted so that the player sees what can be tapped.
            Player* player = KickStarter::player();
            if (settings->hotspotDetection == HotspotDetection::PlayerVicinity &&
                settings->inputMethod == InputMethod::TouchScreen && player != nullptr &&
                player->hotspotDetector)
                player->hotspotDetector->HighlightAll();
        } else {
            // Detection runs before the head turn, so the head follows the hotspot chosen in this
            // update and not the one from the previous update.
            HandleInteractionMenu();
            if (settings->playerFacesHotspots && KickStarter::player() != nullptr) TurnHeadToHotspot();
        }
    }
    // Cleared last because ClickButton tests it during the handling above. Clearing it earlier
    // would let the ignored click through.
    ignoreInputThisFrame = false;
}

// Sets or clears the head target from the active hotspot. While button holds a record the target
// is not cleared, so the player goes on facing the hotspot during an interaction even when the
// cursor has left it.
void PlayerInteraction::TurnHeadToHotspot() {
    const auto settings = KickStarter::settingsManager();
    Player* player = KickStarter::player();
    // In this mode the head turns when the hotspot is clicked, and
    // ChooseHotspotThenInteractionClick_Process sets the target. Here it is only released, once
    // there is no record, no active hotspot and no open interaction menu.
    if (settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
        settings->onlyFaceHotspotOnSelect) {
        if (!button && !hotspot && !InteractionMenuIsOn())
            player->ClearHeadTurnTarget(false, HeadFacing::Hotspot);
        return;
    }
    if (Hotspot* active = hotspot.Get(); active != nullptr && active->playerTurnsHead)
        player->SetHeadTurnTarget(&active->transform(), active->GetFacingPosition(true), false,
                                  HeadFacing::Hotspot);
    else if (!button)
        player->ClearHeadTurnTarget(false, HeadFacing::Hotspot);
}

void PlayerInteraction::ClearHotspotHeadTarget() {
    if (Player* player = KickStarter::player()) player->ClearHeadTurnTarget(false, HeadFacing::Hotspot);
}

// Decides whether the cursor may reach the scene at all, and then which click handler gets the
// update. The caller must have checked that the settings and the input exist.
void PlayerInteraction::HandleInteractionMenu() {
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    if (settings->interactionMethod == Kel_InteractionMethod::CustomScript) return;

    // With release-click interactions, letting go of the button away from the interaction menu
    // closes it without choosing anything.
    if (input->GetMouseState(true) == MouseState::LetGo && !IsMouseOverInteractionMenu() &&
        settings->ReleaseClickInteractions())
        SetInteractionMenus(false, nullptr);

    MainCamera* mainCamera = KickStarter::mainCamera();
    // Each of these conditions means the cursor points at nothing in the scene: a menu covers it,
    // there is no camera, the active arrows disable hotspots, or the point lies outside the
    // camera's view.
    if (IsMouseOverMenu() || Ostra::Camera::main() == nullptr || input->ActiveArrowsDisablingHotspots() ||
        (mainCamera != nullptr && !mainCamera->IsPointInCamera(input->GetMousePosition()))) {
        // The active hotspot survives while the cursor is on the interaction menu and no item is
        // hovered, because that menu acts on it. Deselecting here would leave the menu's choices
        // without a target.
        if (!(IsMouseOverInteractionMenu() && !IsItemHovered())) DeselectHotspot(false);
        return;
    }

    if (settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction) {
        // Cursor cycling opens no menu, so it shares the context-sensitive path. The menu-based
        // variants are skipped while the cursor is on the interaction menu, as a click there must
        // not also pick the hotspot behind it.
        if (settings->SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot)
            ContextSensitiveClick();
        else if (!IsMouseOverInteractionMenu())
            ChooseHotspotThenInteractionClick();
        return;
    }
    ContextSensitiveClick();
}

// Finding the hotspot

Hotspot* PlayerInteraction::CheckForHotspots() const {
    // Returns a candidate and changes no selection, so the click handlers can compare it with the
    // active hotspot before they select or deselect. Null means nothing is available in this
    // update.
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    if (!input->IsMouseOnScreen()) return nullptr;
    // In drag-and-drop mode a cursor exactly at (0, 0) is taken as having no position, so nothing
    // in that corner is picked.
    if (settings->InventoryDragDrop() && input->GetMousePosition() == Ostra::Vector2::zero()) return nullptr;
    if (input->GetDragState() == DragState::_Camera) return nullptr;

    switch (settings->hotspotDetection) {
    case HotspotDetection::CustomScript:
        // The hotspot given to SetActiveHotspot is returned as it is, without the boundary and
        // inventory tests of CheckHotspotValid. The script that set it is responsible for its
        // being usable.
        return manualHotspot.Get();
    case HotspotDetection::PlayerVicinity: {
        Player* player = KickStarter::player();
        DetectHotspots* detector = player != nullptr ? player->hotspotDetector.Get() : nullptr;
        if (detector == nullptr) {
            KelDebug::LogWarning(
                "Both a Player and a Hotspot Detector on that Player are required for Hotspots to be "
                "detected by 'Player Vicinity'");
            return nullptr;
        }
        // With direct or first-person control the detector's own selection can stand in for the
        // cursor, so a hotspot can become active simply because the player is near it.
        if (settings->movementMethod == MovementMethod::Direct || settings->IsInFirstPerson()) {
            if (settings->hotspotsInVicinity == HotspotsInVicinity::ShowAll) {
                detector->HighlightAll();
                return CheckHotspotValid(HotspotUnderCursor());
            }
            return CheckHotspotValid(detector->GetSelected());
        }
        // With the other movement methods both tests must pass: the cursor has to be on the
        // hotspot and the hotspot has to be inside the detector's trigger. A distant hotspot under
        // the cursor therefore yields null.
        detector->HighlightAll();
        Hotspot* under = HotspotUnderCursor();
        return under != nullptr && detector->IsHotspotInTrigger(under) ? CheckHotspotValid(under) : nullptr;
    }
    case HotspotDetection::MouseOver:
        return CheckHotspotValid(HotspotUnderCursor());
    }
    return nullptr;
}

// Casts from the cursor into the scene on the hotspot layer only. It knows nothing about player
// distance, boundaries or the selected item, and callers that care add those tests themselves.
Hotspot* PlayerInteraction::HotspotUnderCursor() const {
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    const Ostra::Camera* camera = Ostra::Camera::main();
    if (camera == nullptr) return nullptr;
    const Ostra::Vector2 cursor = input->GetMousePosition();
    SceneSettings* sceneSettings = KickStarter::sceneSettings();
    if (sceneSettings != nullptr && sceneSettings->IsOstra2D()) {
        // ScreenToWorldPoint takes z as a distance from the camera. For a perspective camera at z
        // = -10 the depth is 10, which puts the point on the plane z = 0 when the camera looks
        // along z. An orthographic view gives the same x and y at any depth, so 0 will do.
        const float depth = camera->orthographic() ? 0.0f : -camera->transform().position().z;
        const Ostra::Vector3 world = camera->ScreenToWorldPoint(Ostra::Vector3(cursor.x, cursor.y, depth));
        // The direction is zero, so this tests the world point under the cursor instead of
        // sweeping across the scene.
        const Ostra::RaycastHit2D hit =
            OstraVersionHandler::Perform2DRaycast(Ostra::Vector2(world.x, world.y), Ostra::Vector2::zero(),
                                                  settings->hotspotRaycastLength, hotspotLayerMask);
        return hit ? hit.collider->GetComponent<Hotspot>() : nullptr;
    }
    Ostra::RaycastHit hit;
    if (!Ostra::Physics::Raycast(camera->ScreenPointToRay(Ostra::Vector3(cursor.x, cursor.y, 0.0f)), hit,
                                 settings->hotspotRaycastLength, hotspotLayerMask))
        return nullptr;
    return hit.collider ? hit.collider->GetComponent<Hotspot>() : nullptr;
}

// Passes the candidate through or turns it into null. With the auto-disable setting on, a hotspot
// that has no interaction for the selected item is treated as absent, so it is neither selected
// nor labelled while that item is held.
Hotspot* PlayerInteraction::CheckHotspotValid(Hotspot* candidate) const {
    if (candidate == nullptr || !candidate->PlayerIsWithinBoundary()) return nullptr;
    const auto settings = KickStarter::settingsManager();
    const InvInstance* selected = SelectedInstance();
    if (settings->AutoDisableUnhandledHotspots() && selected != nullptr &&
        !candidate->HasInventoryInteraction(selected->GetInvItem()))
        return nullptr;
    return candidate;
}

// Answers from the raycast alone, so it can be true for a hotspot that CheckForHotspots rejects,
// for example when the player is outside its boundary. In walk mode under the
// choose-interaction-first method it is false, since clicks there are for walking.
bool PlayerInteraction::IsMouseOverHotspot() const {
    const auto settings = KickStarter::settingsManager();
    PlayerCursor* cursor = KickStarter::playerCursor();
    if (!settings) return false;
    if (settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot &&
        cursor != nullptr && cursor->IsInWalkMode())
        return false;
    return HotspotUnderCursor() != nullptr;
}

// Applies only to mouse-over detection. The other detection modes do not depend on what the
// pointer covers, so a UI element does not block them here.
bool PlayerInteraction::OstraUIBlocksClick() const {
    const auto settings = KickStarter::settingsManager();
    if (!settings || !settings->ostraUIClicksAlwaysBlocks ||
        settings->hotspotDetection != HotspotDetection::MouseOver)
        return false;
    Ostra::UI::EventSystem* eventSystem = Ostra::UI::EventSystem::current();
    if (eventSystem == nullptr) return false;
    if (settings->inputMethod == InputMethod::TouchScreen) {
        if (Ostra::Input::touchCount() == 0) return false;
        const Ostra::Touch touch = Ostra::Input::GetTouch(0);
        // Only the update in which the finger lands counts. A touch that began in the scene and
        // slides over a UI element is not blocked by it.
        return touch.phase == Ostra::TouchPhase::Began &&
               eventSystem->IsPointerOverSceneObject(touch.fingerId);
    }
    return eventSystem->IsPointerOverSceneObject();
}

// Selecting a hotspot

bool PlayerInteraction::CanDoDoubleTap() const {
    // Dragging an item is excluded because the release has to act on the hotspot at once. Under
    // double-tap rules the first release would only select the hotspot.
    const auto settings = KickStarter::settingsManager();
    return settings->inputMethod == InputMethod::TouchScreen && settings->doubleTapHotspots &&
           !(SelectedInstance() != nullptr && settings->InventoryDragDrop());
}

// The default-interaction key works only under the choose-interaction-first method, where it saves
// the player from picking a cursor first.
bool PlayerInteraction::IsInvokingDefaultInteraction() {
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    return settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot &&
           settings->allowDefaultinteractions && input->InputGetButtonDown("DefaultInteraction");
}

void PlayerInteraction::ContextSensitiveClick() {
    const auto settings = KickStarter::settingsManager();
    // The key acts on the already active hotspot without any click. The -1 makes ClickButton take
    // the first use button, and the return keeps a click in the same update from starting a second
    // interaction.
    if (hotspot && IsInvokingDefaultInteraction() && hotspot->provideUseInteraction) {
        ClickButton(InteractionType::Use, -1, nullptr, hotspot.Get());
        return;
    }
    const MouseState state = SceneMouseState();
    if (CanDoDoubleTap()) {
        // The first tap selects; a second tap on the same hotspot acts.
        if (state == MouseState::SingleClick || state == MouseState::DoubleClick)
            ContextSensitiveClick_Process(true, CheckForHotspots());
        else if (state == MouseState::RightClick)
            HandleInteraction();
        return;
    }
    // Without double tap the selection follows the cursor in every update, clicked or not. A
    // hotspot that becomes active here can be acted on by the same click further down.
    ContextSensitiveClick_Process(false, CheckForHotspots());
    Hotspot* active = hotspot.Get();
    if (IsMouseOverMenu() || active == nullptr) return;

    // The hotspot's own setting decides under both methods, so a one-click hotspot acts on one click.
    const bool doubleRequired =
        active->doubleClickingHotspot == DoubleClickingHotspot::IsRequiredToUse &&
        (settings->interactionMethod == Kel_InteractionMethod::ContextSensitive ||
         (settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
          active->IsSingleInteraction()));
    // For a hotspot that requires a double click, a SingleClick gives false and a DoubleClick
    // gives true. Right clicks and item drops go on in both cases, because the double-click rule
    // concerns only the ordinary click.
    const bool goOn = (state == MouseState::SingleClick && !doubleRequired) ||
                      state == MouseState::DoubleClick || state == MouseState::RightClick ||
                      IsDroppingInventory();
    if (!goOn) return;

    // With cursor cycling the click runs whatever the cycle currently points at. The exception is
    // a selected item that is not part of the cycle, which goes through HandleInteraction as an
    // ordinary use of that item. A right click does nothing in the cycling case.
    if (settings->SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot) {
        if (SelectedInstance() != nullptr && !settings->cycleInventoryCursors)
            HandleInteraction();
        else if (state != MouseState::RightClick)
            ClickHotspotToInteract(active);
        return;
    }
    HandleInteraction();
}

// Brings the active hotspot in line with newHotspot, and with doubleTap set also acts when the two
// already match. A change of hotspot returns early, so the first tap on B while A is active only
// selects B, and the next tap on B acts.
void PlayerInteraction::ContextSensitiveClick_Process(bool doubleTap, Hotspot* newHotspot) {
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    if (hotspot && newHotspot == nullptr) DeselectHotspot(false);
    if (newHotspot == nullptr) return;
    // Holding the button while dragging the player is movement, so a hotspot passing under the
    // cursor must not light up.
    if (input->GetMouseState(true) == MouseState::HeldDown && input->GetDragState() == DragState::Player) {
        DeselectHotspot(false);
        return;
    }
    if (newHotspot != hotspot.Get()) {
        DeselectHotspot(false);
        hotspot = newHotspot;
        // lastHotspot is kept apart from hotspot so that GetLastOrActiveHotspot still has an
        // answer after a deselection.
        lastHotspot = newHotspot;
        newHotspot->Select();
        if (settings->SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot)
            newHotspot->RestoreInteraction();
        return;
    }
    if (doubleTap) HandleInteraction();
}

// With double tap only a single click is considered, so the hotspot does not change as a finger
// moves. Otherwise the processing runs in every update, which is what lets a menu open on mere
// mouse-over.
void PlayerInteraction::ChooseHotspotThenInteractionClick() {
    const bool single = SceneMouseState() == MouseState::SingleClick;
    if (CanDoDoubleTap()) {
        if (single) ChooseHotspotThenInteractionClick_Process(true);
        return;
    }
    ChooseHotspotThenInteractionClick_Process(false);
}

// Selects the hotspot under the cursor, then decides whether to open its interaction menu, use the
// selected item on it or run the cycled choice. Hotspots with a single interaction are passed on,
// as there is nothing to choose between.
void PlayerInteraction::ChooseHotspotThenInteractionClick_Process(bool doubleTap) {
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    PlayerMenus* menus = KickStarter::playerMenus();
    const MouseState state = input->GetMouseState(true);
    Hotspot* newHotspot = CheckForHotspots();
    if (newHotspot == nullptr) {
        if (hotspot) DeselectHotspot(false);
        return;
    }
    // Handed over before any selection is made here, because ContextSensitiveClick does its own
    // detection and selection. It does not call back into this method, so there is no loop.
    if (newHotspot->IsSingleInteraction()) {
        ContextSensitiveClick();
        return;
    }
    if (state == MouseState::HeldDown && input->GetDragState() == DragState::Player) {
        DeselectHotspot(false);
        return;
    }
    // Remembers whether this update picked a new hotspot. Opening a menu on mouse-over needs a
    // change, while double tap needs the absence of one.
    bool changed = false;
    if (newHotspot != hotspot.Get()) {
        Hotspot* old = hotspot.Get();
        if (old != nullptr) {
            old->Deselect();
            if (menus != nullptr) menus->DisableHotspotMenus();
        }
        // A menu that belongs to the previous hotspot is closed before the new one is selected,
        // unless only scripts may close it. If menus stay open until clicked off, moving onto
        // another hotspot is not enough and a single click is needed.
        if (settings->cancelInteractions != CancelInteractions::ViaScriptOnly &&
            (state == MouseState::SingleClick || !settings->CanClickOffInteractionMenu())) {
            if (old != nullptr || settings->inputMethod == InputMethod::TouchScreen)
                SetInteractionMenus(false, nullptr);
        }
        hotspot = newHotspot;
        lastHotspot = newHotspot;
        newHotspot->Select();
        changed = true;
    }

    const bool itemSelected = SelectedInstance() != nullptr;
    const bool itemHovered = IsItemHovered();
    // Three things let the method go on: a click, a drag-and-drop release, or the cursor arriving
    // on a new hotspot when menus open on mouse-over. In the last case an item in play, hovered or
    // selected, prevents the menu from popping up over it.
    const bool proceed = state == MouseState::SingleClick ||
                         (settings->InventoryDragDrop() && IsDroppingInventory()) ||
                         (settings->MouseOverForInteractionMenu() && !itemHovered && !itemSelected &&
                          changed && !IsDroppingInventory());
    if (!proceed) {
        if (state == MouseState::DoubleClick) hotspot->Deselect();
        return;
    }
    // Where hovering already opens the menu and its choices are clicked, a click on the hotspot
    // itself adds nothing, so it ends here without opening the menu again. The click-off setting
    // is exempt.
    if (state == MouseState::SingleClick && !itemHovered && settings->MouseOverForInteractionMenu() &&
        !itemSelected && settings->SelectInteractionMethod() == SelectInteractions::ClickingMenu &&
        settings->cancelInteractions != CancelInteractions::ClickOffMenu)
        return;
    if (itemSelected) {
        // The first tap on a newly chosen hotspot only selects it and the item is used on the
        // second. With drag and drop the release is the only gesture there is, so it acts straight
        // away.
        if (changed && doubleTap && !settings->InventoryDragDrop()) return;
        HandleInteraction();
        return;
    }
    if (menus == nullptr) return;
    Player* player = KickStarter::player();
    if (settings->playerFacesHotspots && player != nullptr && settings->onlyFaceHotspotOnSelect &&
        hotspot->playerTurnsHead)
        player->SetHeadTurnTarget(&hotspot->transform(), hotspot->GetFacingPosition(true), false,
                                  HeadFacing::Hotspot);
    // With the menu open, cycling changes the choice and a click on the hotspot confirms it, so
    // the click runs the interaction instead of opening the menu again.
    if (InteractionMenuIsOn() &&
        settings->SelectInteractionMethod() == SelectInteractions::CyclingMenuAndClickingHotspot &&
        state == MouseState::SingleClick) {
        ClickHotspotToInteract(hotspot.Get());
        return;
    }
    if (changed && doubleTap) return;
    if (settings->SeeInteractionsRule() == SeeInteractions::ViaScriptOnly) return;
    SetInteractionMenus(true, hotspot.Get());
    // Opening the menu by click abandons whatever was under way. StopMovingToHotspot would clear
    // the same fields, but it runs only if the player is set to stop and exists, so they are
    // cleared again here for the other case. A selected item is dropped because the menu now
    // supplies the choice.
    if (settings->SeeInteractionsRule() == SeeInteractions::ClickOnHotspot) {
        if (settings->stopPlayerOnClickHotspot && player != nullptr) StopMovingToHotspot();
        inPreInteractionCutscene = false;
        button = nullptr;
        StopUseRoutine();
        hotspotMovingTo = nullptr;
        DeselectItem();
    }
}

// Acting on the active hotspot

void PlayerInteraction::HandleInteraction() {
    // Translates the click and the cursor into a call to ClickButton or ClickHotspotToWalk, by
    // rules that differ for each interaction method. It selects nothing and does nothing without
    // an active hotspot.
    Hotspot* active = hotspot.Get();
    if (active == nullptr) return;
    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    PlayerCursor* cursor = KickStarter::playerCursor();
    const MouseState state = SceneMouseState();
    const bool click = state == MouseState::SingleClick || state == MouseState::DoubleClick;
    InvInstance* selected = SelectedInstance();
    const bool dropping = settings->InventoryDragDrop() && IsDroppingInventory();

    switch (settings->interactionMethod) {
    case Kel_InteractionMethod::ChooseHotspotThenInteraction:
        if (selected != nullptr) {
            // An item counts only if items can be selected under the settings, and then either a
            // click or a drag release uses it. Without an item, only a single-interaction hotspot
            // acts, because the others are served by the menu.
            if (settings->CanSelectItems(false) && (click || dropping))
                ClickButton(InteractionType::Inventory, -1, selected);
        } else if (active->IsSingleInteraction()) {
            ClickButton(InteractionType::Use, -1, nullptr);
        }
        return;
    case Kel_InteractionMethod::ChooseInteractionThenHotspot:
        // This method acts on single clicks. Any other state matters only when it completes the
        // drop of a selected item.
        if (state != MouseState::SingleClick) {
            if (dropping && selected != nullptr) ClickButton(InteractionType::Inventory, -1, selected);
            return;
        }
        if (selected != nullptr) {
            // An item may be selected while the cursor shows an interaction icon. In that case the
            // click does not use the item, and nothing else happens.
            if (cursor == nullptr || cursor->GetSelectedCursor() != PlayerCursor::itemOnCursor) return;
            // Determined before the click is processed, since the cursor is reset only when the
            // setting for this outcome says so: one setting covers items the hotspot handles, the
            // other covers items it does not. Drag and drop resets it either way.
            const bool handled = active->HasInventoryInteraction(selected->GetInvItem());
            if (settings->InventoryDragDrop() || (handled && settings->inventoryDisableDefined) ||
                (!handled && settings->inventoryDisableUnhandled))
                cursor->ResetSelectedCursor();
            ClickButton(InteractionType::Inventory, -1, selected);
            return;
        }
        if (!active->provideUseInteraction) return;
        // The order sets priorities: a single interaction runs whatever the cursor shows, then
        // walk mode goes to the marker, and a chosen icon comes last. With no icon chosen the
        // click can at most walk, and only if the walk cursor is allowed.
        if (active->IsSingleInteraction()) {
            ClickButton(InteractionType::Use, -1, nullptr);
        } else if (cursor != nullptr && cursor->IsInWalkMode() && active->walkToMarker) {
            ClickHotspotToWalk(active->walkToMarker.Get());
        } else if (cursor == nullptr || cursor->GetSelectedCursor() < 0) {
            if (cursorManager && cursorManager->allowWalkCursor && active->walkToMarker)
                ClickHotspotToWalk(active->walkToMarker.Get());
        } else if (cursorManager &&
                   cursor->GetSelectedCursor() < static_cast<int>(cursorManager->cursorIcons.size())) {
            // The cursor holds a position in cursorIcons, while ClickButton expects an icon id. If
            // the ids are 0 and 4, position 1 passes 4. The size test above keeps the position
            // inside the list.
            ClickButton(InteractionType::Use,
                        cursorManager->cursorIcons[static_cast<size_t>(cursor->GetSelectedCursor())].id,
                        nullptr);
        }
        return;
    case Kel_InteractionMethod::ContextSensitive: {
        // When right click switches between use and examine, contextCycleExamine decides what a
        // left click does, and a right click must not examine by itself.
        const bool cyclesModes =
            cursorManager && cursorManager->lookUseCursorAction == LookUseCursorAction::RightClickCyclesModes;
        if (click) {
            // A left click goes to the first match: the selected item, then use, then examine if
            // left click may examine, then walking to the marker. With mode cycling on, the last
            // two do not apply outside examine mode.
            if (selected != nullptr) {
                ClickButton(InteractionType::Inventory, -1, selected);
            } else if (cyclesModes) {
                if (cursor != nullptr && cursor->contextCycleExamine && active->HasContextLook())
                    ClickButton(InteractionType::Examine, -1, nullptr);
                else if (active->HasContextUse())
                    ClickButton(InteractionType::Use, -1, nullptr);
            } else if (active->HasContextUse()) {
                ClickButton(InteractionType::Use, -1, nullptr);
            } else if (active->HasContextLook() && cursorManager && cursorManager->leftClickExamine) {
                ClickButton(InteractionType::Examine, -1, nullptr);
            } else if (active->walkToMarker) {
                ClickHotspotToWalk(active->walkToMarker.Get());
            }
        } else if (state == MouseState::RightClick) {
            if (selected == nullptr && active->HasContextLook() && !cyclesModes)
                ClickButton(InteractionType::Examine, -1, nullptr);
        } else if (dropping) {
            ClickButton(InteractionType::Inventory, -1, selected);
            DeselectItem();
        }
        return;
    }
    case Kel_InteractionMethod::CustomScript:
        return;
    }
}

// Script entry points

Hotspot* PlayerInteraction::GetActiveHotspot() const {
    return hotspot.Get();
}

Hotspot* PlayerInteraction::GetHotspotMovingTo() const {
    return hotspotMovingTo.Get();
}

// Refreshes the memory before reading it, so a hotspot that SetActiveHotspot or other code put in
// place is picked up even though lastHotspot was not set at the time.
Hotspot* PlayerInteraction::GetLastOrActiveHotspot() {
    if (hotspot) lastHotspot = hotspot;
    return lastHotspot.Get();
}

// Both fields are needed. The first takes effect now, and manualHotspot is what CheckForHotspots
// returns in later updates; without it the next update would find nothing and deselect. Passing
// null clears both. Under another detection method the value is still set, but the next detection
// can replace it.
void PlayerInteraction::SetActiveHotspot(Hotspot* newHotspot) {
    hotspot = newHotspot;
    manualHotspot = newHotspot;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->hotspotDetection != HotspotDetection::CustomScript)
        KelDebug::LogWarning(
            "The 'Hotspot detection method' setting must be set to 'Custom Script' in order for "
            "Hotspots to be set active manually.");
}

// Lets the hotspot react before the field is cleared. lastHotspot is left alone, so labels and
// menus can still place themselves by it.
void PlayerInteraction::DeselectHotspot(bool isInstant) {
    Hotspot* active = hotspot.Get();
    if (active == nullptr) return;
    if (isInstant)
        active->DeselectInstant();
    else
        active->Deselect();
    hotspot = nullptr;
}

// Cycling through interactions

void PlayerInteraction::ResetInteractionIndex() {
    // Starts from -1, meaning no choice, and keeps that when neither a hotspot nor an item is
    // present. A hotspot takes priority over a hovered item.
    interactionIndex = -1;
    if (Hotspot* active = hotspot.Get())
        interactionIndex = active->FindFirstEnabledInteraction();
    else if (IsItemHovered())
        interactionIndex = 0;
}

// Moves interactionIndex one step along the hovered item's choices or, with no item hovered, the
// active hotspot's. With neither, the index stays as it was.
void PlayerInteraction::OffsetInteraction(bool goForward) {
    const auto settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!settings || inventory == nullptr) return;
    Hotspot* active = hotspot.Get();
    const std::shared_ptr<InvInstance> hovered = inventory->HoverInstance();
    const bool itemHovered = InvInstance::IsValid(hovered);
    // Under cursor cycling the item on the cursor follows an inventory position of the cycle.
    const auto followActiveItem = [&](int activeItemID) {
        // A negative id means the cycle does not stand on an inventory entry, so an item left from
        // the previous step is dropped. Otherwise the cursor would show an item while the index
        // points at an icon.
        if (activeItemID < 0)
            DeselectItem();
        else if (settings->cycleInventoryCursors)
            inventory->SelectItemByID(activeItemID, SelectItemMode::Use);
    };

    if (settings->SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot) {
        if (!itemHovered && active != nullptr) {
            interactionIndex = goForward ? active->GetNextInteraction(interactionIndex)
                                         : active->GetPreviousInteraction(interactionIndex);
            followActiveItem(active->GetActiveInvButtonID());
            // The position is stored on the hotspot as well, so that it can be taken up again
            // after the player has left it and come back.
            active->lastInteractionIndex = interactionIndex;
        } else if (itemHovered && settings->InventoryInteractionsRule() == InventoryInteractions::Multiple) {
            interactionIndex = goForward ? hovered->GetNextInteraction(interactionIndex)
                                         : hovered->GetPreviousInteraction(interactionIndex);
            followActiveItem(hovered->GetActiveInvButtonID());
            hovered->SetLastInteractionIndex(interactionIndex);
        }
        return;
    }

    if (!itemHovered && active != nullptr) {
        if (settings->cycleInventoryCursors)
            interactionIndex = goForward ? active->GetNextInteraction(interactionIndex)
                                         : active->GetPreviousInteraction(interactionIndex);
        else
            interactionIndex = goForward ? active->GetNextInteraction(interactionIndex, 0)
                                         : active->GetPreviousInteraction(interactionIndex, 0);
    } else if (itemHovered) {
        interactionIndex = goForward ? hovered->GetNextInteraction(interactionIndex)
                                     : hovered->GetPreviousInteraction(interactionIndex);
    }
}

// Runs the step for its side effects and then puts the index back. If cursor cycling moves the
// active hotspot from 1 to 2, the hotspot's lastInteractionIndex stays 2 while interactionIndex
// returns to 1, so the advance shows only when the stored position is used.
void PlayerInteraction::PreAutoCycle() {
    const int index = interactionIndex;
    OffsetInteraction(true);
    interactionIndex = index;
}

int PlayerInteraction::GetActiveUseButtonIconID() {
    const auto settings = KickStarter::settingsManager();
    Hotspot* active = hotspot.Get();
    if (!settings || active == nullptr) return -1;
    const SelectInteractions method = settings->SelectInteractionMethod();
    const bool cyclingCursor = method == SelectInteractions::CyclingCursorAndClickingHotspot;
    if (!cyclingCursor && method != SelectInteractions::CyclingMenuAndClickingHotspot) return -1;
    const int u = static_cast<int>(active->useButtons.size());
    if (interactionIndex == -1 && !cyclingCursor) {
        if (active->GetFirstUseButton()) {
            interactionIndex = 0;
            return 0;
        }
        return active->FindFirstEnabledInteraction();
    }
    // Use buttons occupy positions 0 to u - 1. With three of them, position 3 is already past the
    // end and gives -1, which also covers an index that stands for no choice.
    if (interactionIndex < 0 || interactionIndex >= u) return -1;
    const auto& record = active->useButtons[static_cast<size_t>(interactionIndex)];
    if (record && !record->isDisabled) return record->iconID;
    if (!cyclingCursor) return -1;
    interactionIndex = -1;
    if (active->GetFirstUseButton()) interactionIndex = active->FindFirstEnabledInteraction();
    return interactionIndex;
}

// Dropping an item

bool PlayerInteraction::IsDroppingInventory() const {
    const auto settings = KickStarter::settingsManager();
    StateHandler* stateHandler = KickStarter::stateHandler();
    PlayerInput* input = KickStarter::playerInput();
    if (!settings || stateHandler == nullptr || input == nullptr || !settings->CanSelectItems(false))
        return false;
    const GameState state = stateHandler->gameState();
    if (state == GameState::Cutscene || state == GameState::DialogOptions || SelectedInstance() == nullptr)
        return false;
    const MouseState s = input->GetMouseState(false);
    // In drag and drop the release shows as a Normal mouse state while the drag state is still
    // Inventory. With no drag left it counts only if a click is possible; any other drag, such as
    // one of the camera, gives false.
    if (settings->InventoryDragDrop() && s == MouseState::Normal) {
        if (input->GetDragState() == DragState::Inventory) return true;
        if (input->CanClick()) return input->GetDragState() == DragState::None;
    }
    // A right click lets go of the item if that is its rule and items have a single interaction,
    // or if inventory cursors are cycled under the choose-interaction-first method.
    if (s == MouseState::RightClick) {
        if (settings->RightClickInventoryRule() == RightClickInventory::DeselectsItem &&
            settings->InventoryInteractionsRule() == InventoryInteractions::Single)
            return true;
        return settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot &&
               settings->cycleInventoryCursors;
    }
    if (s == MouseState::SingleClick) return settings->inventoryDisableLeft;
    return false;
}

void PlayerInteraction::UpdateInventory() {
    // An active hotspot or a pending record means the item has a target, so it must not be dropped
    // here. The two callers of IsDroppingInventory share one gesture between them through this
    // test.
    if (hotspot || button || !IsDroppingInventory()) return;
    const auto settings = KickStarter::settingsManager();
    Ostra::UI::EventSystem* eventSystem = Ostra::UI::EventSystem::current();
    // A click on a UI element keeps the item, since the click belongs to that element. In drag and
    // drop the release has to end the drag wherever it happens.
    if (eventSystem != nullptr && eventSystem->IsPointerOverSceneObject() && !settings->InventoryDragDrop())
        return;
    DeselectItem();
}

// Looks for an enabled record for this item and ignores the select mode. ClickButton also compares
// the mode when items can be given, so a true result here does not guarantee a match there.
bool PlayerInteraction::DoesHotspotHaveInventoryInteraction() const {
    const Hotspot* active = hotspot.Get();
    const InvInstance* selected = SelectedInstance();
    if (active == nullptr || selected == nullptr) return false;
    return std::any_of(active->invButtons.begin(), active->invButtons.end(), [selected](const auto& record) {
        return record && record->invID == selected->ItemID() && !record->isDisabled;
    });
}

// The label

void PlayerInteraction::UpdateInteractionLabel() {
    interactionLabel = GetInteractionLabel(Options::GetLanguage());
}

std::string PlayerInteraction::GetInteractionLabel(int languageNumber) const {
    const auto settings = KickStarter::settingsManager();
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (!settings || stateHandler == nullptr) return "";
    // Conversations hide the label unless one of two settings keeps the player interacting during
    // them. The cutscene test below has no such exception.
    if (stateHandler->gameState() == GameState::DialogOptions &&
        !settings->allowInventoryInteractionsDuringConversations &&
        !settings->allowGameplayDuringConversations)
        return "";
    if (stateHandler->IsInCutscene()) return "";
    // The order is the priority: the active hotspot's full label, then the selected item's prefix,
    // then the chosen cursor's label, then the walk prefix. An empty string means that nothing is
    // shown.
    if (const Hotspot* active = hotspot.Get()) return active->GetFullLabel(languageNumber, -1);
    const auto cursorManager = KickStarter::cursorManager();
    if (const InvInstance* selected = SelectedInstance()) {
        // A selected item ends the search even if its own label is switched off, so a cursor or
        // walk label never appears while an item is held.
        if (!cursorManager || cursorManager->onlyShowInventoryLabelOverHotspots ||
            (cursorManager->inventoryHandling != InventoryHandling::ChangeHotspotLabel &&
             cursorManager->inventoryHandling != InventoryHandling::ChangeCursorAndHotspotLabel))
            return "";
        return selected->GetHotspotPrefixLabel(languageNumber, true);
    }
    PlayerCursor* cursor = KickStarter::playerCursor();
    if (!cursorManager || cursor == nullptr) return "";
    if (settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot &&
        cursor->GetSelectedCursorID() >= 0 && !cursorManager->onlyShowCursorLabelOverHotspots)
        return cursorManager->GetLabelFromID(cursor->GetSelectedCursorID(), languageNumber);
    if (cursor->IsInWalkMode() && cursorManager->addWalkPrefix)
        return cursorManager->walkPrefix.GetLabel(languageNumber);
    return "";
}

Ostra::Vector2 PlayerInteraction::GetHotspotScreenCentre() const {
    const Hotspot* active = hotspot.Get();
    if (active == nullptr) return Ostra::Vector2::zero();
    const Ostra::Vector2 screen = active->GetIconScreenPosition();
    // Converts pixels to fractions of the screen and flips y. On a 1920 by 1080 screen an icon at
    // (480, 270) gives (0.25, 0.75). With no active hotspot the result is (0, 0), which looks the
    // same as a real corner position.
    return Ostra::Vector2(screen.x / KelScreen::width(), 1.0f - screen.y / KelScreen::height());
}

Ostra::Vector2 PlayerInteraction::GetLastHotspotScreenCentre() {
    const Hotspot* last = GetLastOrActiveHotspot();
    if (last == nullptr) return Ostra::Vector2::zero();
    const Ostra::Vector2 screen = last->GetIconScreenPosition();
    return Ostra::Vector2(screen.x / KelScreen::width(), 1.0f - screen.y / KelScreen::height());
}

// Choosing the record

void PlayerInteraction::ClickButton(InteractionType interactionType, int selectedCursorID,
                                    InvInstance* selectedInvInstance, Hotspot* clickedHotspot) {
    // The test comes before any state changes, so an ignored click leaves a running interaction
    // untouched. From the next line on, the previous interaction is given up even if no record is
    // found for the new one.
    if (ignoreInputThisFrame) return;
    inPreInteractionCutscene = false;
    StopUseRoutine();
    lastClickedCursorID = selectedCursorID;
    // A given hotspot replaces the active one without Select or Deselect being called. With none
    // given, the hotspot chosen by detection is used.
    if (clickedHotspot != nullptr) {
        hotspot = clickedHotspot;
        lastHotspot = clickedHotspot;
    }
    Hotspot* target = hotspot.Get();
    if (target == nullptr) {
        KelDebug::LogWarning("Cannot process Hotspot interaction, because no Hotspot was set!");
        return;
    }
    Player* player = KickStarter::player();
    // The player's present path belongs to the previous order and would otherwise carry on
    // alongside the new interaction.
    if (player != nullptr) player->EndPath();

    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    PlayerCursor* cursor = KickStarter::playerCursor();
    // The cycle moves on or starts over once a choice has been made. The caller has already passed
    // the chosen id by value, so changing the index here does not affect the current click.
    if (settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
        settings->SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot) {
        if (settings->autoCycleWhenInteract)
            OffsetInteraction(true);
        else
            ResetInteractionIndex();
    } else if (settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot &&
               settings->autoCycleWhenInteract && cursor != nullptr) {
        cursor->ResetSelectedCursor();
    }

    // The click is used up here, so later handling in the same update does not start the
    // interaction a second time.
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->ResetMouseClick();
        input->ResetClick();
    }
    // Cleared before the search because several paths below return early, and a record from the
    // previous click must not outlive them.
    button = nullptr;

    const bool allowUnhandledIcons = cursorManager && cursorManager->AllowUnhandledIcons();
    std::shared_ptr<Button> record;
    switch (interactionType) {
    case InteractionType::Inventory:
        if (InvInstance::IsValid(selectedInvInstance)) {
            // When items can be given as well as used, two records may name the same item, one for
            // each mode, and the mode has to match too. Otherwise the first enabled record for the
            // item is taken.
            const bool compareMode = settings->CanGiveItems();
            for (const auto& candidate : target->invButtons) {
                if (candidate && candidate->invID == selectedInvInstance->ItemID() &&
                    !candidate->isDisabled &&
                    (!compareMode || candidate->selectItemMode == selectedInvInstance->GetSelectItemMode())) {
                    record = candidate;
                    break;
                }
            }
            // The hotspot's general answer to items is tried only after no specific record has
            // matched. If that is missing as well, record stays null and RunButton looks for a
            // fallback on the item itself.
            if (!record && target->provideUnhandledInvInteraction) record = target->unhandledInvButton;
        }
        break;
    case InteractionType::Examine:
        record = target->lookButton;
        break;
    case InteractionType::Use:
        // -1 stands for no particular icon and takes the first use button. Any other value must
        // equal the iconID of an enabled record.
        if (selectedCursorID == -1) {
            record = target->GetFirstUseButton();
            break;
        }
        for (const auto& candidate : target->useButtons) {
            if (candidate && candidate->iconID == selectedCursorID && !candidate->isDisabled) {
                record = candidate;
                break;
            }
        }
        if (!record && allowUnhandledIcons && target->provideUnhandledUseInteraction &&
            target->unhandledUseButton && !target->unhandledUseButton->isDisabled) {
            record = target->unhandledUseButton;
            // One record serves every icon the hotspot does not handle, so it is stamped with the
            // icon just clicked. Its iconID therefore changes from one click to the next.
            record->iconID = selectedCursorID;
        }
        if (!record && allowUnhandledIcons) {
            // Nothing of the hotspot's own: the cursor's fallback runs at once, with no approach.
            RunUnhandledHotspotInteraction(cursorManager->GetUnhandledInteraction(selectedCursorID), target,
                                           cursorManager->passUnhandledHotspotAsParameter);
            DeselectItem();
            ClearHotspotHeadTarget();
            return;
        }
        break;
    }

    // A disabled use or examine record ends the click. A disabled item record only becomes null
    // and goes on, so that the item's unhandled response can still run.
    if (record && record->isDisabled) {
        record = nullptr;
        if (interactionType != InteractionType::Inventory) {
            ClearHotspotHeadTarget();
            return;
        }
    }

    // The record is stored before the event and the routine, as both depend on it. Listeners
    // receive null when an item had no match. The routine is started last, so it finds the new
    // hotspot and record in place.
    button = record;
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnInteractHotspot(target, button.get());
    useRoutine = StartRoutine(UseObject(selectedInvInstance));
}

void PlayerInteraction::StopUseRoutine() {
    StopRoutine(useRoutine);
    // The handle is emptied after stopping, so a later stop does not refer to a routine that has
    // already ended.
    useRoutine = Ostra::RoutineHandle();
}

// Running the record

void PlayerInteraction::FillParameters(const std::function<ActionParameter*(int)>& findParameter,
                                       Hotspot* target, int itemID, bool needsConstantID) const {
    // Needs button to be set. The lookup is passed in as a function so that asset lists and scene
    // lists can share this code. Negative ids mean that no parameter is linked, and a parameter of
    // another type is left unchanged.
    if (button->invParameterID >= 0) {
        ActionParameter* parameter = findParameter(button->invParameterID);
        if (parameter != nullptr && parameter->parameterType == ParameterType::InventoryItem)
            parameter->intValue = itemID;
    }
    if (button->parameterID < 0) return;
    ActionParameter* parameter = findParameter(button->parameterID);
    if (parameter == nullptr) return;
    if (parameter->parameterType == ParameterType::ComponentVariable) {
        parameter->variables = target->GetComponent<Variables>();
        return;
    }
    if (parameter->parameterType != ParameterType::SceneObject) return;
    parameter->sceneObject = &target->sceneObject();
    // The hotspot's constant id is stored next to the direct reference. Asset lists ask for a
    // warning when it is missing, while for a scene list the reference is enough.
    if (const ConstantID* id = target->GetComponent<ConstantID>())
        parameter->intValue = id->constantID;
    else if (needsConstantID)
        KelDebug::LogWarning("Cannot set the value of parameter " + std::to_string(button->parameterID) +
                             " ('" + parameter->label + "') as " + target->sceneObject().name() +
                             " has no Constant ID component.");
}

// Runs the stored record from the source the hotspot names: an asset, a script message or a list
// in the scene. Without a record it looks for an unhandled response to the item, and without a
// valid item it may only deselect.
void PlayerInteraction::RunButton(Hotspot* target, InvInstance* stack) {
    const auto settings = KickStarter::settingsManager();
    const bool validStack = InvInstance::IsValid(stack);
    if (!button) {
        if (!validStack) {
            if (settings->InventoryDragDrop() ||
                (settings->CanSelectItems(false) && settings->inventoryDisableLeft))
                DeselectItem();
            return;
        }
        const auto inventoryManager = KickStarter::inventoryManager();
        // The item's own unhandled list comes first, then the inventory-wide one for giving or for
        // using. An item without a list of its own, held in Give mode, thus ends up with
        // unhandledGive.
        ActionListAsset* fallback = stack->GetInvItem()->unhandledActionList.get();
        if (fallback == nullptr && inventoryManager) {
            const bool giving = stack->GetSelectItemMode() == SelectItemMode::Give;
            fallback =
                giving ? inventoryManager->unhandledGive.get() : inventoryManager->unhandledHotspot.get();
        }
        // The helper applies its own deselection rule, so this path returns before the one below.
        if (fallback != nullptr) {
            RunUnhandledHotspotInteraction(
                fallback, target, inventoryManager && inventoryManager->passUnhandledHotspotAsParameter);
            return;
        }
        if (settings->InventoryDragDrop() ||
            (settings->CanSelectItems(false) && settings->inventoryDisableUnhandled))
            DeselectItem();
        return;
    }

    if (settings->InventoryDragDrop() || settings->inventoryDisableDefined) DeselectItem();
    const int itemID = validStack ? stack->ItemID() : -1;
    bool ran = false;
    switch (target->interactionSource) {
    case InteractionSource::AssetFile:
        if (ActionListAsset* asset = button->assetFile.get()) {
            FillParameters([asset](int id) { return asset->GetParameter(id); }, target, itemID, true);
            KelGame::RunActionListAsset(asset, -1, 0);
            ran = true;
        }
        break;
    case InteractionSource::CustomScript:
        if (Ostra::SceneObject* receiver = button->customScriptObject.Get();
            receiver != nullptr && !button->customScriptFunction.empty()) {
            if (validStack)
                receiver->SendMessage(button->customScriptFunction, itemID);
            else
                receiver->SendMessage(button->customScriptFunction);
        }
        // Counts as run even without a receiver or a function name, so the cursor's fallback does
        // not follow a custom script source. The other two sources count only if they have a list.
        ran = true;
        break;
    case InteractionSource::InScene:
        if (Interaction* list = button->interaction.Get()) {
            FillParameters([list](int id) { return list->GetParameter(id); }, target, itemID, false);
            list->Interact();
            ran = true;
        }
        break;
    }
    if (ran) return;

    const auto cursorManager = KickStarter::cursorManager();
    // Reached only when the record had nothing to run. For the hotspot's unhandled use record the
    // cursor's fallback for the clicked icon takes over, which is why ClickButton keeps
    // lastClickedCursorID.
    if (target->GetButtonInteractionType(button.get()) == HotspotInteractionType::UnhandledUse &&
        cursorManager && cursorManager->AllowUnhandledIcons())
        RunUnhandledHotspotInteraction(cursorManager->GetUnhandledInteraction(lastClickedCursorID), target,
                                       cursorManager->passUnhandledHotspotAsParameter);
}

void PlayerInteraction::RunUnhandledHotspotInteraction(ActionListAsset* _actionListAsset, Hotspot* _hotspot,
                                                       bool optionValue) {
    const auto settings = KickStarter::settingsManager();
    // Deselection comes before the null test, so the item is dropped even when there is no list to
    // run.
    if (settings && settings->inventoryDisableUnhandled) DeselectItem();
    if (_actionListAsset == nullptr) return;
    // Only the first parameter can receive the hotspot. If it has another type a warning is logged
    // and the list still runs, with that parameter unchanged.
    if (optionValue && _hotspot != nullptr && !_actionListAsset->parameters.empty()) {
        ActionParameter& first = _actionListAsset->parameters.front();
        if (first.parameterType == ParameterType::SceneObject)
            first.sceneObject = &_hotspot->sceneObject();
        else
            KelDebug::LogWarning("Cannot update " + _actionListAsset->name() + "'s parameter '" +
                                     first.label + "' because it is not a SceneObject!",
                                 _actionListAsset);
    }
    KelGame::RunActionListAsset(_actionListAsset, -1, 0);
}

// Entry points

void PlayerInteraction::UseHotspot(Hotspot* hotspotToUse, int selectedCursorID) {
    ClickButton(InteractionType::Use, selectedCursorID, nullptr, hotspotToUse);
}

void PlayerInteraction::ExamineHotspot(Hotspot* hotspotToExamine) {
    ClickButton(InteractionType::Examine, -1, nullptr, hotspotToExamine);
}

void PlayerInteraction::UseInventoryOnHotspot(Hotspot* hotspotToUse, InvInstance* invInstance,
                                              bool requireCarry) {
    if (!InvInstance::IsValid(invInstance)) return;
    const auto settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // The carrying test applies only to the custom-script method, even if requireCarry is true.
    // Under the other methods the item is used without it.
    if (requireCarry && settings && settings->interactionMethod == Kel_InteractionMethod::CustomScript &&
        inventory != nullptr && !inventory->IsCarryingItem(invInstance->GetInvItem())) {
        KelDebug::Log("Cannot use item " + invInstance->GetInvItem()->label +
                      " as the player is not carrying it.");
        return;
    }
    ClickButton(InteractionType::Inventory, -1, invInstance, hotspotToUse);
}

void PlayerInteraction::ClickHotspotToInteract(Hotspot* hotspotToUse) {
    if (const int itemID = hotspotToUse != nullptr ? hotspotToUse->GetActiveInvButtonID() : -1;
        itemID != -1) {
        InvInstance item(itemID, 1);
        ClickButton(InteractionType::Inventory, -1, &item);
        return;
    }
    // Reached when the cycle stands on no inventory entry. An id of -1 from the cycle falls back
    // to the first use button in ClickButton.
    ClickButton(InteractionType::Use, GetActiveUseButtonIconID(), nullptr);
}

void PlayerInteraction::ClickInteractionIcon(Menu* menu, int iconID) {
    const auto settings = KickStarter::settingsManager();
    if (!settings || menu == nullptr) return;
    switch (settings->interactionMethod) {
    case Kel_InteractionMethod::ChooseHotspotThenInteraction: {
        const SelectInteractions selection = settings->SelectInteractionMethod();
        // Icons can be clicked when the menu is made for clicking. With a cycled menu this holds
        // only for an Ostra UI menu that ignores mouse clicks; otherwise the click is dropped,
        // because the choice is confirmed on the hotspot.
        const bool clicksChoose = selection == SelectInteractions::ClickingMenu ||
                                  (selection == SelectInteractions::CyclingMenuAndClickingHotspot &&
                                   menu->IsOstraUI() && menu->ignoreMouseClicks);
        if (!clicksChoose) return;
        // A menu opened for an item acts on that item, and its hotspot is considered only when
        // there is none.
        if (InvInstance::IsValid(menu->TargetInvInstance()))
            menu->TargetInvInstance()->Use(iconID);
        else if (Hotspot* target = menu->TargetHotspot())
            ClickButton(InteractionType::Use, iconID, nullptr, target);
        const StateHandler* handler = KickStarter::stateHandler();
        if (handler != nullptr && handler->IsInGameplay() && settings->alwaysCloseInteractionMenus)
            menu->TurnOff(true);
        return;
    }
    case Kel_InteractionMethod::ChooseInteractionThenHotspot: {
        const auto cursorManager = KickStarter::cursorManager();
        // Here the icon only changes the cursor, and the interaction runs later when a hotspot is
        // clicked. An unknown id leaves the cursor as it is.
        const CursorIcon* icon = cursorManager ? cursorManager->GetCursorIconFromID(iconID) : nullptr;
        PlayerCursor* cursor = KickStarter::playerCursor();
        if (icon != nullptr && cursor != nullptr) cursor->SetCursor(*icon);
        return;
    }
    case Kel_InteractionMethod::ContextSensitive:
        KelDebug::LogWarning("This element is not compatible with the Context-Sensitive interaction method.");
        return;
    case Kel_InteractionMethod::CustomScript:
        return;
    }
}

void PlayerInteraction::ClickHotspotToWalk(Marker* walkToMarker) {
    // The pending interaction is cancelled before the tests for a player, marker and navigation,
    // so it stays cancelled even if no walk can start. The fields are cleared directly, without
    // the stop event that StopMovingToHotspot raises.
    inPreInteractionCutscene = false;
    button = nullptr;
    StopUseRoutine();
    hotspotMovingTo = nullptr;
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->ResetMouseClick();
        input->ResetClick();
    }
    ClearHotspotHeadTarget();
    Player* player = KickStarter::player();
    NavigationManager* navigation = KickStarter::navigationManager();
    if (player == nullptr || walkToMarker == nullptr || navigation == nullptr) return;
    player->MoveAlongPoints(navigation->GetPointsArray(player->transform().position(),
                                                       walkToMarker->transform().position(), player),
                            false, true);
}

void PlayerInteraction::StopMovingToHotspot() {
    if (Player* player = KickStarter::player()) {
        player->EndPath();
        player->ClearHeadTurnTarget(false, HeadFacing::Hotspot);
    }
    // Raised before StopInteraction, which clears hotspotMovingTo; afterwards listeners could no
    // longer learn which hotspot was given up. The argument is null if the player was not on the
    // way to one, as can happen when a scene is initialised.
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnHotspotStopMovingTo(hotspotMovingTo.Get());
    StopInteraction();
}

// Gives up the record and its routine but leaves the player's path and head target alone, so a
// walk already begun can continue with no interaction at its end.
void PlayerInteraction::StopInteraction() {
    inPreInteractionCutscene = false;
    button = nullptr;
    StopUseRoutine();
    hotspotMovingTo = nullptr;
}

// Using or combining an item cancels an approach to a hotspot in any case. The halt setting
// decides whether the player also stops: without it the walk goes on but the interaction at its
// end is gone. With no approach under way, only the path is ended, and only if the setting is on.
void PlayerInteraction::OnUseInventory() {
    const auto settings = KickStarter::settingsManager();
    const bool halts = settings && settings->inventoryInteractionsHaltPlayer;
    if (hotspotMovingTo) {
        if (halts)
            StopMovingToHotspot();
        else
            StopInteraction();
        return;
    }
    if (halts) {
        if (Player* player = KickStarter::player()) player->EndPath();
    }
}

} // namespace Kel
