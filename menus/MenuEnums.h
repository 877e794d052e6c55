#pragma once

#include "core/KelEnums.h"
#include "speech/SpeechEnums.h"

// Enumerations of the menus and their elements.
namespace Kel {

// The rule by which a menu turns on and off.
enum class AppearType {
    Manual = 0,
    MouseOver = 1,
    DuringConversation = 2,
    OnInputKey = 3,
    OnInteraction = 4,
    OnHotspot = 5,
    WhenSpeechPlays = 6,
    DuringGameplay = 7,
    OnContainer = 8,
    WhileLoading = 9,
    DuringCutscene = 10,
    WhileInventorySelected = 11,
    ExceptWhenPaused = 12,
    DuringGameplayAndConversations = 13,
    OnViewDocument = 14
};
// Drawn by the framework, or an engine UI canvas from a template or from the scene.
enum class MenuSource { Kel = 0, OstraUiTemplate = 1, OstraUiInScene = 2 };
enum class UITransition { None = 0, CanvasGroupFade = 1, CustomAnimation = 2 };
enum class UIPositionType {
    Manual = 0,
    FollowCursor = 1,
    AppearAtCursorAndFreeze = 2,
    OnHotspot = 3,
    AboveSpeakingCharacter = 4,
    AbovePlayer = 5
};
enum class Kel_PositionType {
    Centred = 0,
    Aligned = 1,
    Manual = 2,
    FollowCursor = 3,
    AppearAtCursorAndFreeze = 4,
    OnHotspot = 5,
    AboveSpeakingCharacter = 6,
    AbovePlayer = 7
};
enum class Kel_SizeType { Automatic = 0, Manual = 1, AbsolutePixels = 2 };
enum class MenuTransition { Fade = 0, Pan = 1, FadeAndPan = 2, Zoom = 3, None = 4 };
enum class PanDirection { Up = 0, Down = 1, Left = 2, Right = 3 };
enum class PanMovement { Linear = 0, Smooth = 1, CustomCurve = 2 };

// What an element shows of each entry.
enum class ConversationDisplayType { TextOnly = 0, IconOnly = 1, IconAndText = 2 };

// How an element is placed in its menu and how its slots are arranged.
enum class Kel_PositionType2 { Aligned = 0, AbsolutePixels = 1, RelativeToMenuSize = 2 };
enum class ElementOrientation { Horizontal = 0, Vertical = 1, Grid = 2 };
enum class Kel_ShiftInventory : int { ShiftPrevious = 0, ShiftNext = 1 };
// How an engine UI slot, or a hidden engine UI button, is hidden.
enum class UIHideStyle { DisableObject = 0, ClearContent = 1 };
enum class UISelectableHideStyle { DisableObject = 0, DisableInteractability = 1 };
// Which pointer event of an engine UI button counts as the click.
enum class UIPointerState { PointerClick = 0, PointerDown = 1, PointerEnter = 2 };
enum class LinkUIGraphic { ImageComponent = 0, ButtonTargetGraphic = 1 };

} // namespace Kel
