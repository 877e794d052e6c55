#pragma once

#include "actionlists/ActionList.h"
#include "platform/Component.h"

namespace Kel {

// A trigger volume that runs an action list.
class Kel_Trigger : public ActionList {
public:
    std::string_view TypeName() const override { return "Kel.Kel_Trigger"; }

    void _Update();
    // Switches the trigger's volume (its 3D collider, else its 2D one) on or off.
    void TurnOn();
    void TurnOff();
};

} // namespace Kel
