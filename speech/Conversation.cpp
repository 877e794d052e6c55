#include "speech/Conversation.h"

#include "platform/Time.h"

namespace Kel {

void Conversation::Interact() {}

bool Conversation::HasActionListOverride() const {
    return false;
}

float Conversation::GetTimeRemaining() const {
    // No time allowed means none is left.
    if (timer <= 0.0f) return 0.0f;
    return (startTime + timer - Ostra::Time::time()) / timer;
}

} // namespace Kel
