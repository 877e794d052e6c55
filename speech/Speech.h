#pragma once

#include "platform/Object.h"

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

    int lineID = -1;
    // A background line does not block, and has its own skip rules.
    bool isBackground = false;

private:
    Ostra::Ref<Char> speaker;
};

} // namespace Kel
