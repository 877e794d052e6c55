#include "interaction/Hotspot.h"

namespace Kel {

bool Hotspot::UpdateUnhandledVisibility() {
    return true;
}
void Hotspot::UpdateIcon() {}
void Hotspot::DrawHotspotIcon(bool) {}
void Hotspot::UpdateProximity(DetectHotspots*) {}
void Hotspot::SetProximity(bool) {}
bool Hotspot::IsSingleInteraction() const {
    return false;
}

} // namespace Kel
