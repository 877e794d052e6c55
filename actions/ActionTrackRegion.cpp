/*
 * Switches one snap region of a track on or off in a single step. AssignValues resolves the track
 * and the region ID, then Run finds the region through the track and sets its flag.
 */
#include "actions/ActionTrackRegion.h"

#include "actionlists/ActionFields.h"
#include "cameras/DragTrack.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTrackRegion, "ActionTrackRegion")

void ActionTrackRegion::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Object(visitor, "track", track);
    visitor.Field("trackConstantID", trackConstantID);
    visitor.Field("trackRegionID", trackRegionID);
    visitor.Field("trackRegionParameterID", trackRegionParameterID);
    visitor.Field("enable", enable);
}

void ActionTrackRegion::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeTrack = AssignFile<DragTrack>(trackConstantID, track.Get());
    // The resolved ID goes into its own field, so trackRegionID keeps the value it was given.
    runtimeTrackRegionID = AssignInteger(parameters, trackRegionParameterID, trackRegionID);
}

float ActionTrackRegion::Run() {
    DragTrack* target = runtimeTrack.Get();
    if (target == nullptr) return 0.0f;
    // The region stores the opposite sense: enable true writes isDisabled false. If the lookup
    // gives null, nothing changes.
    if (TrackSnapData* region = target->GetSnapData(runtimeTrackRegionID)) region->isDisabled = !enable;
    return 0.0f;
}

std::shared_ptr<ActionTrackRegion> ActionTrackRegion::CreateNew(DragTrack* _track, int _regionID,
                                                                bool _enable) {
    auto action = Action::CreateNew<ActionTrackRegion>();
    action->track = _track;
    action->trackRegionID = _regionID;
    action->enable = _enable;
    return action;
}

} // namespace Kel
