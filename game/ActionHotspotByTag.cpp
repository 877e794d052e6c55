/*
 * Finds the objects carrying a tag at the moment of the run and switches the hotspot on each of
 * them. Objects that gain the tag later are not affected until the action runs again.
 */
#include "game/ActionHotspotByTag.h"

#include "actionlists/ActionFields.h"
#include "interaction/Hotspot.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionHotspotByTag, "ActionHotspotByTag")

ActionHotspotByTag::ActionHotspotByTag() {
    category = ActionCategory::Hotspot;
    title = "By Tag";
    description = "Turns a Hotspot on or off by Tag. To record the state of a Hotspot in save games, be sure "
                  "to add the RememberHotspot script to the Hotspot in question.";
    isDisplayed = true;
}

void ActionHotspotByTag::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "myTag", myTag);
    ActionFields::Enum(visitor, "changeType", changeType);
}

float ActionHotspotByTag::Run() {
    for (Ostra::SceneObject* tagged : Ostra::SceneObject::FindObjectsWithTag(myTag)) {
        Hotspot* hotspot = tagged->GetComponent<Hotspot>();
        // A tag may be shared with objects that are not hotspots; they are passed over without a
        // warning.
        if (hotspot == nullptr) continue;
        // Any change type other than Enable turns the hotspot off.
        if (changeType == ChangeType::Enable)
            hotspot->TurnOn();
        else
            hotspot->TurnOff();
    }
    return 0.0f;
}

} // namespace Kel
