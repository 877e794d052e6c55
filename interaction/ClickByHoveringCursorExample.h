#pragma once

#include "platform/Component.h"

#include <string>

namespace Kel {

class Hotspot;
class Menu;
class MenuElement;

// Turns resting the cursor on a hotspot or a menu slot for a while into a click.
class ClickByHoveringCursorExample : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ClickByHoveringCursorExample"; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnSelectHotspot(Hotspot* hotspot);
    void OnDeselectHotspot(Hotspot* hotspot);
    void OnMouseOverMenu(Menu* _menu, MenuElement* _element, int _slot);
    void OnMenuTurnOff(Menu* _menu, bool isInstant);

    float hoverDuration = 1.0f;

private:
    float hotspotHoverDuration = 0.0f;
    float menuHoverDuration = 0.0f;
    std::string elementOverIdentifier;
    Ostra::Ref<Hotspot> hoverHotspot;
    // Menus and their elements are owned by the menu runtime for the whole game.
    Menu* hoverMenu = nullptr;
    MenuElement* hoverElement = nullptr;
    int hoverSlot = 0;
};

} // namespace Kel
