/*
 * Declares the action that renames a hotspot. The name text and its line ID are inherited from
 * ActionNewName, so this class adds just the target and the parameter links.
 */
#pragma once

#include "actions/ActionNewName.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Hotspot;

// Gives a hotspot, or a character's hotspot, a new display name.
class ActionRename : public ActionNewName<Kel_TextType::Hotspot> {
public:
    std::string_view TypeName() const override { return "Kel.ActionRename"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionRename>(*this); }
    ActionCategory Category() const override { return ActionCategory::Hotspot; }
    std::string Title() const override { return "Rename"; }
    std::string Description() const override {
        return "Renames a Hotspot, or an NPC with a Hotspot component.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    // The translation ID becomes lineID; the default of -1 is passed on to the hotspot as it is.
    static std::shared_ptr<ActionRename> CreateNew(Hotspot* hotspotToRename, const std::string& newName,
                                                   int translationID = -1);

    int constantID = 0;
    int parameterID = -1;
    Ostra::Ref<Hotspot> hotspot;
    // The target that Run renames, filled by AssignValues; when it is null, Run does nothing.
    Ostra::Ref<Hotspot> runtimeHotspot;
    int newNameParameterID = -1;
};

} // namespace Kel
