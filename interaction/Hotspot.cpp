/*
 * Holds one interactive object of the scene: whether it can be picked, what can be done with it,
 * what its label says and where its icon is drawn. Its availability lives in two places, the
 * manual switch isOn and the scene object's layer, which camera limits and proximity move on their
 * own. Interactions are cycled through one index that counts the use records first and the
 * matching inventory records after them; the index in force is kept by PlayerInteraction. Running
 * an interaction is handed to PlayerInteraction as well. Icons take two steps:
 * CanDisplayHotspotIcon works out the opacity, then DrawHotspotIcon uses it.
 */
#include "interaction/Hotspot.h"

#include "characters/InteractiveBoundary.h"

#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvItem.h"
#include "gamedata/MatchingInvInteractionData.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/CursorManager.h"
#include "interaction/DetectHotspots.h"
#include "interaction/Highlight.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/PlayerMenus.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/GUI.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Quaternion.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>
#include <cmath>

namespace Kel {

namespace {

// Folds a missing inventory and an invalid selection into null, so callers need one test. The
// pointer is borrowed from the inventory's shared instance and should not be kept.
InvInstance* SelectedInstance() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && InvInstance::IsValid(inventory->SelectedInstance())
               ? inventory->SelectedInstance().get()
               : nullptr;
}

bool InteractionMenuIsOn() {
    PlayerMenus* menus = KickStarter::playerMenus();
    return menus != nullptr && menus->IsInteractionMenuOn();
}

// Gives -1 without a PlayerInteraction, which callers read as no position in the cycle.
int CurrentInteractionIndex() {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    return interaction != nullptr ? interaction->InteractionIndex() : -1;
}

std::string IconLabel(int iconID, int languageNumber) {
    const auto cursorManager = KickStarter::cursorManager();
    return cursorManager ? cursorManager->GetLabelFromID(iconID, languageNumber) : "";
}

} // namespace

Hotspot::Hotspot()
    : useButton(std::make_shared<Button>()), lookButton(std::make_shared<Button>()),
      unhandledUseButton(std::make_shared<Button>()), unhandledInvButton(std::make_shared<Button>()) {}

Hotspot::~Hotspot() = default;

// Wake-up and registration

void Hotspot::Awake() {
    const auto settings = KickStarter::settingsManager();
    // Has to come before FindFirstEnabledInteraction, because the upgrade can append the use
    // record which that search then finds.
    if (settings && settings->interactionMethod == Kel_InteractionMethod::ContextSensitive) UpgradeSelf();
    collider3D = GetComponent<Ostra::Collider>();
    collider2D = GetComponent<Ostra::Collider2D>();
    lastInteractionIndex = FindFirstEnabledInteraction();
    displayLineID = lineID;
    // Copied rather than shared, so this hotspot can reset and animate its icon without touching
    // the one in the settings.
    if (settings && settings->hotspotIconGraphic) hotspotIcon.Copy(*settings->hotspotIconGraphic);
}

void Hotspot::OnEnable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Register(this);
    EventManager::OnSwitchCamera.Add(
        [this](_Camera*, _Camera* newCamera, float) { LimitToActiveCamera(newCamera); }, this);
}

void Hotspot::Start() {
    // A second attempt, for a state handler that did not exist yet when OnEnable ran.
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Register(this);
}

void Hotspot::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Unregister(this);
    EventManager::OnSwitchCamera.RemoveOwner(this);
}

void Hotspot::OnDestroy() {
    // The world-space icon is an object of its own.
    if (Ostra::SpriteRenderer* renderer = iconRenderer.Get()) Ostra::Destroy(&renderer->sceneObject());
}

// Moves a filled-in single use record to the end of the useButtons list, where the cycling and
// context queries look. A fresh record takes its place, and the return value tells whether
// anything was moved.
bool Hotspot::UpgradeSelf() {
    if (!useButton || !useButton->IsButtonModified()) return false;
    useButtons.push_back(std::make_shared<Button>(*useButton));
    provideUseInteraction = true;
    useButton = std::make_shared<Button>();
    KelDebug::Log(
        "Hotspot '" + name() +
            "' has been temporarily upgraded - please view its Inspector when the game ends and save the "
            "scene.",
        this);
    return true;
}

// On, off and layers

bool Hotspot::IsOnLayer(const std::string& layerName) const {
    return sceneObject().layer() == Ostra::LayerMask::NameToLayer(layerName);
}

void Hotspot::PlaceOnLayer(const std::string& layerName) {
    const int layer = Ostra::LayerMask::NameToLayer(layerName);
    // A negative layer number leaves the object where it is.
    if (layer >= 0) sceneObject().SetLayer(layer);
}

