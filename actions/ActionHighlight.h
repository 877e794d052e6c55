/*
 * Declares one action for two kinds of target, with separate fields for each and a shared
 * highlight type and instant flag.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/KelEnums.h"

#include <memory>
#include <string>

namespace Kel {

class Highlight;

// Decides which fields are used: SceneObject reads constantID and highlightObject, InventoryItem
// reads invID. parameterID serves both.
enum class WhatToHighlight { SceneObject = 0, InventoryItem = 1 };

// Makes an object with a highlight, or an inventory item, glow, flash or pulse.
class ActionHighlight : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionHighlight"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionHighlight>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Highlight"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionHighlight>
    CreateNew_SceneObject(Highlight* objectToAffect, HighlightType highlightType, bool isInstant = false);
    static std::shared_ptr<ActionHighlight>
    CreateNew_InventoryItem(int itemIDToAffect, HighlightType highlightType, bool isInstant = false);

    int parameterID = -1;
    int constantID = 0;
    WhatToHighlight whatToHighlight = WhatToHighlight::SceneObject;
    HighlightType highlightType = HighlightType::Enable;
    // Skips the gradual change for Enable and Disable; the pulsing types ignore it.
    bool isInstant = false;
    Ostra::Ref<Highlight> highlightObject;
    // Filled by AssignValues in SceneObject mode only, and the reference that Run acts on, so
    // setting highlightObject alone does not change a run already prepared.
    Ostra::Ref<Highlight> runtimeHighlightObject;
    int invID = 0;
    int invNumber = 0;
};

} // namespace Kel
