#include "actions/ActionInteraction.h"

#include "actionlists/ActionFields.h"
#include "interaction/Button.h"
#include "interaction/Hotspot.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInteraction, "ActionInteraction")

void ActionInteraction::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "hotspot", hotspot);
    ActionFields::Enum(visitor, "interactionType", interactionType);
    ActionFields::Enum(visitor, "changeType", changeType);
    visitor.Field("number", number);
}

void ActionInteraction::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeHotspot = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get(), true);
}

float ActionInteraction::Run() {
    Hotspot* target = runtimeHotspot.Get();
    if (target == nullptr) return 0.0f;
    Button* button = nullptr;
    if (interactionType == InteractionType::Examine) {
        button = target->lookButton.get();
    } else {
        const bool isUse = interactionType == InteractionType::Use;
        const auto& buttons = isUse ? target->useButtons : target->invButtons;
        if (number >= 0 && number < static_cast<int>(buttons.size()))
            button = buttons[static_cast<std::size_t>(number)].get();
        else
            LogWarning("Cannot change Hotspot " + target->sceneObject().name() +
                       (isUse ? "'s Use button " : "'s Inventory button ") + std::to_string(number) +
                       " because it doesn't exist!");
    }
    if (button != nullptr) target->SetButtonState(button, changeType == ChangeType::Enable);
    target->ResetMainIcon();
    return 0.0f;
}

std::shared_ptr<ActionInteraction> ActionInteraction::CreateNew(Hotspot* hotspot, ChangeType changeType,
                                                                InteractionType interactionType,
                                                                int interactionIndex) {
    auto action = Action::CreateNew<ActionInteraction>();
    action->hotspot = hotspot;
    action->changeType = changeType;
    action->interactionType = interactionType;
    action->number = interactionIndex;
    return action;
}

} // namespace Kel
