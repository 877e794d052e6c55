/*
 * Tests a button, an axis or the last click. Run does not read input itself: its first call sets
 * isRunning and asks for a pause, its second clears the flag, and the answer comes from
 * CheckCondition. AssignValues has to settle inputName before a button or axis is tested.
 */
#include "actions/ActionInputCheck.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInputCheck, "ActionInputCheck")

void ActionInputCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    ActionFields::Text(visitor, "inputName", inputName);
    visitor.Field("parameterID", parameterID);
    ActionFields::Enum(visitor, "checkType", checkType);
    ActionFields::Enum(visitor, "axisCondition", axisCondition);
    visitor.Field("axisValue", axisValue);
}

void ActionInputCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    inputName = AssignString(parameters, parameterID, inputName);
}

float ActionInputCheck::Run() {
    // The input is read a frame after the action is reached, at the end of that frame.
    if (!isRunning) {
        isRunning = true;
        return -1.0f / 6.0f;
    }
    // Cleared so that the pause happens again the next time the action is reached.
    isRunning = false;
    return 0.0f;
}

// With no PlayerInput the answer is false for each check type, even for an axis condition that a
// reading of 0 would meet.
bool ActionInputCheck::CheckCondition() {
    const PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) return false;
    switch (checkType) {
    case InputCheckType::Button:
        return !inputName.empty() && input->InputGetButton(inputName);
    case InputCheckType::Axis:
        // An empty name fails before the axis is read, so it is not treated as a reading of 0.
        return !inputName.empty() &&
               TestFloatCondition(axisCondition, input->InputGetAxis(inputName), axisValue);
    // Both click cases need lastclickTime above zero. At 0 neither holds; at 0.2 the result of
    // LastClickWasDouble decides which one does.
    case InputCheckType::SingleTapOrClick:
        return input->lastclickTime > 0.0f && !input->LastClickWasDouble();
    case InputCheckType::DoubleTapOrClick:
        return input->lastclickTime > 0.0f && input->LastClickWasDouble();
    }
    // Reached only if checkType holds a value outside the cases above.
    return false;
}

std::shared_ptr<ActionInputCheck> ActionInputCheck::CreateNew_Button(const std::string& buttonName) {
    auto action = Action::CreateNew<ActionInputCheck>();
    action->checkType = InputCheckType::Button;
    action->inputName = buttonName;
    return action;
}

std::shared_ptr<ActionInputCheck> ActionInputCheck::CreateNew_Axis(const std::string& axisName,
                                                                   float axisValue, IntCondition condition) {
    auto action = Action::CreateNew<ActionInputCheck>();
    action->checkType = InputCheckType::Axis;
    action->inputName = axisName;
    action->axisValue = axisValue;
    action->axisCondition = condition;
    return action;
}

std::shared_ptr<ActionInputCheck> ActionInputCheck::CreateNew_TapOrClick(bool requireDoubleClick) {
    auto action = Action::CreateNew<ActionInputCheck>();
    // inputName is left unset, since the click cases do not read it.
    action->checkType =
        requireDoubleClick ? InputCheckType::DoubleTapOrClick : InputCheckType::SingleTapOrClick;
    return action;
}

} // namespace Kel
