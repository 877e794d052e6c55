/*
 * An action that sets the volume of the chosen sound types through Options when it runs.
 */
#include "game/SoundOnOff.h"

#include "actionlists/ActionFields.h"
#include "core/KelEnums.h"
#include "persistence/Options.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(SoundOnOff, "SoundOnOff")

SoundOnOff::SoundOnOff() {
    category = ActionCategory::Sound;
    title = "Mute Sound or Music";
    description = "Mute sound or Music";
    isDisplayed = true;
}

void SoundOnOff::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "myChecked", myChecked);
    ActionFields::Enum(visitor, "OnOff", OnOff);
}

float SoundOnOff::Run() {
    // Off means muted. On sets full volume, not the level from before muting.
    volume = OnOff == MuteUnmute::Off ? 0.0f : 1.0f;
    if (myChecked == MusicSound::Music) {
        Options::SetVolume(SoundType::Music, volume);
    } else {
        // Effects and speech are separate sound types, so both must be set for the one Sound
        // choice.
        Options::SetVolume(SoundType::SFX, volume);
        Options::SetVolume(SoundType::Speech, volume);
    }
    return 0.0f;
}

} // namespace Kel
