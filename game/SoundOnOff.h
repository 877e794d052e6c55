#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Mutes or unmutes the music, or the sound effects and speech together.
class SoundOnOff : public Action {
public:
    enum class MusicSound { Music = 0, Sound = 1 };
    enum class MuteUnmute { On = 0, Off = 1 };

    SoundOnOff();
    std::string_view TypeName() const override { return "Kel.SoundOnOff"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<SoundOnOff>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    MusicSound myChecked = MusicSound::Music;
    MuteUnmute OnOff = MuteUnmute::On;
    float volume = 0.0f;
};

} // namespace Kel
