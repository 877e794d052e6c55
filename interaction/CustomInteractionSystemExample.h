#pragma once

#include "platform/Component.h"

#include <vector>

namespace Kel {

class Hotspot;

// Drives the whole interaction from an immediate-mode panel of buttons, for games whose
// interaction method is the custom script.
class CustomInteractionSystemExample : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.CustomInteractionSystemExample"; }

    void Start() override;
    void OnGUI() override;

    void ShowHotspotGUI();
    void ShowInventoryGUI();
    // The next hotspot of the scene; past the last it starts again at the first.
    void SetNextHotspot();
    // The next carried item, selected in Use mode; past the last it starts again at the first.
    void SetNextInventoryItem();

    Hotspot* SelectedHotspot() const;

private:
    std::vector<Ostra::Ref<Hotspot>> sceneHotspots;
    Ostra::Ref<Hotspot> selectedHotspot;
    int hotspotIndex = -1;
    int inventoryItemIndex = -1;
};

} // namespace Kel
