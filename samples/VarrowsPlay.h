#pragma once

namespace Samples {

class PlayScript;

// Registers the puzzle game's content and scenes ("Start" first) instead of the sample game's,
// and its script commands, which only report (the game is played with the input commands):
//   pref <key>       log a stored integer
//   page             log the level menu's current page
//   show <object>    log the text an object shows
void RegisterVarrows(PlayScript& script);

} // namespace Samples
