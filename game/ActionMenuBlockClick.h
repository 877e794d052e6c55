/*
 * Declares an action that holds a menu's title and whether that menu should ignore clicks.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Makes a menu ignore mouse clicks, or hear them again.
class ActionMenuBlockClick : public Action {
public:
    // Yes is 0, so it has to be compared by name; read as a bool it would be false.
    enum class TrueFalse { Yes = 0, No = 1 };

    ActionMenuBlockClick();
    std::string_view TypeName() const override { return "Kel.ActionMenuBlockClick"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMenuBlockClick>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    std::string MenuName;
    TrueFalse newInteraction = TrueFalse::Yes;
};

} // namespace Kel