// With manualSet false only the layer changes, which is how camera limits show a hotspot without
// touching the manual switch. The layer depends on tooFarAway, so a hotspot switched on outside
// the detector's reach starts on the distant layer.
void Hotspot::TurnOn(bool manualSet) {
    const auto settings = KickStarter::settingsManager();
    if (settings) PlaceOnLayer(tooFarAway ? settings->distantHotspotLayer : settings->hotspotLayer);
    if (!manualSet) return;
    // The event marks a real change, so switching on twice raises it once. It goes out before isOn
    // is updated but after the layer has moved.
    if (!isOn) {
        if (EventManager* events = KickStarter::eventManager()) events->Call_OnTurnHotspot(this, true);
    }
    isOn = true;
    MainCamera* camera = KickStarter::mainCamera();
    // The camera limit has the last word and may take the hotspot off the layer again. It tests
    // isOn, so it must follow the assignment above.
    if (camera != nullptr && limitToCamera) LimitToActiveCamera(camera->attachedCamera());
}

void Hotspot::TurnOff(bool manualSet) {
    const auto settings = KickStarter::settingsManager();
    if (settings) PlaceOnLayer(settings->deactivatedLayer);
    if (!manualSet) return;
    if (isOn) {
        if (EventManager* events = KickStarter::eventManager()) events->Call_OnTurnHotspot(this, false);
    }
    isOn = false;
    Player* player = KickStarter::player();
    // A manual switch-off leaves the player's detector at once. After a camera-driven one the
    // detector has to notice the deactivated layer by itself, in _Update and GetSelected.
    if (player != nullptr && player->hotspotDetector) player->hotspotDetector->ForceRemoveHotspot(this);
}

bool Hotspot::IsOn() const {
    if (!IsAlive() || !sceneObject().IsAlive()) return false;
    const auto settings = KickStarter::settingsManager();
    if (!settings) return isOn;
    // Either sign is enough: a hotspot hidden by its camera limit sits on the deactivated layer
    // but still counts as on, because isOn is untouched.
    return !IsOnLayer(settings->deactivatedLayer) || isOn;
}

void Hotspot::LimitToActiveCamera(_Camera* camera) {
    if (!limitToCamera || camera == nullptr) return;
    // The layer follows the camera; the manual switch stays as it was.
    if (camera == limitToCamera.Get() && isOn)
        TurnOn(false);
    else
        TurnOff(false);
}

Hotspot::ProximityLayers Hotspot::GetProximityLayers() {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return {};
    return {Ostra::LayerMask::NameToLayer(settings->hotspotLayer),
            Ostra::LayerMask::NameToLayer(settings->distantHotspotLayer)};
}

// Moves the object only from the expected layer. A hotspot on the deactivated layer therefore
// stays there whatever the proximity updates ask for.
void Hotspot::MoveLayer(int from, int to) {
    if (from >= 0 && to >= 0 && sceneObject().layer() == from) sceneObject().SetLayer(to);
}

void Hotspot::PlaceOnHotspotLayer() {
    const ProximityLayers layers = GetProximityLayers();
    MoveLayer(layers.distant, layers.hotspot);
}

void Hotspot::PlaceOnDistantLayer() {
    const ProximityLayers layers = GetProximityLayers();
    MoveLayer(layers.hotspot, layers.distant);
}

void Hotspot::UpdateProximity(DetectHotspots* detectHotspots) {
    if (detectHotspots == nullptr) return;
    UpdateProximity(detectHotspots, GetProximityLayers());
}

// Taking the layers as an argument lets a caller that walks many hotspots look the names up once.
void Hotspot::UpdateProximity(DetectHotspots* detectHotspots, ProximityLayers layers) {
    if (detectHotspots == nullptr) return;
    // Remembered even when no layer moves, because TurnOn picks its layer from it.
    tooFarAway = !detectHotspots->IsHotspotInTrigger(this);
    if (tooFarAway)
        MoveLayer(layers.hotspot, layers.distant);
    else
        MoveLayer(layers.distant, layers.hotspot);
}

// Keeps the hotspot pickable only if it answers to what the player holds: the selected item if
// there is one, otherwise the cursor's icon. Without a cursor the ID is -1, which no use record
// matches, so the hotspot goes to the distant layer.
bool Hotspot::UpdateUnhandledVisibility() {
    const InvInstance* selected = SelectedInstance();
    PlayerCursor* cursor = KickStarter::playerCursor();
    const bool handled =
        selected != nullptr
            ? HasEnabledInvInteraction(selected->ItemID())
            : HasEnabledUseInteraction(cursor != nullptr ? cursor->GetSelectedCursorID() : -1);
    if (!handled) {
        PlaceOnDistantLayer();
        return false;
    }
    PlaceOnHotspotLayer();
    return true;
}

// With no boundary or no player there is nothing to be outside of, so the answer is true.
bool Hotspot::PlayerIsWithinBoundary() const {
    const InteractiveBoundary* boundary = interactiveBoundary.Get();
    if (boundary == nullptr || KickStarter::player() == nullptr) return true;
    return boundary->PlayerIsPresent();
}

// Selection

void Hotspot::RestartIconAnimation() {
    if (hotspotIcon.isAnimated) hotspotIcon.Reset();
}

void Hotspot::Select() {
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnChangeHotspot(this, true);
    if (Highlight* own = highlight.Get(); own != nullptr && own->highlightWhenSelected) own->HighlightOn();
    RestartIconAnimation();
}

// Unlike Select, this does not ask highlightWhenSelected, so a highlight switched on by other
// means goes off here too.
void Hotspot::Deselect() {
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnChangeHotspot(this, false);
    if (Highlight* own = highlight.Get()) own->HighlightOff();
}

