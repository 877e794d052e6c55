/*
 * Declares a yes-or-no check on an object's visibility, with the outcome given by CheckCondition.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

// InScene asks only whether the renderer is enabled, so an object out of view still passes.
// InCamera asks the renderer whether it is being seen.
enum class CheckVisState { InScene = 0, InCamera = 1 };

// Whether an object is shown in the scene, or seen by a camera.
class ActionVisibleCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionVisibleCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionVisibleCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Check visibility"; }
    std::string Description() const override { return "Checks the visibility of a SceneObject."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionVisibleCheck> CreateNew(Ostra::SceneObject* objectToCheck,
                                                         CheckVisState visibilityToCheck);

    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Ostra::SceneObject> obToAffect;
    // Filled by AssignValues and left out of VisitFields. While it is empty, CheckCondition
    // answers false.
    Ostra::Ref<Ostra::SceneObject> runtimeObToAffect;
    CheckVisState checkVisState = CheckVisState::InScene;
};

} // namespace Kel
