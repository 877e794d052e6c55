/*
 * Scales a click marker from its starting size to endScale over lifeTime seconds, then destroys
 * its scene object.
 */
#include "interaction/ClickMarker.h"

#include "core/KelGame.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Kel {

void ClickMarker::Start() {
    // With no life to interpolate over, the marker goes at once, and shrinking stays false so
    // FixedUpdate leaves it alone.
    if (lifeTime <= 0.0f) {
        Ostra::Destroy(&sceneObject());
        return;
    }
    StartRoutine(RemoveAfterLife());
    startTime = Ostra::Time::time();
    startScale = transform().localScale();
    shrinking = true;
}

Ostra::Routine ClickMarker::RemoveAfterLife() {
    co_await Ostra::WaitForSeconds{lifeTime};
    Ostra::Destroy(&sceneObject());
}

void ClickMarker::FixedUpdate() {
    if (!shrinking) return;
    const float t = std::clamp(KelGame::Interpolate(startTime, lifeTime, MoveMethod::EaseIn), 0.0f, 1.0f);
    // Halfway, at t = 0.5, a scale of 1 with an endScale of 0 gives 0.5.
    transform().SetLocalScale(startScale + (endScale - startScale) * t);
}

} // namespace Kel
