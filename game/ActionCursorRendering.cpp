/*
 * Writes the chosen drawing mode into the shared cursor manager, where it stays after the action
 * has ended; nothing here puts the earlier mode back.
 */
#include "game/ActionCursorRendering.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "interaction/CursorManager.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCursorRendering, "ActionCursorRendering")

ActionCursorRendering::ActionCursorRendering() {
    category = ActionCategory::Custom;
    title = "Change Cursor Rendering";
    description = "Change Cursor Rendering";
    isDisplayed = true;
}

void ActionCursorRendering::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "myCursor", myCursor);
}

float ActionCursorRendering::Run() {
    // With no cursor manager the run changes nothing and logs nothing. Any choice other than
    // Hardware selects Software.
    if (const auto cursor = KickStarter::cursorManager())
        cursor->cursorRendering =
            myCursor == whatToDo::Hardware ? CursorRendering::Hardware : CursorRendering::Software;
    return 0.0f;
}

} // namespace Kel
