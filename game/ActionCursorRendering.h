/*
 * Declares an action that holds one choice of cursor drawing and applies it when run.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Switches the cursor between hardware and software drawing.
class ActionCursorRendering : public Action {
public:
    // Separate from the framework's CursorRendering: Run translates by name, so the numbers of the
    // two enums need not agree.
    enum class whatToDo { Hardware = 0, Software = 1 };

    ActionCursorRendering();
    std::string_view TypeName() const override { return "Kel.ActionCursorRendering"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCursorRendering>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    whatToDo myCursor = whatToDo::Hardware;
};

} // namespace Kel
