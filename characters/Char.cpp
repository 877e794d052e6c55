#include "characters/Char.h"

#include "core/KickStarter.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

namespace Kel {

void Char::OnEnable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Register(this);
}

void Char::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Unregister(this);
}

void Char::EndPath() {
    activePath.clear();
}

void Char::EndPath(bool) {
    activePath.clear();
}

void Char::MoveAlongPoints(const std::vector<Ostra::Vector3>& pointData, bool run, bool) {
    activePath = pointData;
    pathIsRun = run;
}

void Char::MoveToPoint(Ostra::Vector3 point, bool run, bool) {
    activePath = {point};
    pathIsRun = run;
}

void Char::Teleport(Ostra::Vector3 position) {
    transform().SetPosition(position);
}

void Char::SetLookDirection(Ostra::Vector3 direction, bool) {
    lookDirection = direction;
}

bool Char::IsTurning() const {
    return false;
}

void Char::StartDecelerating() {}
void Char::SetHeadTurnTarget(Ostra::Transform*, Ostra::Vector3, bool, HeadFacing) {}
void Char::ClearHeadTurnTarget(bool, HeadFacing) {}

void Char::Halt(bool) {}

Ostra::Vector3 Char::TransformForward() const {
    return transform().forward();
}

Ostra::Vector3 Char::TransformRight() const {
    return transform().right();
}

} // namespace Kel
