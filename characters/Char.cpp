#include "characters/Char.h"

#include "core/KickStarter.h"
#include "core/StateHandler.h"
#include "platform/Transform.h"

namespace Kel {

void Char::OnEnable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Register(this);
}

void Char::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Unregister(this);
}

void Char::EndPath() {}

void Char::Halt(bool) {}

Ostra::Vector3 Char::TransformForward() const {
    return transform().forward();
}

Ostra::Vector3 Char::TransformRight() const {
    return transform().right();
}

} // namespace Kel
