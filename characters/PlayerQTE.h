#pragma once

#include "platform/Component.h"

namespace Kel {

// Quick-time events.
class PlayerQTE : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerQTE"; }

    void UpdateQTE();
};

} // namespace Kel
