#include "interaction/PlayerCursor.h"

#include "core/KickStarter.h"
#include "interaction/CursorManager.h"

namespace Kel {

void PlayerCursor::UpdateCursor() {}
void PlayerCursor::DrawCursor() {}

int PlayerCursor::GetSelectedCursorID() const {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager || selectedCursor < 0 ||
        selectedCursor >= static_cast<int>(cursorManager->cursorIcons.size()))
        return -1;
    return cursorManager->cursorIcons[static_cast<std::size_t>(selectedCursor)].id;
}

void PlayerCursor::ResetSelectedCursor() {
    selectedCursor = -1;
}

} // namespace Kel
