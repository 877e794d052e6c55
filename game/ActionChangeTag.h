#pragma once

#include "actionlists/Action.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ostra {
class SceneObject;
} // namespace Ostra

namespace Kel {

// Gives one object, or every object with a tag, a new tag.
class ActionChangeTag : public Action {
public:
    enum class TagObject { bySceneObject = 0, byTag = 1 };

    ActionChangeTag();
    std::string_view TypeName() const override { return "Kel.ActionChangeTag"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionChangeTag>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    TagObject whatChange = TagObject::bySceneObject;
    Ostra::Ref<Ostra::SceneObject> sceneObject;
    std::string oldTag;
    std::string newTag;
};

} // namespace Kel
