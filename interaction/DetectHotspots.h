#pragma once

#include "platform/Component.h"

namespace Kel {

class Hotspot;

// The player's detector of nearby hotspots.
class DetectHotspots : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.DetectHotspots"; }

    bool IsHotspotInTrigger(const Hotspot* hotspot) const;
    // Drops a hotspot that was switched off or went away.
    void ForceRemoveHotspot(Hotspot* hotspot);
    Hotspot* GetSelected() const;
    void HighlightAll();
};

} // namespace Kel
