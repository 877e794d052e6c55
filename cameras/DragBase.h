#pragma once

#include "platform/Component.h"

namespace Kel {

// Base of the draggable objects.
class DragBase : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.DragBase"; }

    virtual void UpdateMovement();
    virtual void _FixedUpdate();
    void DrawGrabIcon();
};

} // namespace Kel
