#pragma once

#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Template;
class Texture;
} // namespace Ostra

namespace Kel {

class Menu;

// The authored asset of menu definitions and menu settings.
class MenuManager : public Ostra::Object {
public:
    MenuManager() : Ostra::Object("MenuManager") {}
    std::string_view TypeName() const override { return "Kel.MenuManager"; }

    // Once per asset: keyboard control of menus follows the input method.
    void Upgrade();

    // Made by the runtime when the scene has no event system of its own.
    std::shared_ptr<Ostra::Template> eventSystem;
    // The authored menus, in order; the runtime works on copies.
    std::vector<std::shared_ptr<Menu>> menus;
    // Drawing depth of the framework's menus; the debug window draws just behind it.
    int globalDepth = 0;
    // Drawn over the whole screen behind pausing menus.
    std::shared_ptr<Ostra::Texture> pauseTexture;
    // Outlines and shadows scale with the safe-area width.
    bool scaleTextEffects = false;
    bool keyboardControlWhenPaused = true;
    bool keyboardControlWhenCutscene = false;
    bool keyboardControlWhenDialogOptions = true;
    bool autoSelectValidRaycasts = false;
    std::string horizontalInputAxis = "Horizontal";
    std::string verticalInputAxis = "Vertical";
    bool hasUpgraded = false;
};

} // namespace Kel
