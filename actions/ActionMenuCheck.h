/*
 * Declares a yes-or-no check on the state of a menu or one of its elements. Configured names and
 * converted names are kept in separate fields, so the same action can be run again with other
 * token or parameter values.
 */
#pragma once

#include "actionlists/Action.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// A forward declaration is enough, as this header uses the class only as the argument of Ref.
class LocalVariables;

enum class MenuCheckType { MenuIsVisible = 0, MenuIsLocked = 1, ElementIsVisible = 2 };

// Whether a menu is on or locked, or one of its elements is shown. Names may hold text tokens.
class ActionMenuCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionMenuCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMenuCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Menu; }
    std::string Title() const override { return "Check state"; }
    std::string Description() const override {
        return "Queries the visibility of menu elements, and the enabled or locked state of menus.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    // Must run before CheckCondition, which reads only the converted names.
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionMenuCheck> CreateNew_MenuIsLocked(const std::string& menuName);
    static std::shared_ptr<ActionMenuCheck> CreateNew_MenuIsOn(const std::string& menuName);
    static std::shared_ptr<ActionMenuCheck> CreateNew_ElementIsVisible(const std::string& menuName,
                                                                       const std::string& elementName);

    MenuCheckType checkType = MenuCheckType::MenuIsVisible;
    std::string menuToCheck;
    int menuToCheckParameterID = -1;
    // Needed only for ElementIsVisible.
    std::string elementToCheck;
    int elementToCheckParameterID = -1;

    // Set from the parent list and used while names are converted.
    Ostra::Ref<LocalVariables> localVariables;
    // The converted names, rewritten on each AssignValues call.
    std::string _menuToCheck;
    std::string _elementToCheck;
};

} // namespace Kel
