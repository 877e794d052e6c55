#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <vector>

namespace Kel {

class Hotspot;

// The player's trigger volume of nearby hotspots: the hotspots inside it, the nearest of them and
// a selection the player can cycle through.
class DetectHotspots : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.DetectHotspots"; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void OnTriggerStay(Ostra::Collider& other) override;
    void OnTriggerStay2D(Ostra::Collider2D& other) override;
    void OnTriggerExit(Ostra::Collider& other) override;
    void OnTriggerExit2D(Ostra::Collider2D& other) override;

    // Each frame, from the player's update.
    void _Update();

    bool IsHotspotInTrigger(const Hotspot* hotspot) const;
    // Drops a hotspot that left, was switched off or went away.
    void ForceRemoveHotspot(Hotspot* hotspot);
    // The hotspot that vicinity detection offers; none under ShowAll.
    Hotspot* GetSelected();
    Hotspot* NearestHotspot() const;
    std::vector<Hotspot*> GetAllDetectedHotspots() const;
    void HighlightAll();
    void CycleHotspots(bool goRight);
    bool IsLayerCorrect(int layerInt, bool distantToo) const;
    bool IsActivePlayer() const;
    int GetSelectedIndex() const { return selected; }
    // Grows whenever a hotspot is marked as held or let go, so a walk over every hotspot that
    // tells them apart knows when there is nothing new.
    std::uint64_t HeldGeneration() const { return heldChanges; }

private:
    void OnStay(Ostra::SceneObject& other);
    void OnExit(Ostra::SceneObject& other);
    void Take(Hotspot* hotspot);
    void Mark(Hotspot* hotspot, bool held);
    void Forget(std::vector<Ostra::Ref<Hotspot>>::iterator entry);
    void ForgetAll();
    void ListChanged();
    void DropDestroyedHotspots();
    void OnInitialiseScene();
    void CacheLayers();

    Ostra::Ref<Hotspot> nearestHotspot;
    int selected = 0;
    std::vector<Ostra::Ref<Hotspot>> hotspots;
    int hotspotLayerInt = -1;
    int distantHotspotLayerInt = -1;
    std::uint64_t heldChanges = 0;
};

} // namespace Kel
