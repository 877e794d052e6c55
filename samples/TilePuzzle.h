#pragma once

namespace Samples {

// Builds the 3 by 3 tile puzzle into the scene being built: nine tiles tagged "tasselli", one
// clockwise turn of block 1 away from home, four block buttons, and the list run after each
// press that reads the tiles' slots.
void BuildTilePuzzle();

} // namespace Samples
