/*
 * Enables or disables the object's collider and then moves the object to the matching layer from
 * the settings. Messages and direct calls both end in Switch, and other messages go on to the base
 * class.
 */
#include "characters/_Collision.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/LayerMask.h"
#include "platform/SceneObject.h"

namespace Kel {

bool _Collision::OnMessage(std::string_view name, const std::any& arg) {
    if (name == "TurnOn") {
        TurnOn();
        return true;
    }
    if (name == "TurnOff") {
        TurnOff();
        return true;
    }
    return ScriptBehaviour::OnMessage(name, arg);
}

void _Collision::TurnOn() {
    Switch(true);
}

void _Collision::TurnOff() {
    Switch(false);
}

void _Collision::Switch(bool on) {
    // A 2D collider is switched only if there is no 3D one.
    if (auto* collider = GetComponent<Ostra::Collider>())
        collider->SetEnabled(on);
    else if (auto* collider2D = GetComponent<Ostra::Collider2D>())
        collider2D->SetEnabled(on);
    if (!controlsObjectLayer) return;
    const auto settings = KickStarter::settingsManager();
    if (!settings) return;
    const int layer = Ostra::LayerMask::NameToLayer(on ? settings->hotspotLayer : settings->deactivatedLayer);
    // An unknown layer name gives a negative number, and the object then keeps its layer.
    if (layer >= 0) sceneObject().SetLayer(layer);
}

} // namespace Kel
