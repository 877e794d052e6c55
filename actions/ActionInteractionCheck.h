/*
 * Declares a condition step that only reads a hotspot, as the counterpart to ActionInteraction,
 * which changes one. It supplies CheckCondition and leaves Run to its base class.
 */
#pragma once

#include "actionlists/Action.h"
#include "interaction/PlayerInteraction.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Hotspot;

// Whether one of a hotspot's interactions is enabled.
class ActionInteractionCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionInteractionCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionInteractionCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Hotspot; }
    std::string Title() const override { return "Check interaction enabled"; }
    std::string Description() const override {
        return "Checks the enabled state of individual Interactions on a Hotspot.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionInteractionCheck> CreateNew(Hotspot* hotspotToCheck,
                                                             InteractionType interactionType, int index = 0);

    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Hotspot> hotspot;
    // Filled by AssignValues from the parameter, the identity or the hotspot field. CreateNew sets
    // only hotspot, so a new action gives false until then.
    Ostra::Ref<Hotspot> runtimeHotspot;
    InteractionType interactionType = InteractionType::Use;
    // Counts from 0 within the Use or the Inventory list, depending on interactionType.
    int number = 0;
};

} // namespace Kel
