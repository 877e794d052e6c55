/*
 * Applies enableOnStart on waking and keeps the light found by the first successful lookup for
 * later switches.
 */
#include "core/LightSwitch.h"

#include "platform/Light.h"

namespace Kel {

void LightSwitch::Awake() {
    Switch(enableOnStart);
}

void LightSwitch::Switch(bool turnOn) {
    if (!_light) _light = GetComponent<Ostra::Light>();
    if (Ostra::Light* light = _light.Get()) light->SetEnabled(turnOn);
}

} // namespace Kel
