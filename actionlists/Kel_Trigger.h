#pragma once

#include "actionlists/ActionList.h"
#include "platform/Component.h"

namespace Kel {

// A trigger volume that runs an action list.
class Kel_Trigger : public ActionList {
public:
    std::string_view TypeName() const override { return "Kel.Kel_Trigger"; }

    void _Update();
};

} // namespace Kel
