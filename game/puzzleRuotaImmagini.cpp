/*
 * Renumbers the petals or corners of one wheel and attaches them to it. Each public operation
 * picks a tag, a move list and a wheel, and Turn checks the wheel before passing them to
 * PuzzleSlots::MovePieces. Neighbouring wheels share slots, so a piece can pass from one wheel to
 * the next.
 */
#include "game/puzzleRuotaImmagini.h"

#include "game/PuzzleSlots.h"
#include "platform/Debug.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <array>
#include <string>

namespace {
constexpr std::string_view petalTag = "petali";
constexpr std::string_view cornerTag = "angolini";

using PuzzleSlots::Move;
// Pairs run from old slot to new slot: 1 goes to 4, 4 to 3, 3 to 2 and 2 to 1.
constexpr std::array<Move, 4> wheel1{{{1, 4}, {2, 1}, {3, 2}, {4, 3}}};
// Slots 2 and 3 also belong to the first wheel, and 5 and 8 to the third.
constexpr std::array<Move, 4> wheel2Petals{{{2, 3}, {3, 8}, {8, 5}, {5, 2}}};
// Corners on the middle wheel only trade places between slots 2 and 8, unlike its four petals.
constexpr std::array<Move, 2> wheel2Corners{{{2, 8}, {8, 2}}};
constexpr std::array<Move, 4> wheel3{{{5, 8}, {6, 5}, {7, 6}, {8, 7}}};
} // namespace

void puzzleRuotaImmagini::Turn(std::string_view tag, std::span<const std::pair<int, int>> moves,
                               const Ostra::Ref<Ostra::SceneObject>& wheel, std::string_view wheelField) {
    // A piece renumbered without joining its wheel would no longer turn with its slot.
    if (!wheel) {
        Ostra::Debug::LogWarning(std::string(wheelField) + " is not set; no piece moves.", this);
        return;
    }
    PuzzleSlots::MovePieces(tag, moves, wheel.Get(), this);
}

void puzzleRuotaImmagini::Ruota1() {
    Turn(petalTag, wheel1, ruota, "ruota");
}
void puzzleRuotaImmagini::RuotaAngoli1() {
    Turn(cornerTag, wheel1, ruota, "ruota");
}
void puzzleRuotaImmagini::Ruota2() {
    Turn(petalTag, wheel2Petals, ruota2, "ruota2");
}
void puzzleRuotaImmagini::RuotaAngoli2() {
    Turn(cornerTag, wheel2Corners, ruota2, "ruota2");
}
void puzzleRuotaImmagini::Ruota3() {
    Turn(petalTag, wheel3, ruota3, "ruota3");
}
void puzzleRuotaImmagini::RuotaAngoli3() {
    Turn(cornerTag, wheel3, ruota3, "ruota3");
}

// Detaches the pieces of both tags, whichever wheel holds them; their slot numbers are not touched
// here.
void puzzleRuotaImmagini::SparentaTutti() {
    for (std::string_view tag : {petalTag, cornerTag})
        for (Ostra::SceneObject* piece : Ostra::SceneObject::FindObjectsWithTag(tag))
            piece->transform().SetParent(nullptr, true);
}
