#include "interaction/PlayerCursor.h"

namespace Kel {

void PlayerCursor::UpdateCursor() {}
void PlayerCursor::DrawCursor() {}

} // namespace Kel
