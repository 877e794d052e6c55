/*
 * Declares the action that changes an object's parent. Its stored fields describe the object, the
 * new parent and an optional local placement, while the two runtime references hold what
 * AssignValues found for Run to use.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

enum class ParentAction { SetParent = 0, ClearParent = 1 };

// Parents one object to another, or unparents it.
class ActionParent : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionParent"; }
    // The runtime references are copied too, so a clone refers to the same objects until its own
    // AssignValues is called.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionParent>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Set parent"; }
    std::string Description() const override {
        return "Parent one SceneObject to another. Can also set the child's local position and rotation.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionParent> CreateNew_SetParent(Ostra::SceneObject* objectToParent,
                                                             Ostra::Transform* newParent);
    static std::shared_ptr<ActionParent> CreateNew_ClearParent(Ostra::SceneObject* objectToClear);

    int parentTransformID = 0;
    int parentTransformParameterID = -1;
    int obToAffectID = 0;
    int obToAffectParameterID = -1;
    ParentAction parentAction = ParentAction::SetParent;
    Ostra::Ref<Ostra::Transform> parentTransform;
    // Left null if no parent is found, in which case Run does nothing for SetParent.
    Ostra::Ref<Ostra::Transform> runtimeParentTransform;
    Ostra::Ref<Ostra::SceneObject> obToAffect;
    Ostra::Ref<Ostra::SceneObject> runtimeObToAffect;
    // When true, playerID and playerParameterID choose the object and the obToAffect fields are
    // ignored.
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    // This and setRotation take effect only after a successful SetParent.
    bool setPosition = false;
    Ostra::Vector3 newPosition;
    bool setRotation = false;
    Ostra::Vector3 newRotation;
};

} // namespace Kel
