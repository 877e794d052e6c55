/*
 * Ends speech that is playing by handing the action's filter fields to the Dialog in one call, so
 * the choice of lines is made there and not here. Run returns 0 with or without a dialog, so
 * nothing is waited for.
 */
#include "actions/ActionSpeechStop.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "speech/Dialog.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSpeechStop, "ActionSpeechStop")

void ActionSpeechStop::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("forceMenus", forceMenus);
    ActionFields::Enum(visitor, "speechMenuLimit", speechMenuLimit);
    ActionFields::Enum(visitor, "speechMenuType", speechMenuType);
    ActionFields::Text(visitor, "limitToCharacters", limitToCharacters);
}

float ActionSpeechStop::Run() {
    if (Dialog* dialog = KickStarter::dialog())
        dialog->KillDialog(true, forceMenus, speechMenuLimit, speechMenuType, limitToCharacters);
    return 0.0f;
}

std::shared_ptr<ActionSpeechStop> ActionSpeechStop::CreateNew(SpeechMenuLimit speechToStop,
                                                              SpeechMenuType charactersToStop,
                                                              const std::string& specificCharacters,
                                                              bool forceOffSubtitles) {
    auto action = Action::CreateNew<ActionSpeechStop>();
    // The parameters map to fields of other names: charactersToStop is the kind filter, and
    // specificCharacters is the name list for the kinds that name characters.
    action->speechMenuLimit = speechToStop;
    action->speechMenuType = charactersToStop;
    action->limitToCharacters = specificCharacters;
    action->forceMenus = forceOffSubtitles;
    return action;
}

} // namespace Kel
