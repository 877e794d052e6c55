/*
 * Gathers the settings for one transform, which come in two forms: a marker to copy, or a vector
 * to go to or by. transformType chooses between them, and setVectorMethod and toBy matter only for
 * the vector form. Runtime members hold what AssignValues resolved.
 */
#pragma once

#include "actionlists/Action.h"
#include "cameras/Moveable.h"
#include "core/KelEnums.h"
#include "gamedata/GVar.h"
#include "platform/AnimationCurve.h"

#include <memory>
#include <string>

namespace Kel {

class LocalVariables;
class Marker;
class Variables;

// Selects newVector or the value of runtimeVariable as the source of the vector.
enum class SetVectorMethod { EnteredHere = 0, FromVector3Variable = 1 };
// To uses the vector as the end value; By adds it to the current one or turns by it.
enum class ToBy { To = 0, By = 1 };

// Moves, turns or scales a moveable object to or by an amount, or onto a marker, over time.
class ActionTransform : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionTransform"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTransform>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Transform"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;
    void ResetLastResult() override;

    // Builds a marker move only; its defaults of world space, one second and Smooth differ from
    // those of the fields below.
    static std::shared_ptr<ActionTransform> CreateNew(Moveable* objectToMove, Marker* markerToMoveTo,
                                                      bool inWorldSpace = true, float transitionTime = 1.0f,
                                                      MoveMethod moveMethod = MoveMethod::Smooth,
                                                      const Ostra::AnimationCurve* timeCurve = nullptr,
                                                      bool waitUntilFinish = false);

    bool isPlayer = false;
    int playerID = -1;
    int markerParameterID = -1;
    int markerID = 0;
    Ostra::Ref<Marker> marker;
    Ostra::Ref<Marker> runtimeMarker;
    // Has an effect only when transformType is Rotate.
    bool doEulerRotation = false;
    // Passed on with vector moves; the marker move does not use it.
    bool clearExisting = true;
    // AssignValues forces this to false for scaling and for By moves, unless a marker is copied.
    bool inWorldSpace = false;
    // Starts as a straight line from (0, 0) to (1, 1). Moves receive its address, so the curve
    // they are given belongs to this action.
    Ostra::AnimationCurve timeCurve = Ostra::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Moveable> linkedProp;
    Ostra::Ref<Moveable> runtimeLinkedProp;
    SetVectorMethod setVectorMethod = SetVectorMethod::EnteredHere;
    int newVectorParameterID = -1;
    Ostra::Vector3 newVector;
    int vectorVarParameterID = -1;
    int vectorVarID = 0;
    VariableLocation variableLocation = VariableLocation::Global;
    // Values below 0 are raised to 0 when the move starts.
    float transitionTime = 0.0f;
    int transitionTimeParameterID = -1;
    TransformType transformType = TransformType::Translate;
    MoveMethod moveMethod = MoveMethod::Linear;
    ToBy toBy = ToBy::To;
    // The end of a By move, fixed when it starts so that skipping it lands there and not further.
    Ostra::Vector3 nonSkipTargetVector;
    Ostra::Ref<Variables> variables;
    int variablesConstantID = 0;
    // Not owned, and looked up again by each AssignValues. Null for marker moves and for vectors
    // entered here.
    GVar* runtimeVariable = nullptr;
    // Not owned either; Clone copies the pointer, so a copy refers to the same variables until it
    // is given its own list.
    LocalVariables* localVariables = nullptr;

private:
    // Shared by Run and Skip. isSkipping tells RelativeTarget that it may reuse a stored end
    // point.
    void MoveWithTime(float time, bool isSkipping);
    Ostra::Vector3 RelativeTarget(Ostra::Vector3 target, Ostra::Vector3 base, bool isSkipping);
    // Set while nonSkipTargetVector holds the target of a By move of the list's current run.
    bool runtimeTargetFixed = false;
};

} // namespace Kel
