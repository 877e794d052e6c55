/*
 * Sizes a panel to the part of the screen the main camera allows, when it starts and at each later
 * enable.
 */
#include "game/FitUIToAspectRatio.h"

#include "cameras/MainCamera.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "platform/Debug.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"

namespace Kel {

void FitUIToAspectRatio::Start() {
    m_started = true;
    Fit();
}

void FitUIToAspectRatio::OnEnable() {
    // An enable before Start is skipped, as Start fits the panel itself.
    if (m_started) Fit();
}

void FitUIToAspectRatio::Fit() {
    if (!mainPanel) {
        Ostra::Debug::LogError("Assign Main Panel", this);
        return;
    }
    const MainCamera* camera = KickStarter::mainCamera();
    if (camera == nullptr) {
        KelDebug::LogWarning("There is no main camera to fit '" + mainPanel->sceneObject().name() + "' to.",
                             this);
        return;
    }
    const Ostra::Rect area = camera->LimitMenuToAspect(Ostra::Rect(
        0.0f, 0.0f, static_cast<float>(Ostra::Screen::width()), static_cast<float>(Ostra::Screen::height())));
    // Each margin counts twice, once per side: an area starting at x = 240 gives a width delta of
    // -480.
    mainPanel->SetSizeDelta({-2.0f * area.x, -2.0f * area.y});
}

} // namespace Kel
