/*
 * Spawns an effect at the pointer on each press and removes it after a delay. Both components here
 * use a static flag so that only the first to wake is kept across scene loads; the registered
 * reset clears both flags.
 */
#include "game/puntatore.h"

#include "core/OstraVersionHandler.h"
#include "core/Statics.h"
#include "game/PointerPosition.h"
#include "platform/Input.h"
#include "platform/Quaternion.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"

namespace Kel {

bool puntatore::created = false;
bool nonmorire::created = false;
KEL_REGISTER_RESET([] {
    puntatore::created = false;
    nonmorire::created = false;
})

void puntatore::Awake() {
    // A later copy is not destroyed; it just stays an ordinary object of its scene.
    if (created) return;
    created = true;
    Ostra::DontDestroyOnLoad(&sceneObject());
}

void puntatore::Update() {
    if (!myPointer || OstraVersionHandler::GetCurrentSceneName() == "EGYGame" ||
        !Ostra::Input::GetMouseButtonDown(0))
        return;
    const auto position = PointerWorldPosition();
    if (!position) return;
    Ostra::SceneObject* effect = myPointer->Instantiate(*position, Ostra::Quaternion::identity());
    if (effect != nullptr) StartRoutine(DestroyLater(effect));
}

Ostra::Routine puntatore::DestroyLater(Ostra::Ref<Ostra::SceneObject> effect) {
    co_await Ostra::WaitForSeconds(lifeTime);
    // The effect may already have been destroyed during the wait, so the reference is tested
    // again.
    if (effect) Ostra::Destroy(effect.Get());
}

void nonmorire::Awake() {
    if (created) return;
    created = true;
    Ostra::DontDestroyOnLoad(&sceneObject());
}

} // namespace Kel
