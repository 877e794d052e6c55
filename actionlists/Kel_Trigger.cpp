#include "actionlists/Kel_Trigger.h"

#include "platform/Collider.h"
#include "platform/Collider2D.h"

namespace Kel {

// Not built yet: triggers come with scene memory; until then one never registers or fires.
void Kel_Trigger::_Update() {}

namespace {

void SetVolume(Ostra::SceneObject& object, bool isOn) {
    if (auto* collider = object.GetComponent<Ostra::Collider>())
        collider->SetEnabled(isOn);
    else if (auto* collider2D = object.GetComponent<Ostra::Collider2D>())
        collider2D->SetEnabled(isOn);
}

} // namespace

void Kel_Trigger::TurnOn() {
    SetVolume(sceneObject(), true);
}

void Kel_Trigger::TurnOff() {
    SetVolume(sceneObject(), false);
}

} // namespace Kel
