#pragma once

#include <string_view>

// Enumerations shared across the framework's subsystems.
namespace Kel {

enum class GameState { Normal = 0, Cutscene = 1, DialogOptions = 2, Paused = 3 };
// The state's name as the debug window shows it ("Normal", "Cutscene", ...).
std::string_view GameStateName(GameState state);
enum class FileAccessState { Before = 0, After = 1, Fail = 2 };
enum class DebugLogType { Info = 0, Warning = 1, Error = 2 };
enum class InventoryEventType { Add = 0, Remove = 1, Select = 2, Deselect = 3 };
enum class HighlightType { Enable = 0, Disable = 1, PulseOnce = 2, PulseContinually = 3 };
enum class SceneObjectParameterReferences { ReferenceTemplate = 0, ReferenceSceneInstance = 1 };
enum class HighlightState { None = 0, Normal = 1, Flash = 2, Pulse = 3, On = 4 };
enum class LoadingGame { No = 0, InSameScene = 1, InNewScene = 2, JustSwitchingPlayer = 3 };
enum class SoundType { SFX = 0, Music = 1, Other = 2, Speech = 3 };
// The hand of a character that holds an object.
enum class Hand { Left = 0, Right = 1 };
enum class MoveMethod { Linear = 0, Smooth = 1, Curved = 2, EaseIn = 3, EaseOut = 4, CustomCurve = 5 };
enum class TextEffects { None = 0, Outline = 1, Shadow = 2, OutlineAndShadow = 3 };
enum class CharDirection {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpLeft = 4,
    DownLeft = 5,
    UpRight = 6,
    DownRight = 7
};
enum class AnimLayer {
    Base = 0,
    UpperBody = 1,
    LeftArm = 2,
    RightArm = 3,
    Neck = 4,
    Head = 5,
    Face = 6,
    Mouth = 7
};
enum class ActionListSource { InScene = 0, AssetFile = 1 };
// The direction in which menu elements, and the main camera's bars, are laid out.
enum class MenuOrientation { Horizontal = 0, Vertical = 1 };

// The direction of a fade: of the camera's overlay, a menu or a sprite.
enum class FadeType { fadeIn = 0, fadeOut = 1 };

// Defined by the subsystems that own them; the event hub only passes them on.
enum class Kel_ShiftInventory : int;
enum class QTEType : int;

} // namespace Kel
