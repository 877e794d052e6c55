#pragma once

#include "platform/Component.h"

namespace Kel {

// Shows an object only while one of its cameras is active.
class LimitVisibility : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.LimitVisibility"; }

    void _Update();

    bool isLockedOff = false;
};

} // namespace Kel
