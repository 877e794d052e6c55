/*
 * Names a target, a position in its material list and the material to put there. The target comes
 * either from a player or from an object reference, and in both cases ends up in
 * runtimeObToAffect, the one place where Run looks.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Ostra {
// Declaring the type is enough here, as a shared_ptr can be held while its type is incomplete.
class Material;
class Renderer;
} // namespace Ostra

namespace Kel {

// Replaces one of the materials of an object's renderer.
class ActionChangeMaterial : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionChangeMaterial"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionChangeMaterial>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Change material"; }
    std::string Description() const override {
        return "Changes the material on any scene-based mesh object.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionChangeMaterial>
    CreateNew(Ostra::Renderer* renderer, std::shared_ptr<Ostra::Material> newMaterial, int materialIndex = 0);

    int constantID = 0;
    int parameterID = -1;
    bool isPlayer = false;
    int playerID = -1;
    Ostra::Ref<Ostra::SceneObject> obToAffect;
    Ostra::Ref<Ostra::SceneObject> runtimeObToAffect;
    int materialIndex = 0;
    // Shared with the renderer and not duplicated, so later edits to this material show there too.
    std::shared_ptr<Ostra::Material> newMaterial;
    int newMaterialParameterID = -1;
};

} // namespace Kel
