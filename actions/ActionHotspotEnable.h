/*
 * Declares an action that resolves its hotspot in AssignValues and then, in Run, hands it and
 * optionally those below it to Apply; with no hotspot, Run does nothing.
 */
#pragma once

#include "actionlists/Action.h"
#include "actions/ChangeType.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Hotspot;

// Turns a hotspot on or off, and optionally the hotspots below it.
class ActionHotspotEnable : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionHotspotEnable"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionHotspotEnable>(*this); }
    ActionCategory Category() const override { return ActionCategory::Hotspot; }
    std::string Title() const override { return "Enable or disable"; }
    std::string Description() const override {
        return "Turns a Hotspot on or off. To record the state of a Hotspot in save games, be sure to add "
               "the "
               "RememberHotspot script to the Hotspot in question.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionHotspotEnable> CreateNew(Hotspot* hotspotToAffect, ChangeType changeToMake);

    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Hotspot> hotspot;
    Ostra::Ref<Hotspot> runtimeHotspot;
    // When true, the resolved hotspot is changed first and the others after it. It is left out of
    // the list of children, so Apply reaches it once.
    bool affectChildren = false;
    ChangeType changeType = ChangeType::Enable;

private:
    // Can be const because it reads changeType and alters only the hotspot passed in. It takes a
    // reference, so callers check for null first.
    void Apply(Hotspot& target) const;
};

} // namespace Kel
