#pragma once

#include "gamedata/SpeechLog.h"
#include "platform/Color.h"
#include "platform/Object.h"

#include <string>

namespace Kel {

class Char;
class Menu;

// A line being spoken.
class Speech {
public:
    Speech() = default;
    Speech(Char* speakingCharacter, int line);

    // None for a narrator line or a speaker that no longer exists.
    Char* GetSpeakingCharacter() const;

    // Whether a subtitle menu may show this line.
    bool MenuCanShow(const Menu* menu) const;

    // The line's text as logged.
    const std::string& FullText() const { return log.fullText; }
    // The speaker's name for display; "" for narration.
    std::string GetSpeaker(int languageNumber) const;
    // The speaker's subtitle colour; white for narration.
    Ostra::Color GetColour() const;

    SpeechLog log;
    // The text subtitle menus show this frame.
    std::string displayText;

    int lineID = -1;
    // A background line does not block, and has its own skip rules.
    bool isBackground = false;

private:
    Ostra::Ref<Char> speaker;
};

} // namespace Kel
