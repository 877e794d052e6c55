/*
 * Sets two keyboard-control flags from the input method; without settings hasUpgraded stays false,
 * so a later call can still do it.
 */
#include "menus/MenuManager.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"

namespace Kel {

void MenuManager::Upgrade() {
    const auto settings = KickStarter::settingsManager();
    if (!settings || hasUpgraded) return;
    keyboardControlWhenPaused = settings->inputMethod == InputMethod::KeyboardOrController;
    keyboardControlWhenDialogOptions = settings->inputMethod == InputMethod::KeyboardOrController;
    hasUpgraded = true;
}

} // namespace Kel
