#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "speech/Conversation.h"

namespace Kel {

class Container;

enum class MouseState {
    Normal = 0,
    SingleClick = 1,
    RightClick = 2,
    DoubleClick = 3,
    HeldDown = 4,
    LetGo = 5
};
enum class DragState {
    None = 0,
    Player = 1,
    Inventory = 2,
    PreInventory = 3,
    Menu = 4,
    ScreenArrows = 5,
    Moveable = 6,
    _Camera = 7
};

// The single reader of input.
class PlayerInput : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerInput"; }

    void OnInitGameEngine();
    void DetectConversationInputs();
    void UpdateInput();
    void UpdateDirectInput(bool isInGameplay);
    void _FixedUpdate();
    void DetectConversationNumerics();
    void DrawDragLine();
    // Its lines in the debug window.
    void DrawStatus();
    // Lets go of every held object.
    void LetGo();
    MouseState GetMouseState(bool forScene = true) const;
    // A conversation is open (or, with alsoPendingOption, an option of one is about to run).
    bool IsInConversation(bool alsoPendingOption) const;
    DragState GetDragState() const { return dragState; }
    // An item was selected by a press: a drag of it may begin.
    void EnforcePreInventoryDragState();

    // The time scale the game returns to after a pause.
    float timeScale = 1.0f;
    Ostra::Ref<Conversation> activeConversation;
    Ostra::Ref<Conversation> pendingOptionConversation;
    // The container that the container inventory boxes show.
    Ostra::Ref<Container> activeContainer;

private:
    DragState dragState = DragState::None;
};

} // namespace Kel