void Hotspot::DeselectInstant() {
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnChangeHotspot(this, false);
    if (Highlight* own = highlight.Get()) own->HighlightOffInstant();
}

void Hotspot::Flash() {
    Highlight* own = highlight.Get();
    if (own != nullptr && !own->IsFlashing()) own->Flash();
    RestartIconAnimation();
}

void Hotspot::SetAsActive() {
    if (PlayerInteraction* interaction = KickStarter::playerInteraction())
        interaction->SetActiveHotspot(this);
}

void Hotspot::SetAsInactive() {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // Clears the selection only if it is this hotspot; otherwise it would deselect another one.
    if (interaction != nullptr && interaction->GetActiveHotspot() == this)
        interaction->SetActiveHotspot(nullptr);
}

void Hotspot::ShowInteractionMenus() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->SetInteractionMenus(true, this, nullptr);
}

// Running records

void Hotspot::RunUseInteraction(int iconID) {
    if (useButtons.empty()) return;
    // A negative icon ID of whatever size is passed on as -1.
    if (PlayerInteraction* interaction = KickStarter::playerInteraction())
        interaction->ClickButton(InteractionType::Use, std::max(-1, iconID), nullptr, this);
}

void Hotspot::RunExamineInteraction() {
    if (!lookButton) return;
    if (PlayerInteraction* interaction = KickStarter::playerInteraction())
        interaction->ClickButton(InteractionType::Examine, -1, nullptr, this);
}

// A negative ID means the item in hand, not no item. The cast is needed because a bare nullptr
// would fit both pointer overloads.
void Hotspot::RunInventoryInteraction(int invID) {
    if (invID < 0) {
        RunInventoryInteraction(static_cast<InvInstance*>(nullptr));
        return;
    }
    // Lives on this function's stack, so the pointer is valid only until the call returns.
    InvInstance stack(invID, 1);
    RunInventoryInteraction(&stack);
}

void Hotspot::RunInventoryInteraction(InvItem* invItem) {
    if (invItem == nullptr) {
        RunInventoryInteraction(static_cast<InvInstance*>(nullptr));
        return;
    }
    InvInstance stack(invItem->id, 1);
    RunInventoryInteraction(&stack);
}

void Hotspot::RunInventoryInteraction(InvInstance* invInstance) {
    // Null falls back to the current selection, which may itself be null; that null is then passed
    // on.
    if (invInstance == nullptr) invInstance = SelectedInstance();
    if (PlayerInteraction* interaction = KickStarter::playerInteraction())
        interaction->UseInventoryOnHotspot(this, invInstance, false);
}

// Record queries

bool Hotspot::IsUseButtonEnabled(size_t index) const {
    return index < useButtons.size() && useButtons[index] && !useButtons[index]->isDisabled;
}

std::shared_ptr<Button> Hotspot::GetFirstUseButton() const {
    for (size_t i = 0; i < useButtons.size(); ++i)
        if (IsUseButtonEnabled(i)) return useButtons[i];
    return nullptr;
}

int Hotspot::GetFirstUseIcon() const {
    const auto first = GetFirstUseButton();
    return first ? first->iconID : -1;
}

// Finds disabled records too, so a caller can switch one back on through SetButtonState.
// HasEnabledUseInteraction is the query that skips them.
std::shared_ptr<Button> Hotspot::GetUseButton(int iconID) const {
    for (const auto& record : useButtons)
        if (record && record->iconID == iconID) return record;
    return nullptr;
}

std::shared_ptr<Button> Hotspot::GetInvButton(int invID) const {
    for (const auto& record : invButtons)
        if (record && record->invID == invID) return record;
    return nullptr;
}

// Compares addresses, not contents: a copy of a record gives NotFound even if its fields match.
// The fixed records are tested before the two lists.
HotspotInteractionType Hotspot::GetButtonInteractionType(const Button* record) const {
    if (record == nullptr) return HotspotInteractionType::NotFound;
    if (record == lookButton.get()) return HotspotInteractionType::Examine;
    if (record == unhandledInvButton.get()) return HotspotInteractionType::UnhandledInventory;
    if (record == unhandledUseButton.get()) return HotspotInteractionType::UnhandledUse;
    for (const auto& use : useButtons)
        if (use.get() == record) return HotspotInteractionType::Use;
    for (const auto& inventory : invButtons)
        if (inventory.get() == record) return HotspotInteractionType::Inventory;
    return HotspotInteractionType::NotFound;
}

void Hotspot::SetButtonState(Button* record, bool isEnabled) {
    // Turns away null and records of other hotspots, so the dereference below is valid and the
    // event does not name a record this hotspot lacks.
    if (GetButtonInteractionType(record) == HotspotInteractionType::NotFound) return;
    // Setting the state a record already has raises no event.
    if (record->isDisabled == !isEnabled) return;
    record->isDisabled = !isEnabled;
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnHotspotSetInteractionState(this, record, isEnabled);
}

bool Hotspot::IsSingleInteraction() const {
    return oneClick && provideUseInteraction && GetFirstUseButton() != nullptr;
}

