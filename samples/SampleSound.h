#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Samples {

// The sample's music, its voiced line and their settings: the study's and the hall's themes, and
// music that ducks while a voice plays.
void ConfigureSound();
// A list step that plays the track, looping, fading or crossfading from the one playing; it does
// not wait. The music's volumes are logged from then on.
std::shared_ptr<Kel::Action> PlayMusic(int trackID, float fadeTime, bool crossfade);
// The study's stored, voiced line of the detective.
constexpr int detectiveLineID = 1;
// Logs the music's volumes for as long as the music player lives, one line per change.
void AddMusicReporter();

} // namespace Samples
