#pragma once

#include "platform/Object.h"

namespace Kel {

class Char;

// A line being spoken.
class Speech {
public:
    Speech() = default;
    Speech(Char* speakingCharacter, int line);

    // None for a narrator line or a speaker that no longer exists.
    Char* GetSpeakingCharacter() const;

    int lineID = -1;

private:
    Ostra::Ref<Char> speaker;
};

} // namespace Kel
