/*
 * Declares the check on the current selection and its three methods. Which of the ID fields
 * matters depends on the method: the item ID for one, the category for another, and neither when
 * testing for no selection.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>

namespace Kel {

enum class SelectedCheckMethod { SpecificItem = 0, InSpecificCategory = 1, NoneSelected = 2 };

// Whether a given item, an item of a category, or nothing is selected.
class ActionInventoryCheckSelected : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionInventoryCheckSelected"; }
    // Copies the whole object, so the clone also starts with the runtime item ID of the source.
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionInventoryCheckSelected>(*this);
    }
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string Title() const override { return "Check selected"; }
    std::string Description() const override {
        return "Queries whether or not the chosen item, or no item, is currently selected.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void Upgrade() override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionInventoryCheckSelected> CreateNew_SpecificItem(int itemID,
                                                                                bool includeLastSelected);
    static std::shared_ptr<ActionInventoryCheckSelected>
    CreateNew_InSpecificCategory(int categoryID, bool includeLastSelected);
    static std::shared_ptr<ActionInventoryCheckSelected> CreateNew_NoneSelected();

    int parameterID = -1;
    int invID = 0;
    // Compared with the binID of the selected item, and only for InSpecificCategory. It is used as
    // stored, with no parameter to replace it.
    int binID = 0;
    // Becomes SelectedCheckMethod::NoneSelected in Upgrade; CheckCondition does not read it.
    bool checkNothing = false;
    // Lets the last selected stack answer when nothing is selected. It has no effect on
    // NoneSelected.
    bool includeLast = false;
    SelectedCheckMethod selectedCheckMethod = SelectedCheckMethod::SpecificItem;

private:
    int runtimeInvID = 0;
};

} // namespace Kel
