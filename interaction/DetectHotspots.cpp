#include "interaction/DetectHotspots.h"

namespace Kel {

bool DetectHotspots::IsHotspotInTrigger(const Hotspot*) const {
    return false;
}
void DetectHotspots::ForceRemoveHotspot(Hotspot*) {}
Hotspot* DetectHotspots::GetSelected() const {
    return nullptr;
}
void DetectHotspots::HighlightAll() {}

} // namespace Kel
