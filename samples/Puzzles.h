#pragma once

namespace Samples {

// Registers the puzzles room: the hint menu with its two hints and skip, labels and an episode
// description in the current language, and a list of the game's own actions (E).
void RegisterPuzzles();

} // namespace Samples
