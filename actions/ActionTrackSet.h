/*
 * Describes a move by its target object, its end position and the way to get there. The runtime
 * references are filled by AssignValues and are what Run and Skip act on. Setting newTrack changes
 * the nature of Run from moving the object to placing it.
 */
#pragma once

#include "actionlists/Action.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class DragTrack;
class Moveable_Drag;

// Moves a draggable along its track to a point, or puts it on another track.
class ActionTrackSet : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionTrackSet"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTrackSet>(*this); }
    ActionCategory Category() const override { return ActionCategory::Moveable; }
    std::string Title() const override { return "Set track position"; }
    std::string Description() const override {
        return "Moves a Draggable object along its track automatically to a specific point. The effect will "
               "be "
               "disabled once the object reaches the intended point, or the Action is run again with the "
               "speed "
               "value set as a negative number.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    // Returns defaultPauseTime while the move is being waited for, and 0 once the action is done.
    float Run() override;
    void Skip() override;

    // There is no argument for newTrack here, so the action it builds moves the object along the
    // track it is on, unless the caller sets that field afterwards.
    static std::shared_ptr<ActionTrackSet> CreateNew(Moveable_Drag* draggableObject, float newTrackPosition,
                                                     float movementSpeed = 200.0f,
                                                     bool removePlayerControl = false,
                                                     bool stopUponCollision = false, int collisionLayer = 0,
                                                     bool waitUntilFinish = false);

    // Optional: the track to put the object on instead of moving it.
    Ostra::Ref<DragTrack> newTrack;
    int newTrackConstantID = 0;
    // When this is not null, Run takes the snapping branch.
    Ostra::Ref<DragTrack> runtimeNewTrack;
    Ostra::Ref<Moveable_Drag> dragObject;
    int dragParameterID = -1;
    int dragConstantID = 0;
    Ostra::Ref<Moveable_Drag> runtimeDragObject;
    // 0 to 1 along the track.
    float positionAlong = 0.0f;
    int positionParameterID = -1;
    // Run waits for the move only if this is above 0.
    float speed = 200.0f;
    bool removePlayerControl = false;
    // Makes Run pass a speed of 0 whatever the speed field holds.
    bool isInstant = false;
    // Decides whether layerMask is handed to the move at all.
    bool stopOnCollide = false;
    // The layers whose contact stops the move.
    int layerMask = 0;
};

} // namespace Kel
