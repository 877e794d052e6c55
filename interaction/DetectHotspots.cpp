/*
 * Keeps a player's record of the hotspots inside a trigger volume, tracks the nearest and steps a
 * selection through the list. Physics callbacks feed OnStay and OnExit; Take, Forget and ForgetAll
 * then keep the list of references in step with the detector ID stored on the hotspot itself.
 * ListChanged prunes dead entries and lets event listeners replace the whole list. _Update turns
 * input into cycling, and GetSelected combines the list, the index and the nearest hotspot into
 * the one on offer.
 */
#include "interaction/DetectHotspots.h"

#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/Highlight.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/LayerMask.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

void DetectHotspots::OnEnable() {
    // The lambda captures a raw this, and the second argument names it as the owner, which is how
    // OnDisable takes the subscription off again. Without that removal the event could call into a
    // destroyed detector.
    EventManager::OnUnregisterHotspot.Add([this](Hotspot* hotspot) { ForceRemoveHotspot(hotspot); }, this);
    EventManager::OnInitialiseScene.Add([this]() { OnInitialiseScene(); }, this);
}

void DetectHotspots::OnDisable() {
    EventManager::OnUnregisterHotspot.RemoveOwner(this);
    EventManager::OnInitialiseScene.RemoveOwner(this);
}

void DetectHotspots::OnDestroy() {
    // Takes this detector's ID off the hotspots still listed, whose detectorIDs would otherwise go
    // on naming a detector that is gone.
    ForgetAll();
}

void DetectHotspots::Start() {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return;
    CacheLayers();
    if (sceneObject().layer() == hotspotLayerInt)
        KelDebug::LogWarning("The HotspotDetector's layer, " + settings->hotspotLayer +
                                 ", is the same used by Hotspots, and will prevent Hotspots from being "
                                 "properly detected. It should be moved to the Ignore Raycast layer.",
                             this);
}

void DetectHotspots::CacheLayers() {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return;
    hotspotLayerInt = Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
    distantHotspotLayerInt = Ostra::LayerMask::NameToLayer(settings->distantHotspotLayer);
}

void DetectHotspots::OnTriggerStay(Ostra::Collider& other) {
    OnStay(other.sceneObject());
}
void DetectHotspots::OnTriggerStay2D(Ostra::Collider2D& other) {
    OnStay(other.sceneObject());
}
void DetectHotspots::OnTriggerExit(Ostra::Collider& other) {
    OnExit(other.sceneObject());
}
void DetectHotspots::OnTriggerExit2D(Ostra::Collider2D& other) {
    OnExit(other.sceneObject());
}

// Runs for as long as the overlap lasts, so distances are compared afresh while the player moves.
// The distant layer is accepted too, because Hotspot::UpdateProximity puts a hotspot there while
// it is not marked as held, and it has to get in from that layer.
void DetectHotspots::OnStay(Ostra::SceneObject& other) {
    Hotspot* hotspot = other.GetComponent<Hotspot>();
    if (hotspot == nullptr || !hotspot->PlayerIsWithinBoundary() || !IsLayerCorrect(other.layer(), true))
        return;
    const Ostra::Vector3 here = transform().position();
    const Hotspot* nearest = nearestHotspot.Get();
    // Ties go to the newcomer.
    if (nearest == nullptr || (hotspot->transform().position() - here).sqrMagnitude() <=
                                  (nearest->transform().position() - here).sqrMagnitude())
        nearestHotspot = hotspot;
    // The nearest hotspot is settled above for listed hotspots as well. From here on it is for
    // newcomers, so the list event is not raised on a stay that changes nothing.
    if (IsHotspotInTrigger(hotspot)) return;
    Take(hotspot);
    ListChanged();
}

void DetectHotspots::Take(Hotspot* hotspot) {
    hotspots.emplace_back(hotspot);
    Mark(hotspot, true);
}

