/*
 * Declares the action that opens a container or shows it in a named inventory box. The authored
 * settings are public fields, and beside them sit the runtime values that AssignValues derives
 * from them for Run.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

class Container;
class LocalVariables;
class MenuInventoryBox;

// Opens a container, which ends the list here, or makes an inventory box show it.
class ActionContainerOpen : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionContainerOpen"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionContainerOpen>(*this); }
    ActionCategory Category() const override { return ActionCategory::Container; }
    std::string Title() const override { return "Open"; }
    std::string Description() const override {
        return "Opens a chosen Container, causing any Menu of Appear type: On Container to open. To close "
               "the "
               "Container, simply close the Menu.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    int NumSockets() const override;
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionContainerOpen> CreateNew(Container* containerToOpen);

    // While this is set, setElement and the two names have no effect, and the action has no output
    // socket.
    bool useActive = false;
    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Container> container;
    Ostra::Ref<Container> runtimeContainer;
    bool setElement = false;
    std::string menuName;
    std::string containerElementName;
    int menuParameterID = -1;
    int elementParameterID = -1;
    Ostra::Ref<LocalVariables> localVariables;
    // Not owned here. Null means that no usable inventory box was found, or that none was asked
    // for.
    MenuInventoryBox* runtimeInventoryBox = nullptr;

private:
    // The names after parameters and tokens are applied, kept so that the warning in Run shows
    // what was really looked up.
    std::string runtimeMenuName;
    std::string runtimeElementName;
};

} // namespace Kel
