/*
 * Maps game states to string literals, so the returned views never dangle.
 */
#include "core/KelEnums.h"

namespace Kel {

std::string_view GameStateName(GameState state) {
    switch (state) {
    case GameState::Normal:
        return "Normal";
    case GameState::Cutscene:
        return "Cutscene";
    case GameState::DialogOptions:
        return "DialogOptions";
    case GameState::Paused:
        return "Paused";
    }
    // Reached only by a value outside the enumerators.
    return "Normal";
}

} // namespace Kel