// Wider than IsSingleInteraction: under the context-sensitive method an enabled use record counts
// even without oneClick.
bool Hotspot::HasContextUse() const {
    const auto settings = KickStarter::settingsManager();
    const bool contextSensitive =
        settings && settings->interactionMethod == Kel_InteractionMethod::ContextSensitive;
    return (oneClick || contextSensitive) && provideUseInteraction && GetFirstUseButton() != nullptr;
}

bool Hotspot::HasContextLook() const {
    return provideLookInteraction && lookButton && !lookButton->isDisabled;
}

bool Hotspot::HasInventoryInteraction(const InvItem* invItem) const {
    if (invItem == nullptr) return false;
    // An enabled unhandled record answers for any item, so this comes before the
    // provideInvInteraction test and holds even with that flag off.
    if (provideUnhandledInvInteraction && unhandledInvButton && !unhandledInvButton->isDisabled) return true;
    if (!provideInvInteraction) return false;
    return std::any_of(invButtons.begin(), invButtons.end(), [invItem](const auto& record) {
        return record && !record->isDisabled && record->invID == invItem->id;
    });
}

// Looks at the records alone; provideUseInteraction is not consulted. The early return keeps -1,
// the value for no icon, from matching a record whose icon is also unset.
bool Hotspot::HasEnabledUseInteraction(int iconID) const {
    if (iconID < 0) return false;
    return std::any_of(useButtons.begin(), useButtons.end(), [iconID](const auto& record) {
        return record && !record->isDisabled && record->iconID == iconID;
    });
}

// Narrower than HasInventoryInteraction: the item needs a record of its own, and the unhandled
// record does not count.
bool Hotspot::HasEnabledInvInteraction(int itemID) const {
    if (itemID < 0) return false;
    return std::any_of(invButtons.begin(), invButtons.end(), [itemID](const auto& record) {
        return record && !record->isDisabled && record->invID == itemID;
    });
}

// Cycling

int Hotspot::FindFirstEnabledInteraction() const {
    for (size_t i = 0; i < useButtons.size(); ++i)
        if (IsUseButtonEnabled(i)) return static_cast<int>(i);
    // Also the answer when nothing is enabled, so 0 does not prove that record 0 exists or can be
    // used.
    return 0;
}

// Inventory positions lie behind the use records, so if there are any, the last of them ends the
// cycle: 3 use records and 2 matches give 4. Without matches, disabled records at the tail are
// skipped, and 0 stands for none.
int Hotspot::FindLastEnabledInteraction(int numInvInteractions) const {
    const int u = static_cast<int>(useButtons.size());
    if (numInvInteractions >= 1) return u + numInvInteractions - 1;
    for (int i = u - 1; i >= 0; --i)
        if (IsUseButtonEnabled(static_cast<size_t>(i))) return i;
    return 0;
}

// Counts what can be chosen, not the length of the index range. With 3 use records, one of them
// disabled, and 2 matches this gives 4, although the positions run from 0 to 4.
int Hotspot::GetNumInteractions(int numInvInteractions) const {
    int enabled = 0;
    for (size_t i = 0; i < useButtons.size(); ++i)
        if (IsUseButtonEnabled(i)) ++enabled;
    return enabled + numInvInteractions;
}

// Positions below the number of use records are use records, the rest are inventory matches. With
// 3 use records, record 1 disabled, and 2 matches, the cycle runs 0, 2, 3, 4 and back to 0. From
// -1 it starts at the first enabled record.
int Hotspot::GetNextInteraction(int i, int numInvInteractions) const {
    const int u = static_cast<int>(useButtons.size());
    const int end = u + numInvInteractions;
    if (i < u) {
        // A single-interaction hotspot skips straight past its use records.
        int next = IsSingleInteraction() ? u : i + 1;
        while (next < u && !IsUseButtonEnabled(static_cast<size_t>(next)))
            ++next;
        // Running off the use records lands on the first match if there is one, otherwise back at
        // the start.
        return next >= end ? FindFirstEnabledInteraction() : next;
    }
    return i >= end - 1 ? FindFirstEnabledInteraction() : i + 1;
}

// The reverse walk: with 3 use records, record 1 disabled, and 2 matches it goes 4, 3, 2, 0 and
// back to 4. The first match, at 3, is not above the number of use records, so it falls through to
// the search for an enabled one.
int Hotspot::GetPreviousInteraction(int i, int numInvInteractions) const {
    const int u = static_cast<int>(useButtons.size());
    if (numInvInteractions >= 1 && i > u) return i - 1;
    if (i == 0) return FindLastEnabledInteraction(numInvInteractions);
    // Capping at the number of use records lets a stale position from a longer cycle, such as 7
    // with 3 records, resume at record 2 instead of reading past the end.
    for (int previous = std::min(i, u) - 1; previous >= 0; --previous)
        if (IsUseButtonEnabled(static_cast<size_t>(previous))) return previous;
    return FindLastEnabledInteraction(numInvInteractions);
}

int Hotspot::GetNextInteraction(int i) {
    // The match data is rebuilt first, so the length of the cycle is current when the step is
    // taken. Stored data could hold an outdated count.
    return GetNextInteraction(i, GetMatchingInvInteractionData(true)->NumMatchingInteractions());
}

