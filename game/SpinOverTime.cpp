/*
 * Scales each turn by the frame's time, so the speed does not depend on the frame rate.
 */
#include "game/SpinOverTime.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace Kel {

void SpinOverTime::Update() {
    smooth = Ostra::Time::deltaTime() * smoothTime * convertedTime;
    transform().Rotate(rotationDirection * smooth);
}

} // namespace Kel
