/*
 * Runs the shared base set-up and then, only in scenes that use the engine's own navigation, puts
 * the segment's scene object on the layer named in the settings.
 */
#include "characters/NavMeshSegment.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "platform/LayerMask.h"
#include "platform/SceneObject.h"

namespace Kel {

void NavMeshSegment::Awake() {
    BaseAwake();
    SceneSettings* scene = KickStarter::sceneSettings();
    if (scene == nullptr || scene->navigationMethod != Kel_NavigationMethod::OstraNavigation) return;
    const auto settings = KickStarter::settingsManager();
    // Missing settings give -1, so they take the same warning branch as a layer name that is not
    // found.
    const int layer = settings ? Ostra::LayerMask::NameToLayer(settings->navMeshLayer) : -1;
    if (layer >= 0)
        sceneObject().SetLayer(layer);
    else
        KelDebug::LogWarning("No 'NavMesh' layer exists - please define one in the Tags Manager.");
}

} // namespace Kel
