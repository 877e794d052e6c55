/*
 * Writes one of two aspect ratio modes into the shared settings manager, where it stays after the
 * run, and touches no other setting, the ratio itself included.
 */
#include "game/ActionForceAspectRatio.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionForceAspectRatio, "ActionForceAspectRatio")

ActionForceAspectRatio::ActionForceAspectRatio() {
    category = ActionCategory::Custom;
    title = "Force Aspect Ratio";
    description = "Set Force Aspect Ratio";
    isDisplayed = true;
}

void ActionForceAspectRatio::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "myForce", myForce);
}

float ActionForceAspectRatio::Run() {
    // YES gives Fixed and any other choice gives NoneEnforced, replacing whatever mode was set
    // before. Without a settings manager nothing happens.
    if (const auto settings = KickStarter::settingsManager())
        settings->aspectRatioEnforcement =
            myForce == TrueFalse::YES ? AspectRatioEnforcement::Fixed : AspectRatioEnforcement::NoneEnforced;
    return 0.0f;
}

} // namespace Kel
