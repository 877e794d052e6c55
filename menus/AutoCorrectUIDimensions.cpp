/*
 * Fits a canvas to the playable screen area by moving a rectangle's anchors and dividing the
 * scaler's reference resolution by the area's size. Initialise records the scaler and its original
 * resolution; the correction runs at the end of the frame after OnEnable starts its routine, and
 * again on playable-area events. Both corrections start from stored values, not from the last
 * result, so repeating them does not add up.
 */
#include "menus/AutoCorrectUIDimensions.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/ScreenGeometry.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"

namespace Kel {

namespace {

// The playable area relative to the screen; the whole screen without a main camera.
Ostra::Rect PlayableArea() {
    if (KickStarter::mainCamera() != nullptr)
        return ScreenGeometry::Main().GetPlayableScreenArea(true, false);
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

} // namespace

void AutoCorrectUIDimensions::OnEnable() {
    EventManager::OnUpdatePlayableScreenArea.Add([this] { OnUpdatePlayableScreenArea(); }, this);
    StartRoutine(UpdateAtEndOfFrame());
}

void AutoCorrectUIDimensions::OnDisable() {
    // The listener captures this, so it has to be removed before the component goes away.
    EventManager::OnUpdatePlayableScreenArea.RemoveOwner(this);
}

Ostra::Routine AutoCorrectUIDimensions::UpdateAtEndOfFrame() {
    co_await Ostra::WaitForEndOfFrame{};
    OnUpdatePlayableScreenArea();
}

// Has to run before the first correction: afterwards the scaler holds a corrected resolution,
// which would be stored as the original.
void AutoCorrectUIDimensions::Initialise() {
    canvasScaler = GetComponent<Ostra::UI::CanvasScaler>();
    if (const Ostra::UI::CanvasScaler* scaler = canvasScaler.Get())
        originalReferenceResolution = scaler->referenceResolution;
    else if (updateScale)
        KelDebug::LogWarning(
            "The AutoCorrectUIDimensions component must be attached to the root Canvas object, "
            "which has the Canvas Scaler component.",
            this);
}

void AutoCorrectUIDimensions::OnUpdatePlayableScreenArea() {
    // Looked up only while unset, so an assigned rectangle takes precedence and a menu linked
    // later can still be found.
    if (!transformToControl) {
        const PlayerMenus* menus = KickStarter::playerMenus();
        const Ostra::UI::Canvas* canvas = GetComponent<Ostra::UI::Canvas>();
        if (menus != nullptr && canvas != nullptr) {
            if (const Menu* menu = menus->GetMenuWithCanvas(canvas))
                transformToControl = menu->rectTransform.Get();
        }
    }
    if (updatePosition) {
        if (Ostra::UI::RectTransform* rectangle = transformToControl.Get()) {
            rectangle->SetAnchorMin(ConvertToPlayableSpace(minAnchorPoint));
            rectangle->SetAnchorMax(ConvertToPlayableSpace(maxAnchorPoint));
        } else {
            KelDebug::LogWarning(
                "Cannot find which Transform to reposition with the AutoCorrectUIDimensions component "
                "- either assign the Transform To Control field, or link the Canvas to a Menu.");
        }
    }
    Ostra::UI::CanvasScaler* scaler = canvasScaler.Get();
    if (!updateScale || scaler == nullptr) return;
    const Ostra::Rect area = PlayableArea();
    // An area without size has no scale to correct by.
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    // An area 0.75 wide and 1 high turns 1920 x 1080 into 2560 x 1080.
    scaler->referenceResolution = Ostra::Vector2(originalReferenceResolution.x / area.width,
                                                 originalReferenceResolution.y / area.height);
}

// With an area at x = 0.125 and 0.75 wide, an anchor x of 0 becomes 0.125 and 1 becomes 0.875.
Ostra::Vector2 AutoCorrectUIDimensions::ConvertToPlayableSpace(Ostra::Vector2 point) const {
    const Ostra::Rect area = PlayableArea();
    return {area.x + area.width * point.x, area.y + area.height * point.y};
}

} // namespace Kel
