/*
 * Holds what to read, in which space, and which variable receives it. The object and the variable
 * each have a configured form and a runtime form, and AssignValues leads from one to the other.
 * Run works from the runtime forms alone.
 */
#pragma once

#include "actionlists/Action.h"
#include "gamedata/GVar.h"
#include "persistence/RememberTransform.h"

#include <memory>
#include <string>

namespace Kel {

class LocalVariables;
class Variables;

// Selects which value Run reads; transformLocation separately selects world or local space.
enum class TransformRecordType { Position = 0, Rotation = 1, Scale = 2 };

// Records an object's position, rotation or scale into a Vector3 variable.
class ActionTransformRecord : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionTransformRecord"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTransformRecord>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Record transform"; }
    std::string Description() const override { return "Records the transform values of a SceneObject."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    // Finishes in one call: it returns 0 whether or not a value was recorded.
    float Run() override;

    static std::shared_ptr<ActionTransformRecord> CreateNew(Ostra::SceneObject* objectToRecord,
                                                            TransformRecordType recordType, bool inWorldSpace,
                                                            VariableLocation variableLocation, int variableID,
                                                            Variables* variables = nullptr);

    bool isPlayer = false;
    // Used only when isPlayer is true; obToRead and its constant ID are used only when it is
    // false.
    int playerID = -1;
    Ostra::Ref<Ostra::SceneObject> obToRead;
    // Shared by both cases: it can select the player or the object.
    int obToReadParameterID = -1;
    int obToReadConstantID = 0;
    Ostra::Ref<Ostra::SceneObject> runtimeObToRead;
    TransformRecordType transformRecordType = TransformRecordType::Position;
    GlobalLocal transformLocation = GlobalLocal::Global;
    VariableLocation variableLocation = VariableLocation::Global;
    int variableID = 0;
    int variableParameterID = -1;
    Ostra::Ref<Variables> variables;
    int variablesConstantID = 0;
    // Not owned. AssignValues replaces it on each call, and Run does nothing while it is null.
    GVar* runtimeVariable = nullptr;
    // The component tied to the variable, kept because Run needs it again for the upload.
    Ostra::Ref<Variables> runtimeVariables;
    // Set from the parent list and not owned; a clone starts with the same pointer.
    LocalVariables* localVariables = nullptr;
};

} // namespace Kel
