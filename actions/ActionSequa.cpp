/*
 * Registers the sequencer bridge with the action library and passes its settings to a field
 * visitor.
 */
#include "actions/ActionSequa.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSequa, "ActionSequa")

void ActionSequa::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("disableCamera", disableCamera);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
}

} // namespace Kel
