/*
 * Registers the blank condition with the action library under its class name.
 */
#include "actions/ActionCheckTemplate.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCheckTemplate, "ActionCheckTemplate")

} // namespace Kel
