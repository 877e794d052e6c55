/*
 * Starts a quick-time event on the shared PlayerQTE service and polls it until it is decided.
 * AssignValues brings in parameter values, the first Run opens the menu and starts the event, and
 * later calls to Run either wait or close the menu through Finish. CheckCondition then reads the
 * result from the service, so it must be asked before another event replaces that state. The
 * started flag ties the result to this action's own run.
 */
#include "actions/ActionQTE.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/Animator.h"

#include <cmath>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionQTE, "ActionQTE")

std::string ActionQTE::Description() const {
    return "Initiates a Quick Time Event for a set duration. The QTE type can either be a single key- press, "
           "holding "
           "a button down, or button-mashing. The Input button must be defined in Ostra's Input Manager.";
}

void ActionQTE::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    ActionFields::Enum(visitor, "qteType", qteType);
    visitor.Field("menuNameParameterID", menuNameParameterID);
    ActionFields::Text(visitor, "menuName", menuName);
    visitor.Field("animateUI", animateUI);
    visitor.Field("wrongKeyFails", wrongKeyFails);
    visitor.Field("axisThreshold", axisThreshold);
    visitor.Field("inputNameParameterID", inputNameParameterID);
    ActionFields::Text(visitor, "inputName", inputName);
    visitor.Field("durationParameterID", durationParameterID);
    visitor.Field("duration", duration);
    visitor.Field("holdDuration", holdDuration);
    visitor.Field("cooldownTime", cooldownTime);
    visitor.Field("doCooldown", doCooldown);
    visitor.Field("targetPressesParameterID", targetPressesParameterID);
    visitor.Field("targetPresses", targetPresses);
    ActionFields::Text(visitor, "verticalInputName", verticalInputName);
    visitor.Field("verticalInputNameParameterID", verticalInputNameParameterID);
    visitor.Field("rotationIsClockwise", rotationIsClockwise);
    visitor.Field("targetRotations", targetRotations);
    visitor.Field("targetRotationsParameterID", targetRotationsParameterID);
}

void ActionQTE::AssignValues(std::vector<ActionParameter>* parameters) {
    menuName = AssignString(parameters, menuNameParameterID, menuName);
    inputName = AssignString(parameters, inputNameParameterID, inputName);
    verticalInputName = AssignString(parameters, verticalInputNameParameterID, verticalInputName);
    // Both floats get the same check through pointers to the fields. If duration is 2 and its
    // parameter delivers NaN or infinity, the warning is logged and duration stays 2, so a bad
    // value never reaches the timing or the rotation count.
    for (auto [id, field] : {std::pair{durationParameterID, &duration},
                             std::pair{targetRotationsParameterID, &targetRotations}}) {
        const float value = AssignFloat(parameters, id, *field);
        if (std::isfinite(value))
            *field = value;
        else
            LogWarning("Cannot run a QTE with a setting that is not a number.");
    }
    targetPresses = AssignInteger(parameters, targetPressesParameterID, targetPresses);
}

// Looks the menu up by name on each call instead of keeping a pointer between calls. An empty name
// means that no menu was asked for, and callers must accept null.
Menu* ActionQTE::FindMenu() const {
    return menuName.empty() ? nullptr : PlayerMenus::GetMenuWithName(menuName);
}

void ActionQTE::TurnMenuOff() const {
    if (Menu* menu = FindMenu()) menu->TurnOff(true);
}

// Shared ending for an event that was decided and for one that would not start. Clearing isRunning
// makes the next Run begin a new event, and the zero it returns lets Run pass it straight on.
float ActionQTE::Finish() {
    TurnMenuOff();
    isRunning = false;
    return 0.0f;
}

