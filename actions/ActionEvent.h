#pragma once

#include "actionlists/Action.h"
#include "platform/PersistentEvent.h"

#include <memory>
#include <string>

namespace Kel {

// Raises an engine event; a second event can stand in for it when the list is skipped.
class ActionEvent : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionEvent"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionEvent>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Call event"; }
    std::string Description() const override { return "Calls a given function on a SceneObject."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;
    void Skip() override;

    Ostra::PersistentEvent ostraEvent;
    Ostra::PersistentEvent skipEvent;
    bool ignoreWhenSkipping = false;
};

} // namespace Kel
