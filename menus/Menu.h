#pragma once

#include "speech/SpeechEnums.h"

#include <string>

namespace Kel {

class InvInstance;

// One run-time menu.
class Menu {
public:
    virtual ~Menu() = default;

    bool IsOn() const { return isOn; }
    void TurnOn() { isOn = true; }
    void TurnOff() { isOn = false; }
    // Matches the interaction buttons to the stack's interactions.
    virtual void MatchInteractions(InvInstance*, bool) {}

    // The game pauses while this menu is on.
    bool pauseWhenEnabled = false;

    // Subtitles: one copy of the menu per line, and the lines the menu shows.
    bool GetsDuplicated() const { return oneMenuPerSpeech; }
    SpeechMenuType speechMenuType = SpeechMenuType::All;
    SpeechMenuLimit speechMenuLimit = SpeechMenuLimit::All;
    // Character names, each between ";".
    std::string limitToCharacters;
    bool oneMenuPerSpeech = false;
    SpeechProximityLimit speechProximityLimit = SpeechProximityLimit::NoLimit;
    float speechProximityDistance = 10.0f;

private:
    bool isOn = false;
};

} // namespace Kel
