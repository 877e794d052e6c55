#include "interaction/DetectHotspots.h"

namespace Kel {

// Not built yet: vicinity detection comes with the rest of input handling; nothing is ever near.
bool DetectHotspots::IsHotspotInTrigger(const Hotspot*) const {
    return false;
}
void DetectHotspots::ForceRemoveHotspot(Hotspot*) {}
Hotspot* DetectHotspots::GetSelected() const {
    return nullptr;
}
void DetectHotspots::HighlightAll() {}

} // namespace Kel
