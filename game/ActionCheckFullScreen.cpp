/*
 * Answers whether the screen is in full-screen mode right now.
 */
#include "game/ActionCheckFullScreen.h"

#include "platform/Debug.h"
#include "platform/Screen.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCheckFullScreen, "ActionCheckFullScreen")

ActionCheckFullScreen::ActionCheckFullScreen() {
    category = ActionCategory::Custom;
    title = "Is fullscreen?";
    description = "Checks if Music or Sound volume is > 0";
    isDisplayed = true;
}

bool ActionCheckFullScreen::CheckCondition() {
    const bool fullScreen = Ostra::Screen::fullScreen();
    // The value is read once above, so the logged text and the returned result agree. The explicit
    // std::string is needed because two C strings can't be joined with +.
    Ostra::Debug::Log(std::string("Fullscreen: ") + (fullScreen ? "True" : "False"));
    return fullScreen;
}

} // namespace Kel
