#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace Ostra {
class Object;
class SceneObject;
} // namespace Ostra

// The bookkeeping of the slot-permutation puzzles: each piece is a tagged object whose component
// variable 0 is the number of the slot it sits in.
namespace PuzzleSlots {

// From slot, to slot.
using Move = std::pair<int, int>;

// Moves every piece with the tag whose slot is a key of `moves` to its new slot, once each; with a
// wheel, each moved piece first becomes the wheel's child, keeping its world pose. A piece whose
// slot cannot be read is skipped with a warning.
void MovePieces(std::string_view tag, std::span<const Move> moves, Ostra::SceneObject* wheel,
                const Ostra::Object* context);

} // namespace PuzzleSlots
