/*
 * Invokes an event in one call without pausing; on a skip, skipEvent is invoked instead if
 * ignoreWhenSkipping is set, and otherwise Run is used as usual.
 */
#include "actions/ActionEvent.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionEvent, "ActionEvent")

void ActionEvent::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    Ostra::EventField(visitor, "ostraEvent", ostraEvent);
    Ostra::EventField(visitor, "skipEvent", skipEvent);
    visitor.Field("ignoreWhenSkipping", ignoreWhenSkipping);
}

float ActionEvent::Run() {
    ostraEvent.Invoke();
    return 0.0f;
}

void ActionEvent::Skip() {
    if (ignoreWhenSkipping)
        skipEvent.Invoke();
    else
        Run();
}

} // namespace Kel
