/*
 * Derives the layout rectangle, view offset and pointer conversion from the current screen size
 * and safe area, read afresh on each call. Whether a main camera exists decides if the safe area
 * or the full screen applies.
 */
#include "menus/MenuScreen.h"

#include "core/KelScreen.h"
#include "core/KickStarter.h"

namespace Kel {

Ostra::Rect MenuScreen::PlayableArea(bool safeAreaFallback) {
    if (KickStarter::mainCamera() != nullptr || safeAreaFallback) return SafeArea();
    return {0.0f, 0.0f, Width(), Height()};
}

// The safe area counts y from the bottom and the result counts from the top: height 1080 with a
// safe area at y 30, 1000 high, gives 1080 - 1000 - 30 = 50.
Ostra::Vector2 MenuScreen::GameViewOffset() {
    if (KickStarter::mainCamera() == nullptr) return {};
    const Ostra::Rect safe = SafeArea();
    return {safe.x, Height() - safe.height - safe.y};
}

Ostra::Rect MenuScreen::SafeArea() {
    return KelScreen::safeArea();
}

// The result is a fraction of the safe area's size and is not clamped, so a point outside gives
// values below 0 or above 1.
Ostra::Vector2 MenuScreen::ConvertToMenuSpace(Ostra::Vector2 point) {
    const Ostra::Rect safe = SafeArea();
    // A safe area without size has no inside to be relative to.
    if (safe.width <= 0.0f || safe.height <= 0.0f) return {};
    const Ostra::Vector2 origin = KickStarter::mainCamera() != nullptr
                                      ? Ostra::Vector2(safe.x, Height() - safe.y - safe.height)
                                      : Ostra::Vector2();
    return {(point.x - origin.x) / safe.width, (point.y - origin.y) / safe.height};
}

Ostra::Vector2 MenuScreen::CorrectScreenPositionForOstraUI(Ostra::Vector2 position) {
    // The playable area is the safe area, so no letterbox correction applies.
    return position;
}

float MenuScreen::Width() {
    return static_cast<float>(KelScreen::width());
}

float MenuScreen::Height() {
    return static_cast<float>(KelScreen::height());
}

} // namespace Kel
