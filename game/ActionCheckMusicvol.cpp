/*
 * Reads either the music or the effects volume from the saved options, as the visited field
 * chooses, and answers whether that one volume is zero.
 */
#include "game/ActionCheckMusicvol.h"

#include "actionlists/ActionFields.h"
#include "persistence/Options.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCheckMusicvol, "ActionCheckMusicvol")

ActionCheckMusicvol::ActionCheckMusicvol() {
    category = ActionCategory::Sound;
    title = "Is muted?";
    description = "Checks if Music or Sound volume is > 0";
    isDisplayed = true;
}

void ActionCheckMusicvol::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    ActionFields::Enum(visitor, "myChecked", myChecked);
}

bool ActionCheckMusicvol::CheckCondition() {
    const float volume = myChecked == MusicSound::Music ? Options::GetMusicVolume() : Options::GetSFXVolume();
    // Only exact zero counts as muted: 0.0 gives true and 0.01 gives false.
    return volume == 0.0f;
}

} // namespace Kel
