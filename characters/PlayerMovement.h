#pragma once

#include "platform/Component.h"

namespace Kel {

// Movement of the current player by the settings' method.
class PlayerMovement : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerMovement"; }

    void UpdatePlayerMovement();
};

} // namespace Kel
