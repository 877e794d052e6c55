/*
 * Holds the settings of an instant move and the objects found for one run. The object to move, the
 * marker and the reference object each come as a direct reference, a constant ID and a parameter
 * ID, with a runtime reference that AssignValues fills and Run reads. Clone copies the runtime
 * fields along with the settings.
 */
#pragma once

#include "actionlists/Action.h"
#include "actions/ActionInstantiate.h"
#include "gamedata/GVar.h"

#include <memory>
#include <string>

namespace Kel {

class LocalVariables;
class Marker;
class Variables;

// Puts an object on a marker at once, optionally relative to the camera, the player or an object.
class ActionTeleport : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionTeleport"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTeleport>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Teleport"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionTeleport> CreateNew(Ostra::SceneObject* objectToMove,
                                                     Marker* marketToTeleportTo, bool copyRotation = false);

    int obToMoveParameterID = -1;
    int obToMoveID = 0;
    Ostra::Ref<Ostra::SceneObject> obToMove;
    Ostra::Ref<Ostra::SceneObject> runtimeObToMove;
    int markerParameterID = -1;
    int markerID = 0;
    Ostra::Ref<Marker> teleporter;
    Ostra::Ref<Marker> runtimeTeleporter;
    Ostra::Ref<Ostra::SceneObject> relativeSceneObject;
    int relativeSceneObjectID = 0;
    int relativeSceneObjectParameterID = -1;
    PositionRelativeTo positionRelativeTo = PositionRelativeTo::Nothing;
    int relativeVectorParameterID = -1;
    Ostra::Vector3 relativeVector;
    int vectorVarParameterID = -1;
    int vectorVarID = 0;
    VariableLocation variableLocation = VariableLocation::Global;
    bool recalculateActivePathFind = false;
    // When set, the player takes the place of obToMove; snapCamera has no effect without it.
    bool isPlayer = false;
    bool snapCamera = false;
    bool copyRotation = false;
    Ostra::Ref<Variables> variables;
    int variablesConstantID = 0;
    // Not owned; after AssignValues it is null in every mode but
    // PositionRelativeTo::VectorVariable.
    GVar* runtimeVariable = nullptr;
    // Not owned; taken from the action list in AssignParentList and used to look up
    // runtimeVariable.
    LocalVariables* localVariables = nullptr;

private:
    Ostra::Ref<Ostra::SceneObject> runtimeRelativeSceneObject;
};

} // namespace Kel
