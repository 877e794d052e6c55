/*
 * Declares the action that points menu selection at one slot of one element. Menu name, element
 * name and slot index each come as a set of three: an authored value, a parameter ID and a private
 * runtime copy.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// Selects an element's slot of an enabled menu for keyboard and controller input.
class ActionMenuSelect : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionMenuSelect"; }
    // Goes through the copy constructor, so the clone takes over the runtime values along with the
    // authored ones.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMenuSelect>(*this); }
    ActionCategory Category() const override { return ActionCategory::Menu; }
    std::string Title() const override { return "Select element"; }
    std::string Description() const override { return "Selects an element within an enabled menu."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    // An empty element name selects the menu's first visible element.
    static std::shared_ptr<ActionMenuSelect> CreateNew(const std::string& menuName,
                                                       const std::string& elementName, int slotIndex = 0);

    std::string menuName;
    int menuNameParameterID = -1;
    std::string elementName;
    int elementNameParameterID = -1;
    int slotIndex = 0;
    int slotIndexParameterID = -1;
    // Unlike the three inputs above, this flag has neither a parameter ID nor a runtime copy.
    bool selectFirstVisible = false;

private:
    std::string runtimeMenuName;
    std::string runtimeElementName;
    int runtimeSlotIndex = 0;
};

} // namespace Kel
