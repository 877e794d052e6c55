#include "cameras/MainCamera.h"

#include "core/KelDebug.h"

namespace Kel {

void MainCamera::OnInitGameEngine(bool) {
    if (!CompareTag("MainCamera"))
        KelDebug::LogWarning(
            "The Kel MainCamera does not have the 'MainCamera' tag.  It may not be recognised as the "
            "same MainCamera by custom scripts or third-party assets.",
            this);
}

void MainCamera::_LateUpdate() {}
void MainCamera::DrawCameraFade() {}
void MainCamera::DrawBorders() {}
void MainCamera::DrawStatus() {}
void MainCamera::LoadData(PlayerData&, bool) {}

} // namespace Kel
