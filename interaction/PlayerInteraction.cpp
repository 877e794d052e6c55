#include "interaction/PlayerInteraction.h"

namespace Kel {

void PlayerInteraction::DeselectHotspot(bool) {}
void PlayerInteraction::UpdateInteractionLabel() {}
void PlayerInteraction::UpdateInteraction() {}
void PlayerInteraction::UpdateInventory() {}

} // namespace Kel
