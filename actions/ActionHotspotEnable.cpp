#include "actions/ActionHotspotEnable.h"

#include "actionlists/ActionFields.h"
#include "interaction/Hotspot.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionHotspotEnable, "ActionHotspotEnable")

void ActionHotspotEnable::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "hotspot", hotspot);
    visitor.Field("affectChildren", affectChildren);
    ActionFields::Enum(visitor, "changeType", changeType);
}

void ActionHotspotEnable::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeHotspot = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get(), true);
}

void ActionHotspotEnable::Apply(Hotspot& target) const {
    // A change made by script: the hotspot raises its turn event and records its state.
    if (changeType == ChangeType::Enable)
        target.TurnOn(true);
    else
        target.TurnOff(true);
}

float ActionHotspotEnable::Run() {
    Hotspot* target = runtimeHotspot.Get();
    if (target == nullptr) return 0.0f;
    Apply(*target);
    if (!affectChildren) return 0.0f;
    // Hotspots on inactive objects below it are not searched; turning one may change the tree, so
    // each is checked again before it is changed.
    std::vector<Ostra::Ref<Hotspot>> children;
    for (Hotspot* child : target->sceneObject().GetComponentsInChildren<Hotspot>())
        if (child != target) children.emplace_back(child);
    for (const Ostra::Ref<Hotspot>& child : children)
        if (Hotspot* alive = child.Get()) Apply(*alive);
    return 0.0f;
}

std::shared_ptr<ActionHotspotEnable> ActionHotspotEnable::CreateNew(Hotspot* hotspotToAffect,
                                                                    ChangeType changeToMake) {
    auto action = Action::CreateNew<ActionHotspotEnable>();
    action->hotspot = hotspotToAffect;
    action->changeType = changeToMake;
    return action;
}

} // namespace Kel