int Hotspot::GetPreviousInteraction(int i) {
    return GetPreviousInteraction(i, GetMatchingInvInteractionData(true)->NumMatchingInteractions());
}

// Translates the current position into an item ID: with 3 use records, position 4 is match 1,
// whose index in invButtons gives the record. It reads the stored match data without rebuilding
// it, and gives -1 when there is none, on a use position, or when an index is out of range.
int Hotspot::GetActiveInvButtonID() const {
    if (!matchingInvInteractionData) return -1;
    const int entry = CurrentInteractionIndex() - static_cast<int>(useButtons.size());
    if (entry < 0 || entry >= matchingInvInteractionData->NumMatchingInteractions()) return -1;
    const int index = matchingInvInteractionData->GetInvInteractionIndex(entry);
    if (index < 0 || index >= static_cast<int>(invButtons.size()) || !invButtons[static_cast<size_t>(index)])
        return -1;
    return invButtons[static_cast<size_t>(index)]->invID;
}

// Puts back the interaction that was current when this hotspot was last used, as far as the
// settings allow, and brings the selected item into line with it.
void Hotspot::RestoreInteraction() {
    const auto settings = KickStarter::settingsManager();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!settings || interaction == nullptr) return;
    // When cycling does not drive the inventory, an item already in hand is the player's own
    // choice and is left alone.
    if (!settings->cycleInventoryCursors && SelectedInstance() != nullptr) return;
    // Rebuilt for GetActiveInvButtonID further down, which uses whatever match data is stored.
    GetMatchingInvInteractionData(true);
    if (settings->whenReselectHotspot == WhenReselectHotspot::ResetIcon) {
        lastInteractionIndex = 0;
        interaction->SetInteractionIndex(0);
        return;
    }
    // Must come before GetActiveInvButtonID, which reads the current index back from
    // PlayerInteraction.
    interaction->SetInteractionIndex(lastInteractionIndex);
    const int activeID = GetActiveInvButtonID();
    if (!settings->cycleInventoryCursors) {
        // An inventory position has no meaning here, as cycling may not select its item, so the
        // index is cleared. A use position stays.
        if (activeID >= 0) interaction->SetInteractionIndex(-1);
    } else if (inventory != nullptr) {
        // With inventory cycling the selection has to mirror the position: an inventory position
        // picks up its item and a use position empties the hand.
        if (activeID >= 0)
            inventory->SelectItemByID(activeID, SelectItemMode::Use);
        else
            inventory->SetNull();
    }
}

// Built on first use and kept until a caller asks for a rebuild. The hotspot owns the result, so a
// pointer from an earlier call may dangle after a rebuild.
MatchingInvInteractionData* Hotspot::GetMatchingInvInteractionData(bool rebuild) {
    if (rebuild || !matchingInvInteractionData)
        matchingInvInteractionData = std::make_shared<MatchingInvInteractionData>(*this);
    return matchingInvInteractionData.get();
}

// Labels

std::string Hotspot::GetName(int languageNumber) const {
    const std::string text = hotspotName.empty() ? sceneObject().name() : hotspotName;
    // Language 0 and below take the text as written, with no translation lookup.
    if (languageNumber <= 0) return text;
    return RuntimeLanguages::Translate(text, displayLineID, languageNumber, Kel_TextType::Hotspot);
}

void Hotspot::SetName(const std::string& newName, int newLineID) {
    hotspotName = newName;
    // A negative line ID goes back to the ID the hotspot was set up with, so translation then
    // looks up that line and not one from an earlier rename.
    displayLineID = newLineID >= 0 ? newLineID : lineID;
}

