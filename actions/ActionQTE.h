/*
 * Declares a check action whose outcome comes from a timed input challenge. The public fields hold
 * the settings of all event types side by side, and qteType decides which of them Run hands to the
 * service. Run is called repeatedly while the event lasts, and CheckCondition gives the answer
 * afterwards.
 */
#pragma once

#include "actionlists/Action.h"
#include "characters/PlayerQTE.h"

namespace Kel {

class Menu;

// Runs a quick-time event, with a menu shown meanwhile, and follows the won or the not-won output.
class ActionQTE : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionQTE"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionQTE>(*this); }
    ActionCategory Category() const override { return ActionCategory::Input; }
    std::string Title() const override { return "QTE"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;
    // True just for a won event that this action started or skipped; a refused start, a loss or a
    // missing service all give false.
    bool CheckCondition() override;

    static std::shared_ptr<ActionQTE> CreateNew_SingleKeypress(const std::string& inputButtonName,
                                                               float duration, bool wrongButtonFails = false,
                                                               const std::string& menuToDisplay = "",
                                                               bool animateUI = false);
    static std::shared_ptr<ActionQTE> CreateNew_SingleAxis(const std::string& inputAxisName, float duration,
                                                           float axisThreshold = 0.2f,
                                                           bool wrongDirectionFails = false,
                                                           const std::string& menuToDisplay = "",
                                                           bool animateUI = false);
    static std::shared_ptr<ActionQTE> CreateNew_HoldKey(const std::string& inputButtonName, float duration,
                                                        float requiredDuration, bool wrongButtonFails = false,
                                                        const std::string& menuToDisplay = "",
                                                        bool animateUI = false);
    // A negative cooldownTime, as in the default, leaves the cooldown off; zero or more switches
    // it on.
    static std::shared_ptr<ActionQTE> CreateNew_ButtonMash(const std::string& inputButtonName, float duration,
                                                           int requiredPresses, float cooldownTime = -1.0f,
                                                           bool wrongButtonFails = false,
                                                           const std::string& menuToDisplay = "",
                                                           bool animateUI = false);

    QTEType qteType = QTEType::SingleKeypress;
    int menuNameParameterID = -1;
    std::string menuName;
    // Has an effect just when menuName leads to a menu, as the animator comes from that menu.
    bool animateUI = false;
    bool wrongKeyFails = false;
    // Read for SingleAxis events alone.
    float axisThreshold = 0.2f;
    int inputNameParameterID = -1;
    std::string inputName;
    int durationParameterID = -1;
    // The default of zero is refused by Run, so a usable action needs a value here or from its
    // parameter.
    float duration = 0.0f;
    float holdDuration = 0.0f;
    float cooldownTime = 0.0f;
    // Kept apart from cooldownTime; the button-mash factory derives it from the sign of that time.
    bool doCooldown = false;
    int targetPressesParameterID = -1;
    int targetPresses = 0;
    // Second axis, passed on for ThumbstickRotation together with inputName.
    std::string verticalInputName;
    int verticalInputNameParameterID = -1;
    bool rotationIsClockwise = true;
    float targetRotations = 1.0f;
    int targetRotationsParameterID = -1;

private:
    // Null when menuName is empty, and callers also treat a failed lookup as null.
    Menu* FindMenu() const;
    void TurnMenuOff() const;
    // Closes the menu, marks the action as idle and returns the zero that ends the wait.
    float Finish();

    // The event of this run started; one that did not never counts as won.
    bool started = false;
};

} // namespace Kel
