#pragma once

#include "actionlists/Action.h"
#include "actions/ChangeType.h"
#include "interaction/PlayerInteraction.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Button;
class Hotspot;

// Enables or disables one of a hotspot's interactions.
class ActionInteraction : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionInteraction"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionInteraction>(*this); }
    ActionCategory Category() const override { return ActionCategory::Hotspot; }
    std::string Title() const override { return "Change interaction"; }
    std::string Description() const override {
        return "Enables and disables individual Interactions on a Hotspot.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionInteraction> CreateNew(Hotspot* hotspot, ChangeType changeType,
                                                        InteractionType interactionType,
                                                        int interactionIndex = 0);

    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Hotspot> hotspot;
    Ostra::Ref<Hotspot> runtimeHotspot;
    InteractionType interactionType = InteractionType::Use;
    ChangeType changeType = ChangeType::Enable;
    // An index, from 0, into the Use or Inventory interactions; not used for Examine.
    int number = 0;
};

// The Use or Inventory interaction of a hotspot at an index, for the interaction actions; none
// when the index is not one of that list, with the tail of the message that says so.
struct IndexedButton {
    Button* button = nullptr;
    bool exists = false;
    std::string missing;
};
IndexedButton FindIndexedButton(const Hotspot& hotspot, InteractionType interactionType, int number);

} // namespace Kel
