#include "interaction/PlayerInput.h"

#include "gamedata/Container.h"

namespace Kel {

void PlayerInput::OnInitGameEngine() {}
void PlayerInput::DetectConversationInputs() {}
void PlayerInput::UpdateInput() {}
void PlayerInput::UpdateDirectInput(bool) {}
void PlayerInput::_FixedUpdate() {}
void PlayerInput::DetectConversationNumerics() {}
void PlayerInput::DrawDragLine() {}
void PlayerInput::DrawStatus() {}
void PlayerInput::LetGo() {}
void PlayerInput::EnforcePreInventoryDragState() {}

MouseState PlayerInput::GetMouseState(bool) const {
    return MouseState::Normal;
}

bool PlayerInput::IsInConversation(bool alsoPendingOption) const {
    return activeConversation || (alsoPendingOption && pendingOptionConversation);
}

} // namespace Kel
