#pragma once

namespace Samples {

class PlayScript;

// Registers the puzzle game's content and scenes ("Start" first) instead of the sample game's,
// and its script commands:
//   cell down|over <x> <y>, cell up         pointer events on board cells (up goes to the cell
//                                          where the press began)
//   tap <object>, switch <object>           a button or toggle of the game's screens
//   pref <key>, show <object>               log a stored integer or a label's text
void RegisterVarrows(PlayScript& script);

} // namespace Samples
