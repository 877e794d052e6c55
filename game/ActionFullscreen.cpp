/*
 * Flips the screen mode by asking for the opposite of the state the platform reports at each run,
 * with no state kept in the action.
 */
#include "game/ActionFullscreen.h"

#include "platform/Screen.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionFullscreen, "ActionFullscreen")

ActionFullscreen::ActionFullscreen() {
    category = ActionCategory::Custom;
    title = "Toggle Fullscreen";
    description = "Toggle Fullscreen";
    isDisplayed = true;
}

float ActionFullscreen::Run() {
    Ostra::Screen::SetFullScreen(!Ostra::Screen::fullScreen());
    return 0.0f;
}

} // namespace Kel
