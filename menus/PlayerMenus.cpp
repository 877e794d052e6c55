#include "menus/PlayerMenus.h"

#include "cameras/MainCamera.h"
#include "core/KickStarter.h"

namespace Kel {

void PlayerMenus::OnInitPersistentEngine() {}
// The menus are laid out inside the main camera's playable area, so that comes first.
void PlayerMenus::RecalculateAll() {
    if (MainCamera* camera = KickStarter::mainCamera()) camera->RecalculateRects();
}

bool PlayerMenus::ArePauseMenusOn(const Menu* excludingMenu) const {
    for (const auto& menu : menus)
        if (menu && menu.get() != excludingMenu && menu->IsOn() && menu->pauseWhenEnabled) return true;
    return false;
}

void PlayerMenus::UpdateLoadingMenus() {}
void PlayerMenus::CheckForInput() {}
void PlayerMenus::UpdateAllMenus() {}
void PlayerMenus::DrawLoadingMenus() {}
void PlayerMenus::DrawMenus() {}
void PlayerMenus::ShowEnabledOnStartMenus() {}
void PlayerMenus::ResetInventoryBoxes() {}
void PlayerMenus::EnableInteractionMenus(InvItem*) {}
void PlayerMenus::SetInteractionMenus(bool, Hotspot*, InvInstance*) {}

bool PlayerMenus::IsMouseOverMenu() const {
    return false;
}
bool PlayerMenus::IsMouseOverInteractionMenu() const {
    return false;
}
bool PlayerMenus::InteractionMenuIsOn() const {
    return false;
}
bool PlayerMenus::InteractionMenuPauses() const {
    return false;
}
void PlayerMenus::DisableHotspotMenus() {}
void PlayerMenus::CloseInteractionMenus() {}

} // namespace Kel
