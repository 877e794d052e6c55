#include "speech/Conversation.h"

namespace Kel {

void Conversation::Interact() {}

bool Conversation::HasActionListOverride() const {
    return false;
}

} // namespace Kel
