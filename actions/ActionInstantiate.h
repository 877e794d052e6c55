#pragma once

#include "actionlists/Action.h"
#include "gamedata/GVar.h"

#include <memory>
#include <string>

namespace Ostra {
class Template;
}

namespace Kel {

class LocalVariables;
class Variables;

enum class InvAction { Add = 0, Remove = 1, Replace = 2 };
enum class PositionRelativeTo {
    Nothing = 0,
    RelativeToActiveCamera = 1,
    RelativeToPlayer = 2,
    RelativeToSceneObject = 3,
    EnteredValue = 4,
    VectorVariable = 5
};

// Adds a copy of a template to the scene, removes an object, or swaps one for a new copy.
class ActionInstantiate : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionInstantiate"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionInstantiate>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Add or remove"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionInstantiate> CreateNew_Add(Ostra::Template* templateToAdd);
    static std::shared_ptr<ActionInstantiate> CreateNew_Remove(Ostra::SceneObject* objectToRemove);
    static std::shared_ptr<ActionInstantiate> CreateNew_Replace(Ostra::Template* templateToAdd,
                                                                Ostra::SceneObject* objectToRemove);

    // A template (or a scene object, to remove) and, for templates, the identity their copies carry.
    Ostra::Ref<Ostra::Object> sceneObject;
    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Ostra::SceneObject> replaceSceneObject;
    int replaceParameterID = -1;
    int replaceConstantID = 0;
    Ostra::Ref<Ostra::SceneObject> relativeSceneObject;
    int relativeSceneObjectID = 0;
    int relativeSceneObjectParameterID = -1;
    int relativeVectorParameterID = -1;
    Ostra::Vector3 relativeVector;
    int vectorVarParameterID = -1;
    int vectorVarID = 0;
    VariableLocation variableLocation = VariableLocation::Global;
    InvAction invAction = InvAction::Add;
    PositionRelativeTo positionRelativeTo = PositionRelativeTo::Nothing;
    Ostra::Ref<Ostra::Object> _sceneObject;
    Ostra::Ref<Variables> variables;
    int variablesConstantID = 0;
    GVar* runtimeVariable = nullptr;
    LocalVariables* localVariables = nullptr;
    int spawnedObjectParameterID = -1;
    ActionParameter* runtimeSpawnedObjectParameter = nullptr;

private:
    // The active object already standing for the template: the template itself when it is a live
    // scene object, else the one with the template's identity.
    Ostra::SceneObject* PresentInstance(Ostra::Object* object) const;
    void Spawn(Ostra::Object* object);
    // A new copy of the template with the template's name, and a fresh identity when remembered.
    Ostra::SceneObject* MakeCopy(const Ostra::Template& source) const;
    Ostra::Ref<Ostra::SceneObject> runtimeRelativeSceneObject;
    Ostra::Ref<Ostra::SceneObject> runtimeReplaceSceneObject;
};

} // namespace Kel
