#pragma once

#include "platform/Object.h"
#include "platform/Vector.h"

namespace Kel {

class DragBase;

// The input reader's record of one held draggable: it turns the finger's motion into a drag force
// once per physics step and decides when the object is let go.
class HeldObjectData {
public:
    explicit HeldObjectData(DragBase* dragBase);

    DragBase* DragObject() const;
    // deltaCamera is how far the main camera moved since the previous physics step; deltaInput
    // is the cursor's movement in pixels per second.
    void Drag(Ostra::Vector3 deltaCamera, Ostra::Vector2 deltaInput, Ostra::Vector2 inputPosition);
    // Lets the object go unless it is still validly held; force lets it go in any case.
    void AttemptRelease(bool force);

    Ostra::Ref<DragBase> dragBase;
    Ostra::Vector3 dragForce;
    // Keep holding whatever the input's drag state.
    bool ignoreDragState = false;
    // The touch that holds the object; -1 for the mouse.
    int touchIndex = -1;
    // The input reader does not drag it; a script does.
    bool ignoreBuiltInDragInput = false;
};

} // namespace Kel
