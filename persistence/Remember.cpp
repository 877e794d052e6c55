#include "persistence/Remember.h"

namespace Kel {

namespace {

const bool registered = Ostra::RecordRegistry::Register<RememberData>();

} // namespace

void RememberData::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("objectID", objectID);
    visitor.Field("savePrevented", savePrevented);
}

} // namespace Kel
