#pragma once

#include "platform/Component.h"

namespace Kel {

// Hotspot detection and clicks.
class PlayerInteraction : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerInteraction"; }

    void DeselectHotspot(bool isInstant);
    void UpdateInteractionLabel();
    void UpdateInteraction();
    void UpdateInventory();

    // The player walks to a hotspot for a blocking interaction.
    bool inPreInteractionCutscene = false;
    // The position in the selected hotspot's or stack's interaction cycle.
    int interactionIndex = -1;
};

} // namespace Kel
