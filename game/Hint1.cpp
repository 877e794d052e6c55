/*
 * Hands each hint's global variable to the shared hint menu code, without adding to the
 * collection.
 */
#include "game/Hint1.h"

#include "game/GameValues.h"
#include "game/HintMenu.h"

namespace Kel {

void Hint1::ShowHint() {
    mymenu = HintMenu::ShowHint(GameValues::firstHintDocumentVar, false);
}

void Hint2::ShowHint2() {
    mymenu = HintMenu::ShowHint(GameValues::secondHintDocumentVar, false);
}

} // namespace Kel
