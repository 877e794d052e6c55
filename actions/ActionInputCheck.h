/*
 * One condition step covers four kinds of input test, and checkType says which of them applies.
 * CheckCondition gives the yes or no answer, and Run is overridden as well, while
 * ActionInteractionCheck leaves it to the base class. The static CreateNew functions build a step
 * for a button, an axis or a tap or click.
 */
#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionConditions.h"

namespace Kel {

enum class InputCheckType { Button = 0, Axis = 1, SingleTapOrClick = 2, DoubleTapOrClick = 3 };

// Tests, a frame after it is reached, whether the player presses a button, moves an axis or clicked.
class ActionInputCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionInputCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionInputCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Input; }
    std::string Title() const override { return "Check"; }
    std::string Description() const override {
        return "Queries whether or not the player is invoking a button or axis declared in Ostra's Input "
               "manager.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionInputCheck> CreateNew_Button(const std::string& buttonName);
    static std::shared_ptr<ActionInputCheck> CreateNew_Axis(const std::string& axisName, float axisValue,
                                                            IntCondition condition);
    static std::shared_ptr<ActionInputCheck> CreateNew_TapOrClick(bool requireDoubleClick);

    std::string inputName;
    int parameterID = -1;
    InputCheckType checkType = InputCheckType::Button;
    // The comparison and the value beside it are axis settings: only CreateNew_Axis takes them. A
    // fresh object tests a button.
    IntCondition axisCondition = IntCondition::EqualTo;
    float axisValue = 0.0f;
};

} // namespace Kel
