/*
 * Swaps one material in the renderer of an object or of a player. AssignValues finds the object
 * and the material, and Run then looks up the renderer and replaces a single entry in its list. If
 * the object, material or renderer is missing, Run ends quietly, while an index out of range is
 * logged.
 */
#include "actions/ActionChangeMaterial.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "characters/Player.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionChangeMaterial, "ActionChangeMaterial")

namespace {

// The object that draws the player: its sprite child when that draws, else the first drawing child.
Ostra::SceneObject* PlayerRenderingObject(Player& player) {
    if (const Ostra::Transform* sprite = player.spriteChild.Get())
        if (sprite->sceneObject().GetComponent<Ostra::Renderer>() != nullptr) return &sprite->sceneObject();
    const auto renderers = player.sceneObject().GetComponentsInChildren<Ostra::Renderer>(true);
    // With no renderer found this still returns the player's own object, so the result is not null
    // and Run makes the final test for a renderer.
    return renderers.empty() ? &player.sceneObject() : &renderers.front()->sceneObject();
}

} // namespace

void ActionChangeMaterial::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    ActionFields::Object(visitor, "obToAffect", obToAffect);
    visitor.Field("materialIndex", materialIndex);
    ActionFields::Asset(visitor, "newMaterial", newMaterial);
    visitor.Field("newMaterialParameterID", newMaterialParameterID);
}

void ActionChangeMaterial::AssignValues(std::vector<ActionParameter>* parameters) {
    // For a player, parameterID, constantID and obToAffect are ignored. No player found means a
    // null object, on which Run does nothing.
    if (isPlayer) {
        Player* player = AssignPlayer(playerID, parameters, -1);
        runtimeObToAffect = player != nullptr ? PlayerRenderingObject(*player) : nullptr;
    } else {
        runtimeObToAffect = AssignFile(parameters, parameterID, constantID, obToAffect.Get());
    }
    newMaterial = ActionLookup::Asset(parameters, newMaterialParameterID, newMaterial);
}

float ActionChangeMaterial::Run() {
    Ostra::SceneObject* object = runtimeObToAffect.Get();
    if (object == nullptr || !newMaterial) return 0.0f;
    Ostra::Renderer* renderer = object->GetComponent<Ostra::Renderer>();
    if (renderer == nullptr) return 0.0f;
    std::vector<std::shared_ptr<Ostra::Material>> materials = renderer->materials();
    // With two materials, 0 and 1 pass and 2 is refused. The test for negatives also protects the
    // cast to size_t below, which would turn -1 into a huge index.
    if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size())) {
        LogWarning("Cannot change material " + std::to_string(materialIndex) + " of " + object->name() +
                       ", as its renderer has " + std::to_string(materials.size()) + " materials.",
                   object);
        return 0.0f;
    }
    materials[static_cast<size_t>(materialIndex)] = newMaterial;
    // The vector is a local copy, so the change reaches the renderer only when the whole list is
    // set again.
    renderer->SetMaterials(std::move(materials));
    return 0.0f;
}

std::shared_ptr<ActionChangeMaterial>
ActionChangeMaterial::CreateNew(Ostra::Renderer* renderer, std::shared_ptr<Ostra::Material> newMaterial,
                                int materialIndex) {
    auto action = Action::CreateNew<ActionChangeMaterial>();
    // The object is stored and not the renderer, so Run has to look the renderer up again.
    action->obToAffect = renderer != nullptr ? &renderer->sceneObject() : nullptr;
    action->newMaterial = std::move(newMaterial);
    action->materialIndex = materialIndex;
    return action;
}

} // namespace Kel
