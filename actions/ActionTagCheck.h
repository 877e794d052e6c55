/*
 * Declares a yes or no check on the tag of one scene object. The object can be set as a direct
 * reference, a constant ID or a parameter, and the tags as text or a parameter; the answer comes
 * out of CheckCondition.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// Whether an object's tag is one of a list of tags.
class ActionTagCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionTagCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTagCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Check tag"; }
    std::string Description() const override {
        return "This action checks which tag has been assigned to a given SceneObject.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionTagCheck> CreateNew(Ostra::SceneObject* sceneObject, const std::string& tag);
    // The class holds a single string for its tags, so a list such as Door and Key is kept as
    // Door;Key.
    static std::shared_ptr<ActionTagCheck> CreateNew(Ostra::SceneObject* sceneObject,
                                                     const std::vector<std::string>& tags);

    Ostra::Ref<Ostra::SceneObject> objectToCheck;
    int objectToCheckConstantID = 0;
    int objectToCheckParameterID = -1;
    Ostra::Ref<Ostra::SceneObject> runtimeObjectToCheck;
    // Tags separated by ";".
    std::string tagsToCheck;
    int tagsToCheckParameterID = -1;
};

} // namespace Kel
