/*
 * Turns each button press into a fixed list of slot moves and hands it to PuzzleSlots::MovePieces
 * with the tile tag. The component keeps no state of its own, so the current arrangement lives
 * entirely in the tagged tiles.
 */
#include "game/puzRotateManager.h"

#include "game/PuzzleSlots.h"

#include <array>

namespace {
constexpr std::string_view tileTag = "tasselli";

using PuzzleSlots::Move;
// Each pair is a slot and the slot its tile goes to. Here 1 goes to 2, 2 to 5, 5 to 4 and 4 to 1.
// Every list must stay a closed cycle, or two tiles would end up in one slot.
constexpr std::array<Move, 4> block1{{{1, 2}, {2, 5}, {5, 4}, {4, 1}}};
constexpr std::array<Move, 4> block2{{{2, 3}, {3, 6}, {6, 5}, {5, 2}}};
constexpr std::array<Move, 4> block3{{{4, 5}, {5, 8}, {8, 7}, {7, 4}}};
constexpr std::array<Move, 4> block4{{{5, 6}, {6, 9}, {9, 8}, {8, 5}}};

// Both directions are listed because one move alone would leave two tiles with the same number:
// Swap(1, 2) gives 1 to 2 and 2 to 1.
constexpr std::array<Move, 2> Swap(int a, int b) {
    return {{{a, b}, {b, a}}};
}
} // namespace

void puzRotateManager::Button1Pressed() {
    PuzzleSlots::MovePieces(tileTag, block1, nullptr, this);
}
void puzRotateManager::Button2Pressed() {
    PuzzleSlots::MovePieces(tileTag, block2, nullptr, this);
}
void puzRotateManager::Button3Pressed() {
    PuzzleSlots::MovePieces(tileTag, block3, nullptr, this);
}
void puzRotateManager::Button4Pressed() {
    PuzzleSlots::MovePieces(tileTag, block4, nullptr, this);
}
void puzRotateManager::ButtonUP1Pressed() {
    PuzzleSlots::MovePieces(tileTag, Swap(1, 2), nullptr, this);
}
void puzRotateManager::ButtonUP2Pressed() {
    PuzzleSlots::MovePieces(tileTag, Swap(2, 3), nullptr, this);
}
void puzRotateManager::ButtonDOWN1Pressed() {
    PuzzleSlots::MovePieces(tileTag, Swap(7, 8), nullptr, this);
}
void puzRotateManager::ButtonDOWN2Pressed() {
    PuzzleSlots::MovePieces(tileTag, Swap(8, 9), nullptr, this);
}
void puzRotateManager::ButtonLEFT1Pressed() {
    PuzzleSlots::MovePieces(tileTag, Swap(1, 4), nullptr, this);
}
void puzRotateManager::ButtonLEFT2Pressed() {
    PuzzleSlots::MovePieces(tileTag, Swap(4, 7), nullptr, this);
}
void puzRotateManager::ButtonRIGHT1Pressed() {
    PuzzleSlots::MovePieces(tileTag, Swap(3, 6), nullptr, this);
}
void puzRotateManager::ButtonRIGHT2Pressed() {
    PuzzleSlots::MovePieces(tileTag, Swap(6, 9), nullptr, this);
}