// Makes the presence of the ID equal to held, and returns early when it already is. A duplicate
// list entry therefore adds no second ID, and heldChanges counts real changes only.
void DetectHotspots::Mark(Hotspot* hotspot, bool held) {
    std::vector<int>& ids = hotspot->detectorIDs;
    const auto it = std::find(ids.begin(), ids.end(), GetInstanceID());
    if (held == (it != ids.end())) return;
    if (held)
        ids.push_back(GetInstanceID());
    else
        ids.erase(it);
    ++heldChanges;
}

void DetectHotspots::Forget(std::vector<Ostra::Ref<Hotspot>>::iterator entry) {
    // Read before the erase, which invalidates entry.
    Hotspot* hotspot = entry->Get();
    hotspots.erase(entry);
    // A listener's list may hold it twice.
    if (hotspot != nullptr && !std::any_of(hotspots.begin(), hotspots.end(),
                                           [hotspot](const auto& other) { return other.Get() == hotspot; }))
        Mark(hotspot, false);
}

void DetectHotspots::ForgetAll() {
    for (const Ostra::Ref<Hotspot>& entry : hotspots)
        if (Hotspot* hotspot = entry.Get()) Mark(hotspot, false);
    hotspots.clear();
}

void DetectHotspots::OnExit(Ostra::SceneObject& other) {
    // Under player switching, a detector that is not the current player's ignores exits and keeps
    // its list as it was.
    if (!IsActivePlayer()) return;
    if (Hotspot* hotspot = other.GetComponent<Hotspot>()) ForceRemoveHotspot(hotspot);
}

void DetectHotspots::ForceRemoveHotspot(Hotspot* hotspot) {
    if (hotspot == nullptr) return;
    // No replacement is sought here; a later OnStay finds the slot empty and fills it with
    // whichever hotspot reports first.
    if (nearestHotspot.Get() == hotspot) nearestHotspot = nullptr;
    const auto it =
        std::find_if(hotspots.begin(), hotspots.end(),
                     [hotspot](const Ostra::Ref<Hotspot>& entry) { return entry.Get() == hotspot; });
    if (it != hotspots.end()) {
        Forget(it);
        ListChanged();
    }
    if (Highlight* highlight = hotspot->highlight.Get()) highlight->HighlightOff();
}

void DetectHotspots::ListChanged() {
    std::erase_if(hotspots, [](const Ostra::Ref<Hotspot>& entry) { return !entry; });
    EventManager* events = KickStarter::eventManager();
    if (events == nullptr) return;
    const std::vector<Hotspot*> current = GetAllDetectedHotspots();
    const auto modified = events->Call_OnModifyHotspotDetectorCollection(this, &current);
    if (!modified) return;
    // Everything is let go before the replacement is taken, so hotspots the listeners left out
    // lose their ID. Take does not call back into ListChanged, so the exchange cannot recurse.
    ForgetAll();
    for (Hotspot* hotspot : *modified)
        if (hotspot != nullptr) Take(hotspot);
}

// A hotspot destroyed while the detector was not listening (disabled, or with no event manager)
// leaves the list here.
void DetectHotspots::DropDestroyedHotspots() {
    if (std::any_of(hotspots.begin(), hotspots.end(),
                    [](const Ostra::Ref<Hotspot>& entry) { return !entry; }))
        ListChanged();
}

void DetectHotspots::OnInitialiseScene() {
    ForgetAll();
    // Called on the emptied list, so that listeners hear of the reset and can fill the list for
    // the scene.
    ListChanged();
    selected = 0;
}

bool DetectHotspots::IsActivePlayer() const {
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->playerSwitching != PlayerSwitching::Allow) return true;
    const Player* player = KickStarter::player();
    return player != nullptr && player->hotspotDetector.Get() == this;
}

