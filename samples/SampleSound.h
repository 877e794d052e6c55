#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Samples {

// Plays a music track, fading or crossfading from the one playing; it does not wait.
class SamplePlayMusic : public Kel::Action {
public:
    SamplePlayMusic();
    std::string_view TypeName() const override { return "Kel.SamplePlayMusic"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SamplePlayMusic>(*this); }
    float Run() override;

    int trackID = 0;
    float fadeTime = 0.0f;
    bool crossfade = false;
};

// The sample's music, its voiced line and their settings: the study's and the hall's themes, and
// music that ducks while a voice plays.
void ConfigureSound();
// A list step that plays the track.
std::shared_ptr<Kel::Action> PlayMusic(int trackID, float fadeTime, bool crossfade);
// The study's stored, voiced line of the detective.
constexpr int detectiveLineID = 1;
// Logs the music's volumes for as long as the music player lives, one line per change.
void AddMusicReporter();

} // namespace Samples
