#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Stops an inventory box from being selected or used, or lets it be again.
class ActionBlockInteraction : public Action {
public:
    enum class TrueFalse { Yes = 0, No = 1 };

    ActionBlockInteraction();
    std::string_view TypeName() const override { return "Kel.ActionBlockInteraction"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionBlockInteraction>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    std::string MenuName;
    std::string elementName;
    TrueFalse newInteraction = TrueFalse::Yes;
};

} // namespace Kel
