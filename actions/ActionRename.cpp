/*
 * Resolves a hotspot and a name in AssignValues, then applies both in a single Run that never
 * waits.
 */
#include "actions/ActionRename.h"

#include "actionlists/ActionFields.h"
#include "interaction/Hotspot.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionRename, "ActionRename")

void ActionRename::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    ActionFields::Object(visitor, "hotspot", hotspot);
    ActionFields::Text(visitor, "newName", newName);
    visitor.Field("newNameParameterID", newNameParameterID);
    visitor.Field("lineID", lineID);
}

void ActionRename::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeHotspot = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get(), true);
    // The stored name is the fallback, and a linked parameter's text replaces it.
    newName = AssignString(parameters, newNameParameterID, newName);
}

float ActionRename::Run() {
    // An empty name leaves the present one in place instead of blanking the label. lineID travels
    // with the text, so the hotspot receives both together.
    if (Hotspot* target = runtimeHotspot.Get(); target != nullptr && !newName.empty())
        target->SetName(newName, lineID);
    return 0.0f;
}

std::shared_ptr<ActionRename> ActionRename::CreateNew(Hotspot* hotspotToRename, const std::string& newName,
                                                      int translationID) {
    auto action = Action::CreateNew<ActionRename>();
    // Sets the stored reference; AssignValues must still turn it into runtimeHotspot before Run
    // can use it.
    action->hotspot = hotspotToRename;
    action->newName = newName;
    action->lineID = translationID;
    return action;
}

} // namespace Kel