// Settles the words in front of the hotspot's name in stages: resolve the icon, let an item in
// hand speak first, find the item of an open cycling menu, choose by interaction method, and last
// of all consider the walk prefix. Later stages can overwrite earlier ones, so their order
// matters.
std::string Hotspot::GetLabelPrefix(int languageNumber, int cursorID) const {
    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    if (!settings || !cursorManager) return "";
    const bool itemSelected = SelectedInstance() != nullptr;
    const Kel_InteractionMethod method = settings->interactionMethod;
    const bool givenNegative = cursorID < 0;
    if (cursorID < 0) {
        // Exactly -1 lets a single-interaction hotspot name its own use icon. Another negative
        // number, such as -2, skips that and takes the cursor's present icon.
        if (cursorID == -1 && IsSingleInteraction() && !itemSelected &&
            method != Kel_InteractionMethod::ContextSensitive) {
            cursorID = GetFirstUseIcon();
        } else {
            PlayerCursor* cursor = KickStarter::playerCursor();
            cursorID = cursor != nullptr ? cursor->GetSelectedCursorID() : -1;
        }
    }

    // Returns at once, so neither addHotspotPrefix nor the walk prefix affects an item's label
    // when the label is set to follow the inventory.
    if (itemSelected && (cursorManager->inventoryHandling == InventoryHandling::ChangeHotspotLabel ||
                         cursorManager->inventoryHandling == InventoryHandling::ChangeCursorAndHotspotLabel))
        return SelectedInstance()->GetHotspotPrefixLabel(languageNumber, true);

    // An inventory position of the menu cycle reads as giving or using the carried stack of its item.
    const int index = CurrentInteractionIndex();
    const int uses = static_cast<int>(useButtons.size());
    // Filled before the prefix is chosen, since the switch below reads it. It stays null outside
    // an open cycling menu, and the validity test there covers that case.
    std::shared_ptr<InvInstance> menuStack;
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (method == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
        settings->SelectInteractionMethod() == SelectInteractions::CyclingMenuAndClickingHotspot &&
        index >= uses && index - uses < static_cast<int>(invButtons.size()) && InteractionMenuIsOn() &&
        inventory != nullptr) {
        if (const auto& record = invButtons[static_cast<size_t>(index - uses)]) {
            menuStack = inventory->GetInstance(record->invID);
            if (InvInstance::IsValid(menuStack)) menuStack->SetSelectItemMode(record->selectItemMode);
        }
    }

    std::string prefix;
    if (cursorManager->addHotspotPrefix) {
        const auto firstUse = GetFirstUseButton();
        // Empty while an item is selected, so a use verb is not shown beside it.
        const std::string contextPrefix = provideUseInteraction && !itemSelected && firstUse
                                              ? IconLabel(firstUse->iconID, languageNumber)
                                              : "";
        switch (method) {
        case Kel_InteractionMethod::ContextSensitive:
            prefix = contextPrefix;
            break;
        case Kel_InteractionMethod::ChooseHotspotThenInteraction:
            if (settings->SelectInteractionMethod() != SelectInteractions::CyclingMenuAndClickingHotspot) {
                // Outside the cycling menu the resolved icon gives the verb.
                prefix = IconLabel(cursorID, languageNumber);
            } else if (const int i = CurrentInteractionIndex(); i >= 0 && InteractionMenuIsOn()) {
                // With the menu open the label follows the cycle position, through the use records
                // first and then the item found above.
                if (i < uses && useButtons[static_cast<size_t>(i)])
                    prefix = IconLabel(useButtons[static_cast<size_t>(i)]->iconID, languageNumber);
                else if (InvInstance::IsValid(menuStack))
                    prefix = menuStack->GetHotspotPrefixLabel(languageNumber, true);
            } else if (IsSingleInteraction()) {
                prefix = contextPrefix;
            }
            break;
        default:
            prefix = IconLabel(cursorID, languageNumber);
            break;
        }
    }

    // The walk prefix needs a cursor that is still on no icon after the resolving above, no item
    // in hand and no open menu. It replaces any prefix chosen so far.
    if (cursorID == -1 && givenNegative && !itemSelected && cursorManager->addWalkPrefix &&
        !InteractionMenuIsOn()) {
        const bool contextUse =
            method == Kel_InteractionMethod::ContextSensitive && GetFirstUseButton() != nullptr;
        // Under the context-sensitive method a click would use the hotspot, not walk, so an
        // enabled use record keeps the walk prefix away.
        if (!contextUse) prefix = cursorManager->walkPrefix.GetLabel(languageNumber);
    }
    return prefix;
}

std::string Hotspot::GetFullLabel(int languageNumber, int cursorID) const {
    const auto settings = KickStarter::settingsManager();
    StateHandler* stateHandler = KickStarter::stateHandler();
    // During dialogue options the label is blank unless either setting allows play to go on; one
    // of the two is enough.
    if (settings && stateHandler != nullptr && stateHandler->gameState() == GameState::DialogOptions &&
        !settings->allowInventoryInteractionsDuringConversations &&
        !settings->allowGameplayDuringConversations)
        return "";
    const std::string prefix = GetLabelPrefix(languageNumber, cursorID);
    std::string hotspotLabel = GetName(languageNumber);
    // Lower case suits a name that follows a verb: "Door" turns into "door" behind a prefix and
    // stays "Door" when it stands alone.
    if (canBeLowerCase && !prefix.empty()) hotspotLabel = Ostra::StringUtil::ToLower(hotspotLabel);
    return KelGame::CombineLanguageString(prefix, hotspotLabel, languageNumber, true);
}

// Icons and positions

void Hotspot::UpdateIcon() {
    // Called for its effect on iconAlpha; the returned answer is not needed.
    CanDisplayHotspotIcon();
}

