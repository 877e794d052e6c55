/*
 * Destroys its own object at start and registers a reset for its static flag.
 */
#include "game/mouseGraphic.h"

#include "core/Statics.h"
#include "platform/SceneObject.h"

namespace Kel {

bool mouseGraphic::created = false;
KEL_REGISTER_RESET([] { mouseGraphic::created = false; })

void mouseGraphic::Start() {
    Ostra::Destroy(&sceneObject());
}

} // namespace Kel
