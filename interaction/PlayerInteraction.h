#pragma once

#include "platform/Component.h"

namespace Kel {

class Hotspot;

// Hotspot detection and clicks.
class PlayerInteraction : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerInteraction"; }

    void DeselectHotspot(bool isInstant);
    void UpdateInteractionLabel();
    void UpdateInteraction();
    void UpdateInventory();

    Hotspot* GetActiveHotspot() const;
    bool IsMouseOverHotspot() const;
    void SetNextInteraction();
    void SetPreviousInteraction();

    // The player walks to a hotspot for a blocking interaction.
    bool inPreInteractionCutscene = false;
};

} // namespace Kel
