#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionConditions.h"

#include <memory>

namespace Kel {

class Container;

// Whether a container holds an item, or how many of it.
class ActionContainerCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionContainerCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionContainerCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Container; }
    std::string Title() const override { return "Check"; }
    std::string Description() const override {
        return "Queries the contents of a Container for a stored Item, and reacts accordingly.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionContainerCheck> CreateNew(Container* container, int itemID);

    int invParameterID = -1;
    int invID = 0;
    int invNumber = 0;
    bool useActive = false;
    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Container> container;
    Ostra::Ref<Container> runtimeContainer;
    bool doCount = false;
    int intValue = 1;
    IntCondition intCondition = IntCondition::EqualTo;

    // The container a setting names: the one in use with useActive, else from the parameter, the
    // constant ID or the reference.
    static Container* ResolveContainer(std::vector<ActionParameter>* parameters, bool useActive,
                                       int parameterID, int constantID, Container* container);

private:
    int runtimeInvID = 0;
};

} // namespace Kel
