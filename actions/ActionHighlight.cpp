/*
 * Starts or stops a glow on a scene object or an inventory item. whatToHighlight splits both
 * AssignValues and Run: an object is resolved into runtimeHighlightObject and an item into invID,
 * so the mode must not change between the two calls. Item requests go to the runtime inventory,
 * object requests to the Highlight component. Run returns 0 on each path, so the list is not held
 * up while a highlight builds or fades.
 */
#include "actions/ActionHighlight.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/Highlight.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionHighlight, "ActionHighlight")

std::string ActionHighlight::Description() const {
    return "Gives a glow effect to any mesh object with the Highlight script component attached to it. Can "
           "also be "
           "used to make Inventory items glow, making it useful for tutorial sections.";
}

void ActionHighlight::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Enum(visitor, "whatToHighlight", whatToHighlight);
    ActionFields::Enum(visitor, "highlightType", highlightType);
    visitor.Field("isInstant", isInstant);
    ActionFields::Object(visitor, "highlightObject", highlightObject);
    visitor.Field("invID", invID);
    visitor.Field("invNumber", invNumber);
}

void ActionHighlight::AssignValues(std::vector<ActionParameter>* parameters) {
    // The item lookup overwrites invID itself, while the object lookup leaves highlightObject as
    // it was and fills a separate reference.
    if (whatToHighlight == WhatToHighlight::SceneObject)
        runtimeHighlightObject =
            AssignFile<Highlight>(parameters, parameterID, constantID, highlightObject.Get(), true);
    else
        invID = AssignInvItemID(parameters, parameterID, invID);
}

float ActionHighlight::Run() {
    if (whatToHighlight == WhatToHighlight::InventoryItem) {
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        if (inventory == nullptr) return 0.0f;
        // isInstant counts only for Enable and Disable. PulseOnce with isInstant set still ends up
        // in HighlightItem, which takes the type as an argument.
        if (highlightType == HighlightType::Disable && isInstant)
            inventory->HighlightItemOffInstant();
        else if (highlightType == HighlightType::Enable && isInstant)
            inventory->HighlightItemOnInstant(invID);
        else
            inventory->HighlightItem(invID, highlightType);
        return 0.0f;
    }
    Highlight* highlight = runtimeHighlightObject.Get();
    // A target that could not be resolved is passed over without a warning.
    if (highlight == nullptr) return 0.0f;
    switch (highlightType) {
    case HighlightType::Enable:
        if (isInstant)
            highlight->HighlightOnInstant();
        else
            highlight->HighlightOn();
        break;
    case HighlightType::Disable:
        if (isInstant)
            highlight->HighlightOffInstant();
        else
            highlight->HighlightOff();
        break;
    // Neither pulsing case looks at isInstant.
    case HighlightType::PulseOnce:
        highlight->Flash();
        break;
    case HighlightType::PulseContinually:
        highlight->Pulse();
        break;
    }
    return 0.0f;
}

std::shared_ptr<ActionHighlight> ActionHighlight::CreateNew_SceneObject(Highlight* objectToAffect,
                                                                        HighlightType highlightType,
                                                                        bool isInstant) {
    // whatToHighlight keeps its default, SceneObject, which makes AssignValues read
    // highlightObject.
    auto action = Action::CreateNew<ActionHighlight>();
    action->highlightObject = objectToAffect;
    action->highlightType = highlightType;
    action->isInstant = isInstant;
    return action;
}

std::shared_ptr<ActionHighlight>
ActionHighlight::CreateNew_InventoryItem(int itemIDToAffect, HighlightType highlightType, bool isInstant) {
    auto action = Action::CreateNew<ActionHighlight>();
    // Needed because the default is SceneObject; without it Run would look for a component and
    // ignore invID.
    action->whatToHighlight = WhatToHighlight::InventoryItem;
    action->invID = itemIDToAffect;
    action->highlightType = highlightType;
    action->isInstant = isInstant;
    return action;
}

} // namespace Kel
