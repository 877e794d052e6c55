/*
 * Answers whether a chosen interaction of a hotspot is enabled, without changing anything.
 * AssignValues must resolve the hotspot first, because CheckCondition reads only the resolved
 * reference. Whatever cannot be found counts as not enabled.
 */
#include "actions/ActionInteractionCheck.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionInteraction.h"
#include "core/KelDebug.h"
#include "interaction/Button.h"
#include "interaction/Hotspot.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInteractionCheck, "ActionInteractionCheck")

void ActionInteractionCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "hotspot", hotspot);
    ActionFields::Enum(visitor, "interactionType", interactionType);
    visitor.Field("number", number);
}

void ActionInteractionCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeHotspot = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get(), true);
}

bool ActionInteractionCheck::CheckCondition() {
    Hotspot* target = runtimeHotspot.Get();
    // A missing hotspot gives false without a warning, while a bad index further down is logged.
    if (target == nullptr) return false;
    // A hotspot without a look interaction has none to be enabled, as a missing hotspot has none.
    if (interactionType == InteractionType::Examine)
        return target->lookButton && !target->lookButton->isDisabled;
    const bool isUse = interactionType == InteractionType::Use;
    const auto& buttons = isUse ? target->useButtons : target->invButtons;
    // For a list of two buttons, 0 and 1 pass, and -1 or 2 logs a warning and gives false. The
    // test must precede the indexing, which does no range check itself.
    if (number < 0 || number >= static_cast<int>(buttons.size())) {
        KelDebug::LogWarning("Cannot check Hotspot " + target->sceneObject().name() +
                                 (isUse ? "'s Use button " : "'s Inventory button ") +
                                 std::to_string(number) + " because it doesn't exist!",
                             target);
        return false;
    }
    const auto& button = buttons[static_cast<std::size_t>(number)];
    // A slot may hold no button, so the pointer is tested before its flag is read.
    return button && !button->isDisabled;
}

std::shared_ptr<ActionInteractionCheck>
ActionInteractionCheck::CreateNew(Hotspot* hotspotToCheck, InteractionType interactionType, int index) {
    auto action = Action::CreateNew<ActionInteractionCheck>();
    action->hotspot = hotspotToCheck;
    action->interactionType = interactionType;
    // Has no effect for Examine, where CheckCondition returns before reading it.
    action->number = index;
    return action;
}

} // namespace Kel