void DetectHotspots::_Update() {
    // Comes before the gameplay and active player tests, so dead entries also go during a cutscene
    // or for a player who is not in control.
    DropDestroyedHotspots();
    const auto settings = KickStarter::settingsManager();
    if (const Hotspot* nearest = nearestHotspot.Get();
        nearest != nullptr && settings &&
        nearest->sceneObject().layer() == Ostra::LayerMask::NameToLayer(settings->deactivatedLayer))
        nearestHotspot = nullptr;

    StateHandler* stateHandler = KickStarter::stateHandler();
    PlayerInput* input = KickStarter::playerInput();
    if (stateHandler == nullptr || !stateHandler->IsInGameplay() || input == nullptr || !IsActivePlayer())
        return;
    if (input->InputGetButtonDown("CycleHotspotsLeft")) {
        CycleHotspots(false);
    } else if (input->InputGetButtonDown("CycleHotspotsRight")) {
        CycleHotspots(true);
    } else {
        const float cycle = input->InputGetAxis("CycleHotspots");
        if (cycle > 0.1f)
            CycleHotspots(true);
        else if (cycle < -0.1f)
            CycleHotspots(false);
    }
}

// Wraps at both ends: with three entries, right from 2 gives 3 and then 0, left from 0 gives -1
// and then 2. On an empty list both directions end at 0.
void DetectHotspots::CycleHotspots(bool goRight) {
    const int count = static_cast<int>(hotspots.size());
    selected += goRight ? 1 : -1;
    if (selected >= count) selected = 0;
    if (selected < 0) selected = std::max(0, count - 1);
}

Hotspot* DetectHotspots::GetSelected() {
    const auto settings = KickStarter::settingsManager();
    if (hotspots.empty() || !settings) return nullptr;
    // Start caches nothing when there are no settings yet; this makes up for it.
    if (hotspotLayerInt < 0) CacheLayers();
    const int count = static_cast<int>(hotspots.size());
    switch (settings->hotspotsInVicinity) {
    case HotspotsInVicinity::NearestOnly: {
        if (selected < 0 || selected >= count) return nullptr;
        const Hotspot* entry = hotspots[static_cast<size_t>(selected)].Get();
        if (entry != nullptr && entry->sceneObject().layer() == hotspotLayerInt) return nearestHotspot.Get();
        nearestHotspot = nullptr;
        ListChanged();
        return nullptr;
    }
    case HotspotsInVicinity::CycleMultiple: {
        // The list may have shrunk since the index was set: index 5 with three entries becomes 2.
        // The empty test above guarantees a count of at least 1, which clamp needs for a valid
        // range.
        selected = std::clamp(selected, 0, count - 1);
        Hotspot* entry = hotspots[static_cast<size_t>(selected)].Get();
        if (entry != nullptr && entry->sceneObject().layer() == hotspotLayerInt) return entry;
        if (nearestHotspot.Get() == entry) nearestHotspot = nullptr;
        // An entry that is gone or off the hotspot layer is dropped and nothing is offered this
        // time. The next call looks at whatever entry then stands at the index.
        Forget(hotspots.begin() + selected);
        ListChanged();
        return nullptr;
    }
    default:
        return nullptr;
    }
}

std::vector<Hotspot*> DetectHotspots::GetAllDetectedHotspots() const {
    std::vector<Hotspot*> all;
    for (const Ostra::Ref<Hotspot>& hotspot : hotspots)
        if (hotspot) all.push_back(hotspot.Get());
    return all;
}

bool DetectHotspots::IsHotspotInTrigger(const Hotspot* hotspot) const {
    if (hotspot == nullptr) return false;
    const std::vector<int>& ids = hotspot->detectorIDs;
    return std::find(ids.begin(), ids.end(), GetInstanceID()) != ids.end();
}

void DetectHotspots::HighlightAll() {
    for (const Ostra::Ref<Hotspot>& hotspot : hotspots)
        if (hotspot && hotspot->highlight) hotspot->highlight->HighlightOn();
}

bool DetectHotspots::IsLayerCorrect(int layerInt, bool distantToo) const {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return false;
    // Before the first frame the layers are not cached yet.
    const int hotspotLayer =
        hotspotLayerInt >= 0 ? hotspotLayerInt : Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
    const int distantLayer = distantHotspotLayerInt >= 0
                                 ? distantHotspotLayerInt
                                 : Ostra::LayerMask::NameToLayer(settings->distantHotspotLayer);
    return layerInt == hotspotLayer || (distantToo && layerInt == distantLayer);
}

Hotspot* DetectHotspots::NearestHotspot() const {
    return nearestHotspot.Get();
}

} // namespace Kel