// Both a question and an update: it sets iconAlpha, and the fading modes move it by one step per
// call, so an extra call in a frame speeds up a fade. Most refusals also set the opacity to 0, but
// without settings or a main camera it keeps its value.
bool Hotspot::CanDisplayHotspotIcon() {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return false;
    if (IsOnLayer(settings->deactivatedLayer)) {
        iconAlpha = 0.0f;
        return false;
    }
    const Ostra::Camera* camera = Ostra::Camera::main();
    if (camera == nullptr) return false;
    const Ostra::Vector3 cameraPosition = camera->transform().position();
    // An angle above 90 degrees puts the object behind the camera, where projecting it to the
    // screen would give no useful place for an icon.
    if (Ostra::Vector3::Angle(camera->transform().forward(), transform().position() - cameraPosition) >
        90.0f) {
        iconAlpha = 0.0f;
        return false;
    }
    if (settings->cameraPerspective != CameraPerspective::TwoD && settings->occludeIcons) {
        const int layer = Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
        Ostra::RaycastHit hit;
        // The mask holds the hotspot layer alone, so other hotspots can cover the icon but scenery
        // on other layers cannot. Hitting this object's own collider counts as visible. The layer
        // test comes first because shifting by a negative number is undefined.
        if (layer >= 0 &&
            Ostra::Physics::Raycast(cameraPosition, GetIconPosition() - cameraPosition, hit,
                                    settings->hotspotRaycastLength, 1 << layer) &&
            hit.collider != nullptr && &hit.collider->sceneObject() != &sceneObject()) {
            iconAlpha = 0.0f;
            return false;
        }
    }
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (stateHandler == nullptr || !stateHandler->IsInGameplay()) {
        iconAlpha = 0.0f;
        return false;
    }
    PlayerMenus* menus = KickStarter::playerMenus();
    if (settings->hideIconUnderInteractionMenu && menus != nullptr && menus->IsInteractionMenuOn()) {
        // Returns true although the target is 0, so that the icon is still drawn while it fades
        // away under the menu.
        iconAlpha = iconAlphaLerp.Update(iconAlpha, 0.0f, 5.0f);
        return true;
    }
    switch (settings->hotspotIconDisplay) {
    case HotspotIconDisplay::ViaScriptOnly: {
        const float target = manuallyShowIcon ? 1.0f : 0.0f;
        // A speed above 0 fades towards the target over several calls; 0 or less jumps there.
        iconAlpha = manualShowIconSpeed > 0.0f ? iconAlphaLerp.Update(iconAlpha, target, manualShowIconSpeed)
                                               : target;
        break;
    }
    case HotspotIconDisplay::OnlyWhenHighlighting:
    case HotspotIconDisplay::OnlyWhenFlashing: {
        const Highlight* own = highlight.Get();
        if (own == nullptr) {
            KelDebug::LogWarning("Cannot display correct Hotspot Icon alpha on " + sceneObject().name() +
                                 " because it has no associated Highlight object.");
            // Without a Highlight there is nothing to read, so the opacity stays at its last
            // value.
            return true;
        }
        // The highlight's intensity is used directly, while the flash opacity is given the last
        // value back, which lets the icon fade out after the flash instead of vanishing.
        iconAlpha = settings->hotspotIconDisplay == HotspotIconDisplay::OnlyWhenHighlighting
                        ? own->GetHighlightIntensity()
                        : own->GetFlashAlpha(iconAlpha);
        break;
    }
    case HotspotIconDisplay::Always:
        iconAlpha = 1.0f;
        break;
    case HotspotIconDisplay::Never:
        iconAlpha = 0.0f;
        break;
    }
    return true;
}

// Records the request only. CanDisplayHotspotIcon acts on it at its next call, and only when icons
// are shown via script.
void Hotspot::SetIconVisibility(bool makeVisible, float speed) {
    manuallyShowIcon = makeVisible;
    manualShowIconSpeed = speed;
}

const CursorIcon* Hotspot::GetMainIcon() {
    // The first icon found is kept, so this returns the same copy even after records are enabled,
    // disabled or changed.
    if (mainIcon) return &*mainIcon;
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return nullptr;
    const auto offers = [](const std::shared_ptr<Button>& record) {
        return record && record->iconID >= 0 && !record->isDisabled;
    };
    int iconID = -1;
    // The order decides which icon wins: the single use record, then the look record, then the
    // first enabled entry of the use list.
    if (provideUseInteraction && offers(useButton))
        iconID = useButton->iconID;
    else if (provideLookInteraction && offers(lookButton))
        iconID = lookButton->iconID;
    else if (provideUseInteraction)
        if (const std::shared_ptr<Button> first = GetFirstUseButton()) iconID = first->iconID;
    const CursorIcon* icon = cursorManager->GetCursorIconFromID(iconID);
    // A failed lookup is not stored, so the next call tries again.
    if (icon == nullptr) return nullptr;
    mainIcon.emplace();
    // A copy of its own lets this hotspot animate the icon apart from the cursor that shares it.
    mainIcon->Copy(*icon, true);
    return &*mainIcon;
}

