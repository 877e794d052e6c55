/*
 * Applies one turn of a slot puzzle to its tagged pieces. Each piece's slot is read from its
 * variables, looked up in the moves and written back; the piece's place on the screen is not
 * changed here, only its parent and its slot number.
 */
#include "game/PuzzleSlots.h"

#include "gamedata/GVar.h"
#include "gamedata/Variables.h"
#include "platform/Debug.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <string>

namespace PuzzleSlots {

namespace {
Kel::GVar* SlotOf(Ostra::SceneObject& piece, const Ostra::Object* context) {
    auto* variables = piece.GetComponent<Kel::Variables>();
    Kel::GVar* slot = variables != nullptr ? variables->GetVariable(0, Kel::VariableType::Integer) : nullptr;
    if (slot == nullptr)
        Ostra::Debug::LogWarning("The puzzle piece '" + piece.name() +
                                     "' has no integer variable 0 for its slot; it stays where it is.",
                                 context);
    return slot;
}
} // namespace

void MovePieces(std::string_view tag, std::span<const Move> moves, Ostra::SceneObject* wheel,
                const Ostra::Object* context) {
    for (Ostra::SceneObject* piece : Ostra::SceneObject::FindObjectsWithTag(tag)) {
        Kel::GVar* slot = SlotOf(*piece, context);
        if (slot == nullptr) continue;
        // Looked up once per piece, so moves do not chain: with 1 to 2 and 2 to 3, a piece in slot
        // 1 ends in 2. If a slot is listed twice, the first entry counts.
        const auto move = std::ranges::find(moves, slot->IntegerValue(), &Move::first);
        if (move == moves.end()) continue;
        if (wheel != nullptr) piece->transform().SetParent(&wheel->transform(), true);
        slot->SetIntegerValue(move->second);
    }
}

} // namespace PuzzleSlots
