#pragma once

namespace Samples {

// Builds the 3 by 3 tile puzzle into the scene being built: nine tiles tagged "tasselli", each a
// piece of one picture, one clockwise turn of block 1 away from home on their tray, four numbered
// block buttons under it, and the list run after each press that reads the tiles' slots. The
// inventory bar is off while the puzzle is on.
void BuildTilePuzzle();

} // namespace Samples