// Draws in one of two ways: straight to the screen through the GUI, or as a sprite object in the
// scene. At opacity 0 the drawing is skipped, but a sprite that exists still gets its alpha set at
// the end; otherwise it would stay visible.
void Hotspot::DrawHotspotIcon(bool inWorldSpace) {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return;
    if (iconAlpha > 0.0f) {
        MainCamera* mainCamera = KickStarter::mainCamera();
        const Ostra::Camera* camera = Ostra::Camera::main();
        const Ostra::Vector2 screenPosition = GetIconScreenPosition();
        if (mainCamera == nullptr || camera == nullptr || !mainCamera->IsPointInCamera(screenPosition))
            return;
        CursorIconBase* icon = &hotspotIcon;
        if (settings->hotspotIcon == HotspotIcon::UseIcon) {
            const CursorIcon* main = GetMainIcon();
            icon = main != nullptr ? &*mainIcon : nullptr;
        }
        if (!inWorldSpace) {
            // A sprite left from world-space drawing is removed, or the icon would appear twice.
            if (Ostra::SpriteRenderer* renderer = iconRenderer.Get()) {
                Ostra::Destroy(&renderer->sceneObject());
                iconRenderer = nullptr;
            }
            if (icon == nullptr) return;
            PlayerMenus* menus = KickStarter::playerMenus();
            // The GUI colour is shared by whatever is drawn next, so it is put back after the
            // icon.
            const Ostra::Color original = Ostra::GUI::color();
            Ostra::Color faded = original;
            faded.a = iconAlpha;
            Ostra::GUI::SetColor(faded);
            icon->Draw(screenPosition, menus == nullptr || !menus->IsMouseOverInteractionMenu());
            Ostra::GUI::SetColor(original);
            return;
        }
        // The sprite object is created on first need and then reused. Scale, sorting layer and
        // sorting order are set here alone, so later changes to them do not reach an existing
        // sprite.
        if (!iconRenderer) {
            Ostra::SceneObject* iconObject = Ostra::SceneObject::Create(sceneObject().name() + " - icon");
            iconObject->transform().SetLocalScale(Ostra::Vector3::one() *
                                                  (settings->hotspotIconSize * 25.0f));
            Ostra::SpriteRenderer* renderer = iconObject->AddComponent<Ostra::SpriteRenderer>();
            if (!iconSortingLayer.empty()) renderer->SetSortingLayerName(iconSortingLayer);
            renderer->sortingOrder = iconSortingOrder;
            iconRenderer = renderer;
        }
        Ostra::SpriteRenderer* renderer = iconRenderer.Get();
        // With no icon to show, the sprite keeps its last image.
        if (icon != nullptr) renderer->sprite = icon->GetAnimatedSprite(true);
        const Ostra::Transform& cameraTransform = camera->transform();
        // Position and rotation are set on every draw, so the icon follows a moving hotspot.
        // Sharing the camera's forward and up directions keeps it flat to the view.
        renderer->transform().SetPosition(GetIconPosition());
        renderer->transform().SetRotation(
            Ostra::Quaternion::LookRotation(cameraTransform.forward(), cameraTransform.up()));
    }
    if (!inWorldSpace) return;
    if (Ostra::SpriteRenderer* renderer = iconRenderer.Get()) renderer->color.a = iconAlpha;
}

// Takes the centre point if there is one, else the centre of the 3D collider, the 2D collider or
// finally the object's own position. The excluded value names the setting that reserves the centre
// point for the other purpose, so icon and facing positions can differ.
Ostra::Vector3 Hotspot::CentrePosition(CentrePointOverrides excluded, bool inLocalSpace) const {
    Ostra::Vector3 position = transform().position();
    if (const Ostra::Transform* centre = centrePoint.Get();
        centre != nullptr && centrePointOverrides != excluded)
        position = centre->position();
    else if (const Ostra::Collider* collider = collider3D.Get())
        position = collider->bounds().center;
    else if (const Ostra::Collider2D* collider = collider2D.Get())
        position = collider->bounds().center;
    // The local form is an offset along the world axes; the object's rotation and scale are not
    // taken out of it.
    return inLocalSpace ? position - transform().position() : position;
}

Ostra::Vector3 Hotspot::GetIconPosition(bool inLocalSpace) const {
    return CentrePosition(CentrePointOverrides::FacingPositionOnly, inLocalSpace);
}

Ostra::Vector3 Hotspot::GetFacingPosition(bool inLocalSpace) const {
    return CentrePosition(CentrePointOverrides::IconPositionOnly, inLocalSpace);
}

Ostra::Vector2 Hotspot::GetIconScreenPosition() const {
    const Ostra::Camera* camera = Ostra::Camera::main();
    if (camera == nullptr) return Ostra::Vector2::zero();
    const Ostra::Vector3 screen = camera->WorldToScreenPoint(GetIconPosition());
    return Ostra::Vector2(screen.x, screen.y);
}

// Raises the highlight's resting level as the mouse comes near. Whenever the hotspot cannot be
// used the level is put back to 0, or the last glow would remain.
void Hotspot::SetProximity(bool isGameplay) {
    Highlight* own = highlight.Get();
    if (own == nullptr) return;
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    if (!settings || input == nullptr || IsOnLayer(settings->deactivatedLayer) || !isGameplay || !IsOn()) {
        own->SetMinHighlight(0.0f);
        return;
    }
    const float distance = Ostra::Vector2::Distance(GetIconScreenPosition(), input->GetMousePosition());
    const Ostra::Rect area = KelScreen::safeArea();
    const float diagonal = std::hypot(area.width, area.height);
    // Distance is measured against the screen diagonal: on 1600 by 1200 that is 2000, so with a
    // factor of 2 a mouse 500 away gives 1 - 0.25 * 2 = 0.5, and from 1000 on it gives 0.
    own->SetMinHighlight(std::max(0.0f, 1.0f - (distance / diagonal) * settings->highlightProximityFactor));
}

} // namespace Kel
