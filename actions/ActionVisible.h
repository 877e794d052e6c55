/*
 * Declares an action that sets an object's visibility to a fixed state, taking the object from an
 * authored reference or a parameter.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

// Names the state to end up in, not a toggle, so running the action twice has the same result as
// running it once.
enum class VisState { Visible = 0, Invisible = 1 };

// Shows or hides an object, and optionally its children.
class ActionVisible : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionVisible"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionVisible>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Visibility"; }
    std::string Description() const override {
        return "Hides or shows a SceneObject. Can optionally affect the SceneObject's children.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionVisible> CreateNew(Ostra::SceneObject* objectToAffect,
                                                    VisState newVisiblityState, bool affectChildren = false);

    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Ostra::SceneObject> obToAffect;
    // The object Run works on, derived from the three fields above by AssignValues. It is not
    // visited, so it must be resolved again after loading.
    Ostra::Ref<Ostra::SceneObject> runtimeObToAffect;
    bool affectChildren = false;
    VisState visState = VisState::Visible;
};

} // namespace Kel
