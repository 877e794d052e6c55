#pragma once

#include "menus/Menu.h"
#include "platform/Component.h"
#include <memory>
#include <vector>

namespace Kel {

class Hotspot;
class InvItem;
class InvInstance;

// The menu runtime.
class PlayerMenus : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerMenus"; }

    void OnInitPersistentEngine();
    void RecalculateAll();
    // Whether a menu that pauses the game is on, leaving one menu out.
    bool ArePauseMenusOn(const Menu* excludingMenu = nullptr) const;
    void UpdateLoadingMenus();
    void CheckForInput();
    void UpdateAllMenus();
    void DrawLoadingMenus();
    void DrawMenus();
    void ShowEnabledOnStartMenus();
    // Every menu that shows items recalculates.
    void ResetInventoryBoxes();
    void EnableInteractionMenus(InvItem* invItem);
    void SetInteractionMenus(bool turnOn, Hotspot* hotspot, InvInstance* invInstance);

    bool interactionMenuIsOn = false;

    std::vector<std::shared_ptr<Menu>> menus;
};

} // namespace Kel
