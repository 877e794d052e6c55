#pragma once

namespace Samples {

class PlayScript;

// Registers the puzzle game's content and scenes ("Start" first) instead of the sample game's,
// and its script commands:
//   press <x> <y>, over <x> <y>, release   pointer events on board cells (release goes to the
//                                          cell where the press began)
//   click <object>, toggle <object>         a button or toggle of the game's screens
//   pref <key>, show <object>               log a stored integer or a label's text
void RegisterVarrows(PlayScript& script);

} // namespace Samples
