/*
 * Registers the base record type, words the warning for unreadable text, and puts a derived
 * record's fields before the shared ones.
 */
#include "persistence/Remember.h"

namespace Kel {

namespace {

const bool registered = Ostra::RecordRegistry::Register<RememberData>();

} // namespace

void Remember::ReportUnreadable(std::string_view recordClassName) const {
    KelDebug::LogWarning("Could not restore " + sceneObject().name() + "'s " + std::string(TypeName()) +
                             " (ID " + std::to_string(constantID) + "): its saved text is not a " +
                             std::string(recordClassName),
                         this);
}

// The scratch is cleared first because VisitOwnFields passes it on to VisitText for the text
// members.
void RememberData::VisitFields(Ostra::FieldVisitor& visitor) {
    scratch.Clear();
    VisitOwnFields(visitor);
    visitor.Field("objectID", objectID);
    visitor.Field("savePrevented", savePrevented);
}

} // namespace Kel
