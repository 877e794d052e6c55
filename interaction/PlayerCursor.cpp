#include "interaction/PlayerCursor.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/CursorManager.h"

namespace Kel {

void PlayerCursor::Start() {
    const auto cursorManager = KickStarter::cursorManager();
    if (cursorManager && cursorManager->cursorDisplay != CursorDisplay::Never &&
        cursorManager->allowMainCursor && !cursorManager->pointerIcon.texture)
        KelDebug::LogWarning("Main cursor has no texture - please assign one in the Cursor Manager.");
}

// Not built yet: the cursor's update and drawing come with the rest of input handling.
void PlayerCursor::UpdateCursor() {}
void PlayerCursor::DrawCursor() {}

int PlayerCursor::GetSelectedCursorID() const {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager || selectedCursor < 0 ||
        selectedCursor >= static_cast<int>(cursorManager->cursorIcons.size()))
        return -1;
    return cursorManager->cursorIcons[static_cast<size_t>(selectedCursor)].id;
}

void PlayerCursor::SetSelectedCursor(int value) {
    if (value == selectedCursor) return;
    selectedCursor = value;
    const auto settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (value >= walkMode && settings && settings->CanSelectItems(false) && inventory != nullptr &&
        InvInstance::IsValid(inventory->SelectedInstance()))
        inventory->SetNull();
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnChangeCursorMode(selectedCursor);
}

void PlayerCursor::SetCursor(const CursorIcon& icon) {
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) inventory->SetNull();
    const auto cursorManager = KickStarter::cursorManager();
    if (cursorManager) SetSelectedCursor(cursorManager->GetIntFromID(icon.id));
}

void PlayerCursor::SetCursorFromID(int id) {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return;
    if (const CursorIcon* icon = cursorManager->GetCursorIconFromID(id)) SetCursor(*icon);
}

void PlayerCursor::SetSelectedCursorID(int id) {
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->interactionMethod == Kel_InteractionMethod::CustomScript) {
        manualCursorID = id;
        return;
    }
    KelDebug::LogWarning(
        "The cursor ID can only be set manually if the 'Interaction method' is set to 'Custom Script'");
}

} // namespace Kel
