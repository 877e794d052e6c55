/*
 * Declares a check that stores one language number and compares it anew each time the condition is
 * asked.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Whether the current language has the given number.
class ActionCheckLanguage : public ActionCheck {
public:
    ActionCheckLanguage();
    std::string_view TypeName() const override { return "Kel.ActionCheckLanguage"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCheckLanguage>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    bool CheckCondition() override;

    // An action left at this default is met while language number 0 is current.
    int currentLanguage = 0;
};

} // namespace Kel
