/*
 * Declares a presence condition that stores the object it was set up with, its IDs and,
 * separately, the object found at run time.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

// Whether an object is present (active) in the scene.
class ActionObjectCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionObjectCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionObjectCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Check presence"; }
    std::string Description() const override {
        return "Use to determine if a particular SceneObject or template is present in the current scene.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionObjectCheck> CreateNew(Ostra::SceneObject* objectToCheck);

    // Passed to AssignFile along with the two IDs; CheckCondition does not read it directly.
    Ostra::Ref<Ostra::SceneObject> sceneObject;
    int parameterID = -1;
    int constantID = 0;
    // Renewed by each AssignValues call and left out of VisitFields. If it refers to nothing, the
    // check is false.
    Ostra::Ref<Ostra::SceneObject> runtimeSceneObject;
};

} // namespace Kel
