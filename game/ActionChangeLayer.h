#pragma once

#include "actionlists/Action.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ostra {
class SceneObject;
class SpriteRenderer;
} // namespace Ostra

namespace Kel {

// Sets the sorting order of an object's sprite renderer (its physics layer is untouched).
class ActionChangeLayer : public Action {
public:
    ActionChangeLayer();
    std::string_view TypeName() const override { return "Kel.ActionChangeLayer"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionChangeLayer>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    Ostra::Ref<Ostra::SceneObject> sceneObject;
    int myLayer = 0;
    Ostra::Ref<Ostra::SpriteRenderer> rend;
};

} // namespace Kel
