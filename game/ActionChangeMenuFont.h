#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ostra {
class Font;
} // namespace Ostra

namespace Kel {

// Replaces a menu element's font and sets its font size.
class ActionChangeMenuFont : public Action {
public:
    ActionChangeMenuFont();
    std::string_view TypeName() const override { return "Kel.ActionChangeMenuFont"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionChangeMenuFont>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    std::string MenuName;
    std::string ElementName;
    std::shared_ptr<Ostra::Font> myNewFont;
    float fontSize = 0.0f;
};

} // namespace Kel
