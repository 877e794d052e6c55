#pragma once

#include "platform/Component.h"

namespace Kel {

class DetectHotspots;

// An interactive scene object.
class Hotspot : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Hotspot"; }

    // False when the hotspot has no handled interaction for the selected icon.
    bool UpdateUnhandledVisibility();
    void UpdateIcon();
    void DrawHotspotIcon(bool inWorldSpace);
    void UpdateProximity(DetectHotspots* detectHotspots);
    void SetProximity(bool isGameplay);
    bool IsSingleInteraction() const;
};

} // namespace Kel
