/*
 * Switches one interaction of a hotspot on or off. AssignValues first resolves the hotspot, then
 * Run picks the button, which is the look button for Examine and otherwise an entry of the Use or
 * Inventory list. FindIndexedButton does the list lookup as a free function, so it depends on no
 * action's state.
 */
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

IndexedButton FindIndexedButton(const Hotspot& hotspot, InteractionType interactionType, int number) {
    const bool isUse = interactionType == InteractionType::Use;
    const auto& buttons = isUse ? hotspot.useButtons : hotspot.invButtons;
    IndexedButton found;
    // With three buttons, 0 to 2 are accepted, while -1 and 3 give the message instead. The exists
    // flag also tells a bad index from a valid slot that holds a null button.
    found.exists = number >= 0 && number < static_cast<int>(buttons.size());
    if (found.exists)
        found.button = buttons[static_cast<std::size_t>(number)].get();
    else
        found.missing = hotspot.sceneObject().name() + (isUse ? "'s Use button " : "'s Inventory button ") +
                        std::to_string(number) + " because it doesn't exist!";
    return found;
}

float ActionInteraction::Run() {
    Hotspot* target = runtimeHotspot.Get();
    if (target == nullptr) return 0.0f;
    Button* button = nullptr;
    if (interactionType == InteractionType::Examine) {
        button = target->lookButton.get();
    } else {
        const IndexedButton found = FindIndexedButton(*target, interactionType, number);
        // The helper supplies only the end of the sentence, so each caller can begin it with its
        // own verb.
        if (!found.exists) LogWarning("Cannot change Hotspot " + found.missing);
        button = found.button;
    }
    if (button != nullptr) target->SetButtonState(button, changeType == ChangeType::Enable);
    // Comes after the state change so that the icon can reflect it. It is also called when no
    // button was found.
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
