/*
 * Holds up an action list while the chosen speech plays, by polling and not by a callback.
 * AssignValues first works out the speaker or the line, then Run asks LineIsPlaying, which puts
 * the question to the Dialog. isRunning carries the state between calls of Run: it is set when a
 * wait starts and cleared when it ends.
 */
#include "actions/ActionSpeechWait.h"

#include "actionlists/ActionFields.h"
#include "characters/Char.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "speech/Dialog.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSpeechWait, "ActionSpeechWait")

void ActionSpeechWait::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "speechWaitMethod", speechWaitMethod);
    visitor.Field("lineID", lineID);
    visitor.Field("lineIDParameterID", lineIDParameterID);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("playerParameterID", playerParameterID);
    ActionFields::Object(visitor, "speaker", speaker);
}

void ActionSpeechWait::AssignValues(std::vector<ActionParameter>* parameters) {
    // Cleared first, so a speaker found on an earlier call does not linger when the method is
    // LineID or AnySpeech.
    runtimeSpeaker = nullptr;
    switch (speechWaitMethod) {
    case SpeechWaitMethod::LineID:
        // The result overwrites lineID, which is then the fallback passed in on the next call.
        lineID = AssignInteger(parameters, lineIDParameterID, lineID);
        break;
    case SpeechWaitMethod::Speaker:
        if (isPlayer)
            runtimeSpeaker = AssignPlayer(playerID, parameters, playerParameterID);
        else
            runtimeSpeaker = AssignFile<Char>(parameters, parameterID, constantID, speaker.Get(), false);
        break;
    case SpeechWaitMethod::AnySpeech:
        break;
    }
}

bool ActionSpeechWait::LineIsPlaying() const {
    const Dialog* dialog = KickStarter::dialog();
    if (dialog == nullptr) return false;
    switch (speechWaitMethod) {
    case SpeechWaitMethod::Speaker:
        // With no runtimeSpeaker the question is about narration, so a speaker that could not be
        // resolved also leads here.
        return runtimeSpeaker ? dialog->CharacterIsSpeaking(runtimeSpeaker.Get())
                              : dialog->NarrationIsPlaying();
    case SpeechWaitMethod::LineID:
        return dialog->LineIsPlaying(lineID);
    case SpeechWaitMethod::AnySpeech:
        return !dialog->speechList.empty();
    }
    return false;
}

float ActionSpeechWait::Run() {
    if (!isRunning) {
        if (speechWaitMethod == SpeechWaitMethod::Speaker && !runtimeSpeaker)
            Log("No speaker set - checking for narration");
        // If speech is playing at the first and second calls and over by the third, they return
        // defaultPauseTime, defaultPauseTime and 0.
        if (!LineIsPlaying()) return 0.0f;
        isRunning = true;
        return defaultPauseTime;
    }
    if (LineIsPlaying()) return defaultPauseTime;
    isRunning = false;
    return 0.0f;
}

std::shared_ptr<ActionSpeechWait> ActionSpeechWait::CreateNew(Char* speakingCharacter) {
    auto action = Action::CreateNew<ActionSpeechWait>();
    action->speaker = speakingCharacter;
    return action;
}

} // namespace Kel
