#include "menus/PlayerMenus.h"

namespace Kel {

void PlayerMenus::OnInitPersistentEngine() {}
void PlayerMenus::RecalculateAll() {}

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
void PlayerMenus::AssignSpeechToMenu(Speech*) {}
void PlayerMenus::RemoveSpeechFromMenu(Speech*) {}
void PlayerMenus::ForceOffSubtitles(SpeechMenuLimit) {}
void PlayerMenus::RefreshDialogueOptions() {}
void PlayerMenus::DisableHotspotMenus() {}
void PlayerMenus::CloseInteractionMenus() {}

} // namespace Kel
