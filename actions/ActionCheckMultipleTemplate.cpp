#include "actions/ActionCheckMultipleTemplate.h"

#include "actionlists/ActionFields.h"
#include "platform/Random.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCheckMultipleTemplate, "ActionCheckMultipleTemplate")

void ActionCheckMultipleTemplate::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("numSockets", numSockets);
}

int ActionCheckMultipleTemplate::GetNextOutputIndex() {
    // Without outputs there is nothing to draw from: the path ends.
    if (numSockets <= 0) return -1;
    return Ostra::Random::Range(0, numSockets);
}

} // namespace Kel
