#include "characters/PlayerQTE.h"

namespace Kel {

void PlayerQTE::UpdateQTE() {}

float PlayerQTE::GetProgress() const {
    return 0.0f;
}

float PlayerQTE::GetRemainingTimeFactor() const {
    return 1.0f;
}

bool PlayerQTE::QTEIsActive() const {
    return false;
}

} // namespace Kel
