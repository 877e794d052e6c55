/*
 * Registers the device check, sets its editor texts and exposes the chosen device after the base
 * check's own fields; the condition is answered in the header and does not read that choice.
 */
#include "game/ActionCheckIosDevice.h"

#include "actionlists/ActionFields.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCheckIosDevice, "ActionCheckIosDevice")

ActionCheckIosDevice::ActionCheckIosDevice() {
    category = ActionCategory::Custom;
    title = "iOS device";
    description = "Check if is iPad, iPhoneX";
    isDisplayed = true;
}

void ActionCheckIosDevice::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    ActionFields::Enum(visitor, "myIosDevice", myIosDevice);
}

} // namespace Kel
