#pragma once

#include "core/KelEnums.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"

#include <memory>

namespace Kel {

class Hotspot;
class InvInstance;

// What the menu runtime reads of the game each frame; each gives its everyday value when the
// service that knows it is missing, so the rules fall to their otherwise-branch.
namespace PlayerMenusQueries {

GameState CurrentState();
bool InGameplay();
InputMethod CurrentInputMethod();
// The inventory's hover stack when it is valid.
std::shared_ptr<InvInstance> HoverStack();
bool ItemSelected();
Hotspot* ActiveHotspot();
DragState CurrentDragState();
MouseState CurrentMouseState(bool forScene);
bool GameplayBlocked();
bool InConversation();

} // namespace PlayerMenusQueries

} // namespace Kel
