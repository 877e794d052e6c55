#include "interaction/CursorManager.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "platform/Application.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

std::string CursorManager::GetLabelFromID(int ID, int languageNumber) const {
    for (const CursorIcon& icon : cursorIcons) {
        if (icon.id != ID) continue;
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        if (Ostra::Application::isPlaying() && languages != nullptr)
            return languages->GetTranslation(icon.label, icon.lineID, languageNumber, Kel_TextType::CursorIcon);
        return icon.label;
    }
    return "";
}

CursorIcon* CursorManager::GetCursorIconFromID(int ID) {
    for (CursorIcon& icon : cursorIcons)
        if (icon.id == ID) return &icon;
    return nullptr;
}

ActionListAsset* CursorManager::GetUnhandledInteraction(int ID) const {
    if (!AllowUnhandledIcons()) return nullptr;
    for (std::size_t i = 0; i < cursorIcons.size(); ++i) {
        if (cursorIcons[i].id != ID) continue;
        return i < unhandledCursorInteractions.size() ? unhandledCursorInteractions[i].get() : nullptr;
    }
    return nullptr;
}

bool CursorManager::AllowUnhandledIcons() const {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return false;
    if (settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot) return true;
    return settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
           settings->selectInteractions != SelectInteractions::CyclingCursorAndClickingHotspot &&
           !settings->autoHideInteractionIcons;
}

} // namespace Kel
