/*
 * Declares an action that raises a named event on an object, which is either the player or a
 * linked object. AssignValues turns the entered settings into the run-time target and the final
 * names, and Run then sends the event.
 */
#pragma once

#include "actionlists/Action.h"

namespace Kel {

// Sends an event to a state machine of the outside visual-scripting system, through its bridge.
class ActionVorn : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionVorn"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionVorn>(*this); }
    ActionCategory Category() const override { return ActionCategory::ThirdParty; }
    std::string Title() const override { return "Vorn"; }
    std::string Description() const override {
        return "Calls a specified Event within a Vorn FSM. Note that Vorn is a separate Ostra Asset, and the "
               "'VornIsPresent' preprocessor must be defined for this to work.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionVorn>
    CreateNew(Ostra::SceneObject* fsmObject, const std::string& eventToCall, const std::string& fsmName = "");

    bool isPlayer = false;
    // Read only when isPlayer is true; constantID, parameterID and linkedObject serve the other
    // case.
    int playerID = -1;
    int playerParameterID = -1;
    int constantID = 0;
    int parameterID = -1;
    Ostra::Ref<Ostra::SceneObject> linkedObject;
    // Filled by AssignValues and read by Run, so the entered reference is never replaced by a
    // resolved one.
    Ostra::Ref<Ostra::SceneObject> runtimeLinkedObject;
    std::string fsmName;
    int fsmNameParameterID = -1;
    std::string eventName;
    int eventNameParameterID = -1;
};

} // namespace Kel
