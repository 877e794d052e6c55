#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {
class Sprite;
class Texture2D;
} // namespace Ostra

namespace Samples {

// The sample's pictures, painted by code when first asked for: no file of art is read.

// An item's icon by its label; a plain tag for an item the sample does not draw.
std::shared_ptr<Ostra::Texture2D> ItemPicture(std::string_view label);
// The slot an inventory shows where it holds nothing.
std::shared_ptr<Ostra::Texture2D> EmptySlotPicture();
// The face of a menu's button, stretched over the button.
std::shared_ptr<Ostra::Texture2D> ButtonPicture();
// A slider's groove, stretched over the whole slider: its right half, where the bar fills.
std::shared_ptr<Ostra::Texture2D> SliderTrackPicture();
// A text box's outlined field, stretched over the box.
std::shared_ptr<Ostra::Texture2D> TextBoxPicture();
// A cursor or prompt picture: "Pointer", "Magnifier", "ArrowUp", "ArrowDown"; a dot for others.
std::shared_ptr<Ostra::Texture2D> CursorPicture(std::string_view name);
// The sample room as the camera sees it: walls, floor, window, doors, desk, bookcase, telephone,
// doorbell, fireplace and clock, to be shown centred on the camera's view of the room's plane.
std::shared_ptr<Ostra::Sprite> SampleRoomPicture();
// The front hall likewise: panelled walls, a chequered floor, the stairs, the rug and the door
// back to the study.
std::shared_ptr<Ostra::Sprite> FrontHallPicture();
// A piece of the study, "wall", "window" or "armchair", drawn to be stretched over its place.
std::shared_ptr<Ostra::Texture2D> StudyPicture(std::string_view name);
// A piece of the workshop, centred on its place and as large as it stands there: "backdrop" (the
// walls and floor, 26 by 14 units), "desk", "drawer", "safe", "dial" or "box".
std::shared_ptr<Ostra::Sprite> WorkshopPicture(std::string_view name);
// A character's frame: `who` is "Detective", "Assistant" or "Constable"; `state` a sprite state
// such as "walk_L"; `frame` 0 or 1 of its two-step cycle. Its pivot is at the feet.
std::shared_ptr<Ostra::Sprite> CharacterPicture(const std::string& who, std::string_view state, int frame);
// A mouth at the scale of a character's frame, centred on its pivot: `frame` 0 closed, 1 open wide,
// 2 rounded, 3 pressed shut. The detective's face has no mouth painted on, and wears this.
std::shared_ptr<Ostra::Sprite> MouthPicture(int frame);

// The tile puzzle's picture cut into its nine tiles, each a unit square with its number at its
// top-left corner: tile 1 (the first) belongs in slot 1, the picture's top left.
std::vector<std::shared_ptr<Ostra::Sprite>> TilePictures();
// A piece of the puzzles, a hundred pixels to a unit: the tile puzzle's "tray" (3.4 units square)
// and "block" button; the ball kit's "ball", "floor", "wall", "goal", "backdrop" (17.8 by 10
// units), "wheel", "star", "glow", "panel", "lock", "pause", "soundoff", "button" and "levelbutton".
std::shared_ptr<Ostra::Sprite> PuzzlePicture(std::string_view name);

} // namespace Samples
