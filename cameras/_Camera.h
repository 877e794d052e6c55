#pragma once

#include "platform/Component.h"

namespace Kel {

// Base of the game cameras.
class _Camera : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel._Camera"; }

    virtual void _Update();
    // A camera that targets the player re-takes the current player.
    virtual void ResetTarget();
    virtual void MoveCameraInstant();

    // Dragging the cursor moves the camera.
    bool isDragControlled = false;
};

} // namespace Kel
