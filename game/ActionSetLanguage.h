/*
 * Declares an action that carries a language number, 0 until set; Clone goes through the copy
 * constructor, so a copy keeps the number for its own Run.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Sets the language by its number.
class ActionSetLanguage : public Action {
public:
    ActionSetLanguage();
    std::string_view TypeName() const override { return "Kel.ActionSetLanguage"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSetLanguage>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    int newLangState = 0;
};

} // namespace Kel
