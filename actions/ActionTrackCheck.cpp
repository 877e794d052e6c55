/*
 * Answers yes or no about a draggable: whether it is near, before or beyond a point on its track,
 * or inside one of the track's regions. AssignValues has to run before CheckCondition, which reads
 * the runtime references and the values resolved there. Each CreateNew overload presets one of the
 * two methods and leaves the settings of the other at their defaults.
 */
#include "actions/ActionTrackCheck.h"

#include "actionlists/ActionFields.h"
#include "actions/FiniteFloatParameter.h"
#include "cameras/DragTrack.h"
#include "cameras/Moveable_Drag.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTrackCheck, "ActionTrackCheck")

void ActionTrackCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Object(visitor, "dragObject", dragObject);
    visitor.Field("dragConstantID", dragConstantID);
    visitor.Field("dragParameterID", dragParameterID);
    ActionFields::Object(visitor, "dragTrack", dragTrack);
    visitor.Field("dragTrackConstantID", dragTrackConstantID);
    visitor.Field("dragTrackParameterID", dragTrackParameterID);
    visitor.Field("checkPosition", checkPosition);
    visitor.Field("checkPositionParameterID", checkPositionParameterID);
    visitor.Field("errorMargin", errorMargin);
    ActionFields::Enum(visitor, "condition", condition);
    visitor.Field("snapID", snapID);
    visitor.Field("snapParameterID", snapParameterID);
    ActionFields::Enum(visitor, "method", method);
}

void ActionTrackCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeDragObject =
        AssignFile<Moveable_Drag>(parameters, dragParameterID, dragConstantID, dragObject.Get(), true);
    runtimeDragTrack =
        AssignFile<DragTrack>(parameters, dragTrackParameterID, dragTrackConstantID, dragTrack.Get(), true);
    // The resolved value is written back over checkPosition, so the next call starts from the
    // clamped number: 1.4 is kept as 1.
    checkPosition =
        std::clamp(AssignFiniteFloat(*this, parameters, checkPositionParameterID, checkPosition), 0.0f, 1.0f);
    snapID = AssignInteger(parameters, snapParameterID, snapID);
}

bool ActionTrackCheck::CheckCondition() {
    const Moveable_Drag* object = runtimeDragObject.Get();
    // Without an object the answer is false for each condition, NotEqualTo included.
    if (object == nullptr) return false;
    const DragTrack* wanted = runtimeDragTrack.Get();
    const DragTrack* onTrack = object->track.Get();
    // A wanted track acts as a gate before either method: an object on another track, or on none,
    // fails. With no wanted track, the object's current track is used.
    if (wanted != nullptr && onTrack != wanted) return false;
    if (method == TrackCheckMethod::WithinTrackRegion) {
        if (onTrack == nullptr) return false;
        const auto& points = onTrack->allTrackSnapData;
        const auto point = std::find_if(points.begin(), points.end(),
                                        [this](const TrackSnapData& p) { return p.id == snapID; });
        // An ID that matches no region gives false. The region test takes the raw trackValue,
        // while the position test below takes GetPositionAlong().
        return point != points.end() && point->IsWithinRegion(object->trackValue);
    }
    if (method != TrackCheckMethod::PositionValue) return false;
    const float p = object->GetPositionAlong();
    const float c = checkPosition;
    const float m = errorMargin;
    switch (condition) {
    case IntCondition::EqualTo:
        // Both bounds are exclusive, so a match needs a margin above 0. With c = 0.5 and m = 0.05,
        // a position of 0.52 passes and 0.56 fails.
        return p > c - m && p < c + m;
    case IntCondition::NotEqualTo:
        return p < c - m || p > c + m;
    case IntCondition::LessThan:
        // The margin plays no part here or in MoreThan: 0.49 is already less than 0.5.
        return p < c;
    case IntCondition::MoreThan:
        return p > c;
    }
    return false;
}

std::shared_ptr<ActionTrackCheck> ActionTrackCheck::CreateNew(Moveable_Drag* dragObject, float trackPosition,
                                                              IntCondition condition, float errorMargin) {
    auto action = Action::CreateNew<ActionTrackCheck>();
    action->dragObject = dragObject;
    action->method = TrackCheckMethod::PositionValue;
    action->checkPosition = trackPosition;
    action->condition = condition;
    action->errorMargin = errorMargin;
    return action;
}

std::shared_ptr<ActionTrackCheck> ActionTrackCheck::CreateNew(Moveable_Drag* dragObject, int trackRegionID) {
    auto action = Action::CreateNew<ActionTrackCheck>();
    action->dragObject = dragObject;
    action->method = TrackCheckMethod::WithinTrackRegion;
    action->snapID = trackRegionID;
    return action;
}

} // namespace Kel
