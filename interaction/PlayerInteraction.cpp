#include "interaction/PlayerInteraction.h"

namespace Kel {

void PlayerInteraction::DeselectHotspot(bool) {}
void PlayerInteraction::UpdateInteractionLabel() {}
void PlayerInteraction::UpdateInteraction() {}
void PlayerInteraction::UpdateInventory() {}

Hotspot* PlayerInteraction::GetActiveHotspot() const {
    return nullptr;
}
bool PlayerInteraction::IsMouseOverHotspot() const {
    return false;
}
void PlayerInteraction::SetNextInteraction() {}
void PlayerInteraction::SetPreviousInteraction() {}

} // namespace Kel
