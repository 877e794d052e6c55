#include "speech/Conversation.h"

namespace Kel {

void Conversation::Interact() {}

} // namespace Kel
