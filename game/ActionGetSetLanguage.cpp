/*
 * Translates the device's language into a game language number, replaces it when the game lacks
 * that language, and then stores the result in both the options and a global variable.
 */
#include "game/ActionGetSetLanguage.h"

#include "game/GameValues.h"
#include "persistence/Options.h"
#include "platform/Application.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionGetSetLanguage, "ActionGetSetLanguage")

ActionGetSetLanguage::ActionGetSetLanguage() {
    category = ActionCategory::Custom;
    title = "Get and set Language";
    description = "Get system language and set it as game language";
    isDisplayed = true;
}

float ActionGetSetLanguage::Run() {
    lingua = GameValues::LanguageOfSystem(Ostra::Application::systemLanguage());
    if (!GameValues::IsGameLanguage(lingua)) {
        // Falls back to 1 when the game has English, otherwise to 0.
        const int fallback =
            GameValues::IsGameLanguage(static_cast<int>(GameValues::Language::English)) ? 1 : 0;
        LogWarning("The game has no language " + std::to_string(lingua) + "; language " +
                   std::to_string(fallback) + " is set instead.");
        // Replaced only after the warning, which names the rejected number, and before both writes
        // below, so they agree.
        lingua = fallback;
    }
    Options::SetLanguage(lingua);
    GameValues::SetInteger(GameValues::systemLanguageVar, lingua);
    return 0.0f;
}

} // namespace Kel
