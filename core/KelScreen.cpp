/*
 * Reports the screen's size from the platform and picks the usable area: the platform's safe area
 * when settings exist and rely on it, otherwise a full-size rectangle at (0, 0).
 */
#include "core/KelScreen.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "platform/Screen.h"

namespace Kel {

int KelScreen::width() {
    return Ostra::Screen::width();
}

int KelScreen::height() {
    return Ostra::Screen::height();
}

Ostra::Rect KelScreen::safeArea() {
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->relyOnSafeArea) return Ostra::Screen::safeArea();
    return {0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())};
}

} // namespace Kel