float ActionQTE::Run() {
    PlayerQTE* qte = KickStarter::playerQTE();
    if (qte == nullptr) return 0.0f;
    if (isRunning) {
        // Waiting needs both conditions: no result yet and an event still active. A win or a loss
        // ends the wait through the state, and an event that disappears without a result ends it
        // through the second test.
        if (qte->GetState() == QTEState::None && qte->QTEIsActive()) return defaultPauseTime;
        return Finish();
    }

    // Cleared before the early return below, so a repeated action that fails to start cannot reuse
    // the win of its previous run.
    started = false;
    const auto settings = KickStarter::settingsManager();
    const bool touchScreen = settings && settings->inputMethod == InputMethod::TouchScreen;
    // On a touch screen the input name may be empty, except for SingleAxis, which needs its axis
    // there too. The duration test is written as a negation so that NaN is refused along with zero
    // and negative values.
    if ((inputName.empty() && (!touchScreen || qteType == QTEType::SingleAxis)) || !(duration > 0.0f)) {
        LogWarning("Cannot start the QTE - it needs an input name and a duration above zero.");
        return 0.0f;
    }
    isRunning = true;
    Ostra::Animator* animator = nullptr;
    // The menu is opened before the event starts, because the event receives the menu's animator.
    // The animator stays null when no menu is found or animateUI is off.
    if (Menu* menu = FindMenu()) {
        menu->TurnOn(true);
        if (animateUI) animator = menu->canvasAnimator.Get();
    }
    // The types share input, duration, animator and the wrong-key rule; each case adds just the
    // settings that its type needs.
    switch (qteType) {
    case QTEType::SingleKeypress:
        qte->StartSinglePressQTE(inputName, duration, animator, wrongKeyFails);
        break;
    case QTEType::HoldKey:
        qte->StartHoldKeyQTE(inputName, duration, holdDuration, animator, wrongKeyFails);
        break;
    case QTEType::ButtonMash:
        qte->StartButtonMashQTE(inputName, duration, targetPresses, doCooldown, cooldownTime, animator,
                                wrongKeyFails);
        break;
    case QTEType::SingleAxis:
        qte->StartSingleAxisQTE(inputName, duration, axisThreshold, animator, wrongKeyFails);
        break;
    case QTEType::ThumbstickRotation:
        qte->StartThumbstickRotationQTE(inputName, verticalInputName, duration, targetRotations,
                                        rotationIsClockwise, animator, wrongKeyFails);
        break;
    }
    // The service refuses some starts itself; waiting for such an event would never end.
    if (!qte->QTEIsActive()) {
        LogWarning("The QTE could not start, so it counts as not won.");
        // Finish also closes the menu opened above. As started is still false, CheckCondition will
        // report false.
        return Finish();
    }
    started = true;
    return defaultPauseTime;
}

// Settles the event through the service without waiting for input. Setting started lets
// CheckCondition read the state that SkipQTE leaves behind, even if Run was never called.
void ActionQTE::Skip() {
    if (PlayerQTE* qte = KickStarter::playerQTE()) {
        qte->SkipQTE();
        started = true;
    }
    TurnMenuOff();
}

// The service is shared, so a Win found there could belong to an earlier event; started rules that
// out. Without the service the answer is false.
bool ActionQTE::CheckCondition() {
    const PlayerQTE* qte = KickStarter::playerQTE();
    return started && qte != nullptr && qte->GetState() == QTEState::Win;
}

namespace {

// Fills the settings common to the factories below, which then add what is particular to their
// type. Fields not set here keep the defaults from the class.
std::shared_ptr<ActionQTE> MakeQTE(QTEType type, const std::string& inputName, float duration,
                                   bool wrongFails, const std::string& menuToDisplay, bool animateUI) {
    auto action = Action::CreateNew<ActionQTE>();
    action->qteType = type;
    action->inputName = inputName;
    action->duration = duration;
    action->wrongKeyFails = wrongFails;
    action->menuName = menuToDisplay;
    action->animateUI = animateUI;
    return action;
}

} // namespace

std::shared_ptr<ActionQTE> ActionQTE::CreateNew_SingleKeypress(const std::string& inputButtonName,
                                                               float duration, bool wrongButtonFails,
                                                               const std::string& menuToDisplay,
                                                               bool animateUI) {
    // A single press has no settings beyond the common ones.
    return MakeQTE(QTEType::SingleKeypress, inputButtonName, duration, wrongButtonFails, menuToDisplay,
                   animateUI);
}

std::shared_ptr<ActionQTE> ActionQTE::CreateNew_SingleAxis(const std::string& inputAxisName, float duration,
                                                           float axisThreshold, bool wrongDirectionFails,
                                                           const std::string& menuToDisplay, bool animateUI) {
    auto action =
        MakeQTE(QTEType::SingleAxis, inputAxisName, duration, wrongDirectionFails, menuToDisplay, animateUI);
    action->axisThreshold = axisThreshold;
    return action;
}

std::shared_ptr<ActionQTE> ActionQTE::CreateNew_HoldKey(const std::string& inputButtonName, float duration,
                                                        float requiredDuration, bool wrongButtonFails,
                                                        const std::string& menuToDisplay, bool animateUI) {
    auto action =
        MakeQTE(QTEType::HoldKey, inputButtonName, duration, wrongButtonFails, menuToDisplay, animateUI);
    action->holdDuration = requiredDuration;
    return action;
}

std::shared_ptr<ActionQTE> ActionQTE::CreateNew_ButtonMash(const std::string& inputButtonName, float duration,
                                                           int requiredPresses, float cooldownTime,
                                                           bool wrongButtonFails,
                                                           const std::string& menuToDisplay, bool animateUI) {
    auto action =
        MakeQTE(QTEType::ButtonMash, inputButtonName, duration, wrongButtonFails, menuToDisplay, animateUI);
    action->targetPresses = requiredPresses;
    action->cooldownTime = cooldownTime;
    // The sign of the time doubles as the switch: the default of -1 turns the cooldown off, while
    // 0 and 0.5 both turn it on.
    action->doCooldown = cooldownTime >= 0.0f;
    return action;
}

} // namespace Kel
