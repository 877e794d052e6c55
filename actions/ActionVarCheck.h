/*
 * Declares a check whose fields hold both sides of a comparison: the variable to test, and either
 * entered values or a second variable, as getVarMethod chooses. Entered fields are set by a
 * factory or through VisitFields, AssignValues derives the runtime ones from them, and the check
 * reads both. One condition field can serve several variable types, so changing its use affects
 * each of them.
 */
#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionConditions.h"
#include "actions/VectorCondition.h"
#include "gamedata/GVar.h"

#include <memory>
#include <string>

namespace Kel {

class LocalVariables;
class Variables;

// Chooses which lookup in AssignValues fills runtimeCompareVariable. With anything but
// EnteredValue, a failed lookup makes GetNextOutputIndex return -1.
enum class GetVarMethod { EnteredValue = 0, GlobalVariable = 1, LocalVariable = 2, ComponentVariable = 3 };

// Compares a variable with a value or with another variable.
class ActionVarCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionVarCheck"; }
    // Copies every field, the raw runtime pointers included, so a clone refers to the same
    // variables until its own AssignValues runs.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionVarCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string Title() const override { return "Check"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    int GetNextOutputIndex() override;
    // Relies on the pointers left by the last AssignValues. A null runtimeCompareVariable is taken
    // here as a comparison with the entered value.
    bool CheckCondition() override { return CheckCondition(runtimeVariable, runtimeCompareVariable); }
    // A null variable gives false with a warning, and a null compare selects the entered value.
    bool CheckCondition(GVar* variable, GVar* compare);

    // CheckCondition picks the entered field by the type of the variable, not by the overload
    // called here, so checkValue should have the variable's type.
    static std::shared_ptr<ActionVarCheck> CreateNew_Global(int variableID, int checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Global(int variableID, float checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Global(int variableID, bool checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Global(int variableID, Ostra::Vector3 checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Global(int variableID, const std::string& checkValue);
    // A text given as a literal, which would otherwise pick the Boolean form.
    static std::shared_ptr<ActionVarCheck> CreateNew_Global(int variableID, const char* checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Local(int variableID, int checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Local(int variableID, float checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Local(int variableID, bool checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Local(int variableID, Ostra::Vector3 checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Local(int variableID, const std::string& checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Local(int variableID, const char* checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Component(Variables* variables, int variableID,
                                                               int checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Component(Variables* variables, int variableID,
                                                               float checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Component(Variables* variables, int variableID,
                                                               bool checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Component(Variables* variables, int variableID,
                                                               Ostra::Vector3 checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Component(Variables* variables, int variableID,
                                                               const std::string& checkValue);
    static std::shared_ptr<ActionVarCheck> CreateNew_Component(Variables* variables, int variableID,
                                                               const char* checkValue);

    int parameterID = -1;
    int variableID = 0;
    int variableNumber = 0;
    // Can stand in for the entered values or for compareVariableID, whereas parameterID concerns
    // the tested variable.
    int checkParameterID = -1;
    GetVarMethod getVarMethod = GetVarMethod::EnteredValue;
    int compareVariableID = 0;
    // Used for Integer and PopUp variables, and also passed to the scene object lookup in
    // AssignValues.
    int intValue = 0;
    // Used for Float variables, and as the length limit of a Vector3 whose condition is not
    // EqualTo.
    float floatValue = 0.0f;
    // Applies to Integer, PopUp and Float variables.
    IntCondition intCondition = IntCondition::EqualTo;
    bool isAdditive = false;
    BoolValue boolValue = BoolValue::True;
    // Applies to Boolean, String, SceneObject and OstraObject variables.
    BoolCondition boolCondition = BoolCondition::EqualTo;
    std::string stringValue;
    bool checkCase = true;
    Ostra::Vector3 vector3Value;
    VectorCondition vectorCondition = VectorCondition::EqualTo;
    Ostra::Ref<Ostra::SceneObject> sceneObjectValue;
    Ostra::Ref<Ostra::SceneObject> runtimeSceneObjectValue;
    Ostra::Ref<Ostra::Object> ostraObjectValue;
    Ostra::Ref<Ostra::Object> runtimeOstraObjectValue;
    VariableLocation location = VariableLocation::Global;
    Ostra::Ref<LocalVariables> localVariables;
    Ostra::Ref<Variables> variables;
    int variablesConstantID = 0;
    Ostra::Ref<Variables> compareVariables;
    int compareVariablesConstantID = 0;
    // Neither this pointer nor the next is owned. They are valid only while the variables they
    // point to exist, and AssignValues sets both again.
    GVar* runtimeVariable = nullptr;
    GVar* runtimeCompareVariable = nullptr;

private:
    bool CheckSceneObjects(Ostra::SceneObject* a, Ostra::SceneObject* b) const;
    template <class T>
    static std::shared_ptr<ActionVarCheck> Make(VariableLocation location, Variables* variables,
                                                int variableID, T checkValue);
};

} // namespace Kel
