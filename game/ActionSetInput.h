/*
 * Declares an action that holds the chosen input method, mouse and keyboard until set, for Run to
 * apply; Clone copies the whole action, so the choice goes with it.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Sets the input method of the settings.
class ActionSetInput : public Action {
public:
    // The values are written out, so reordering the names does not change their numbers.
    enum class whatToDo { MouseAndKeyboard = 0, TouchScreen = 1, KeyboardOrController = 2 };

    ActionSetInput();
    std::string_view TypeName() const override { return "Kel.ActionSetInput"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSetInput>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    whatToDo newInput = whatToDo::MouseAndKeyboard;
};

} // namespace Kel
