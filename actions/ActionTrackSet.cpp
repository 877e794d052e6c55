/*
 * Puts a draggable onto another track at once, or starts an automatic move along its present one.
 * Run is called again while it returns a pause time: the first call starts the move and later
 * calls poll the object until it stops. The isRunning flag tells these calls apart, and
 * AssignValues must have resolved the object and the position beforehand.
 */
#include "actions/ActionTrackSet.h"

#include "actionlists/ActionFields.h"
#include "actions/FiniteFloatParameter.h"
#include "cameras/DragTrack.h"
#include "cameras/Moveable_Drag.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTrackSet, "ActionTrackSet")

void ActionTrackSet::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Object(visitor, "newTrack", newTrack);
    visitor.Field("newTrackConstantID", newTrackConstantID);
    ActionFields::Object(visitor, "dragObject", dragObject);
    visitor.Field("dragParameterID", dragParameterID);
    visitor.Field("dragConstantID", dragConstantID);
    visitor.Field("positionAlong", positionAlong);
    visitor.Field("positionParameterID", positionParameterID);
    visitor.Field("speed", speed);
    visitor.Field("removePlayerControl", removePlayerControl);
    visitor.Field("isInstant", isInstant);
    visitor.Field("stopOnCollide", stopOnCollide);
    visitor.Field("layerMask", layerMask);
}

void ActionTrackSet::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeNewTrack = AssignFile<DragTrack>(newTrackConstantID, newTrack.Get());
    runtimeDragObject =
        AssignFile<Moveable_Drag>(parameters, dragParameterID, dragConstantID, dragObject.Get(), true);
    // Clamped and stored back in the same field: a resolved -0.2 becomes 0 and stays 0 for later
    // calls.
    positionAlong =
        std::clamp(AssignFiniteFloat(*this, parameters, positionParameterID, positionAlong), 0.0f, 1.0f);
}

float ActionTrackSet::Run() {
    Moveable_Drag* object = runtimeDragObject.Get();
    if (object == nullptr) {
        isRunning = false;
        return 0.0f;
    }
    // A new track takes priority over a move: the speed, collision and waiting settings are not
    // looked at, and the action ends in this call.
    if (DragTrack* track = runtimeNewTrack.Get()) {
        object->SnapToTrack(track, positionAlong);
        isRunning = false;
        return 0.0f;
    }
    // Reached only after a call that chose to wait. The move must not be issued again here, or
    // each poll would restart it.
    if (isRunning) {
        if (object->IsAutoMoving(false)) return defaultPauseTime;
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    // Instant is tested first, so stopOnCollide and layerMask have no effect on an instant move.
    if (isInstant)
        object->AutoMoveAlongTrack(positionAlong, 0.0f, removePlayerControl);
    else if (stopOnCollide)
        // Snap id -1: the move aims at no snap point.
        object->AutoMoveAlongTrack(positionAlong, speed, removePlayerControl, layerMask, -1);
    else
        object->AutoMoveAlongTrack(positionAlong, speed, removePlayerControl);
    // Waiting needs a move that takes time. With willWait set and a speed of 200 the action
    // pauses; with a speed of 0 it finishes now, and isRunning is cleared so that the next Run
    // starts afresh.
    if (willWait && !isInstant && speed > 0.0f) return defaultPauseTime;
    isRunning = false;
    return 0.0f;
}

void ActionTrackSet::Skip() {
    if (Moveable_Drag* object = runtimeDragObject.Get())
        object->AutoMoveAlongTrack(positionAlong, 0.0f, removePlayerControl);
}

std::shared_ptr<ActionTrackSet> ActionTrackSet::CreateNew(Moveable_Drag* draggableObject,
                                                          float newTrackPosition, float movementSpeed,
                                                          bool removePlayerControl, bool stopUponCollision,
                                                          int collisionLayer, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionTrackSet>();
    action->dragObject = draggableObject;
    action->positionAlong = newTrackPosition;
    action->speed = movementSpeed;
    action->removePlayerControl = removePlayerControl;
    action->stopOnCollide = stopUponCollision;
    action->layerMask = collisionLayer;
    action->willWait = waitUntilFinish;
    // A speed of 0 or less selects the instant path, where Run passes 0 as the speed and ignores
    // waitUntilFinish. The default of 200 gives a timed move.
    action->isInstant = movementSpeed <= 0.0f;
    return action;
}

} // namespace Kel
