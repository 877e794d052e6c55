#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Opens a web link, entered or taken from a global text variable.
class LinkFollow : public Action {
public:
    enum class SetLinkMethod { EnteredHere = 0, CopiedFromGlobalVariable = 1 };

    LinkFollow();
    std::string_view TypeName() const override { return "Kel.LinkFollow"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<LinkFollow>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    // Only web links are opened: a link from the scene or a variable must not reach files or programs.
    static bool IsWebLink(std::string_view link);

    SetLinkMethod setVarMethodString = SetLinkMethod::EnteredHere;
    std::string urlToFollow;
    int parameterID = -1;
    int setParameterID = -1;
    int variableID = -1;
};

} // namespace Kel
