#pragma once

#include "actionlists/Action.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {
class SceneObject;
} // namespace Ostra

namespace Kel {

// Writes the name of a randomly chosen object with a tag into a local variable.
class ActionPickRandomTag : public Action {
public:
    ActionPickRandomTag();
    std::string_view TypeName() const override { return "Kel.ActionPickRandomTag"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionPickRandomTag>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    // A local variable of the scene.
    int varID = 0;
    std::string myTag;
    std::vector<Ostra::Ref<Ostra::SceneObject>> spawnPoints;
    Ostra::Ref<Ostra::SceneObject> currentPoint;
    int index = 0;
};

} // namespace Kel
