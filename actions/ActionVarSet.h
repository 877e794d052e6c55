/*
 * Declares the action that changes one variable, together with the enums that say where the new
 * value comes from. Its fields fall into two groups: authored ones, which are visited and may be
 * overwritten by parameters, and runtime ones, which AssignValues works out from them. Run and
 * Skip use the resolved variable and share the private helpers. ResetLastResult clears the one
 * piece of state that links a run to a later skip.
 */
#pragma once

#include "actionlists/Action.h"
#include "gamedata/GVar.h"
#include "gamedata/ITranslatable.h"

#include <memory>
#include <string>

namespace Ostra {
class Animator;
}

namespace Kel {

class LocalVariables;
class Variables;

// Applies to Integer, PopUp and Float variables. Booleans ignore it, and texts and vectors have
// enums of their own.
enum class SetVarMethod { SetValue = 0, IncreaseByValue = 1, SetAsRandom = 2, Formula = 3 };
// Applies to String variables only. CombinedWithOtherString appends to the current text, so it is
// subject to AppliesAddition when skipped.
enum class SetVarMethodString { EnteredHere = 0, SetAsMenuElementText = 1, CombinedWithOtherString = 2 };
// Read for Boolean, Integer and Float variables. For the last two, SetAsAnimoParameter takes
// precedence over a formula.
enum class SetVarMethodIntBool { EnteredHere = 0, SetAsAnimoParameter = 1 };
enum class SetVarMethodVector { SetValue = 0, IncreaseByValue = 1 };

// Sets a variable by value, increment, random number, formula, menu text or animator parameter.
class ActionVarSet : public Action, public ITranslatable {
public:
    std::string_view TypeName() const override { return "Kel.ActionVarSet"; }
    // A memberwise copy, so the clone also takes over the resolved pointer and addedThisRun as
    // they stand.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionVarSet>(*this); }
    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string Title() const override { return "Set"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;
    void ResetLastResult() override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::Variable; }

    // The factories return an action with its entered value set but its target unresolved. The
    // argument's type chooses the overload, so 1, 1.0f and true each pick a different one.
    static std::shared_ptr<ActionVarSet> CreateNew_Global(int variableID, int newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Global(int variableID, float newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Global(int variableID, bool newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Global(int variableID, Ostra::Vector3 newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Global(int variableID, const std::string& newValue);
    // A text given as a literal, which would otherwise pick the Boolean form.
    static std::shared_ptr<ActionVarSet> CreateNew_Global(int variableID, const char* newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Local(int variableID, int newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Local(int variableID, float newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Local(int variableID, bool newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Local(int variableID, Ostra::Vector3 newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Local(int variableID, const std::string& newValue);
    // A text given as a literal, which would otherwise pick the Boolean form.
    static std::shared_ptr<ActionVarSet> CreateNew_Local(int variableID, const char* newValue);
    // The component given here is kept as the authored reference; AssignValues derives
    // runtimeVariables from it.
    static std::shared_ptr<ActionVarSet> CreateNew_Component(Variables* variables, int variableID,
                                                             int newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Component(Variables* variables, int variableID,
                                                             float newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Component(Variables* variables, int variableID,
                                                             bool newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Component(Variables* variables, int variableID,
                                                             Ostra::Vector3 newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Component(Variables* variables, int variableID,
                                                             const std::string& newValue);
    static std::shared_ptr<ActionVarSet> CreateNew_Component(Variables* variables, int variableID,
                                                             const char* newValue);

    SetVarMethod setVarMethod = SetVarMethod::SetValue;
    SetVarMethodString setVarMethodString = SetVarMethodString::EnteredHere;
    SetVarMethodIntBool setVarMethodIntBool = SetVarMethodIntBool::EnteredHere;
    SetVarMethodVector setVarMethodVector = SetVarMethodVector::SetValue;
    // Names the parameter that can supply the variable itself, unlike setParameterID, which
    // supplies the value to store. The default of -1 stands for no parameter.
    int parameterID = -1;
    int variableID = 0;
    int variableNumber = 0;
    int setParameterID = -1;
    int slotNumber = 0;
    int slotNumberParameterID = -1;
    bool slotAccountsForOffset = false;
    // Serves as the value to store, the amount to add or the random bound, depending on
    // setVarMethod. For a PopUp it is limited to the available indices first.
    int intValue = 0;
    float floatValue = 0.0f;
    BoolValue boolValue = BoolValue::False;
    std::string stringValue;
    // AssignValues may replace this with a parameter's text. Its tokens stay unconverted here,
    // which lets the PopUp and Float cases convert them at run time.
    std::string formula;
    Ostra::Vector3 vector3Value;
    Ostra::Ref<Ostra::SceneObject> sceneObjectValue;
    Ostra::Ref<Ostra::Object> ostraObjectValue;
    // The formula with its tokens already replaced, as of the last AssignValues.
    std::string runtimeFormula;
    int lineID = -1;
    VariableLocation location = VariableLocation::Global;
    std::string menuName;
    std::string elementName;
    Ostra::Ref<Ostra::Animator> animator;
    std::string parameterName;
    // Set by AssignParentList, not by the visitor, since it depends on the list that holds the
    // action.
    Ostra::Ref<LocalVariables> localVariables;
    Ostra::Ref<Variables> variables;
    int variablesConstantID = 0;
    // Points at a variable held elsewhere and is never deleted here. It is null before
    // AssignValues and whenever the target cannot be resolved, and Run and Skip then do nothing.
    GVar* runtimeVariable = nullptr;
    Ostra::Ref<Variables> runtimeVariables;
    // Holds stringValue, or the parameter's text in its place, after the first token pass.
    std::string runtimeStringValue;
    Ostra::Ref<Ostra::SceneObject> runtimeSceneObjectValue;
    Ostra::Ref<Ostra::Object> runtimeOstraObjectValue;

private:
    void SetVariable(GVar& variable, bool doSkip);
    // Value is not yet final on entry: an increase or a random choice is worked out inside, from
    // setVarMethod.
    void SetInteger(GVar& variable, int value, bool doSkip);
    // The formula's value truncated to an integer; 0, with a warning, when it is not finite.
    int IntegerFormula(const std::string& text) const;
    std::string MenuElementText() const;
    std::string ReplaceTokens(const std::string& text) const;
    // Whether an addition to a text or a vector is made now; false in a skip of the run that made it.
    bool AppliesAddition(bool doSkip);

    // Set once this run of the list has added to a text or a vector.
    bool addedThisRun = false;
    // The body lives in the .cpp, so this can be used only there, by the factories for the listed
    // types.
    template <class T>
    static std::shared_ptr<ActionVarSet> Make(VariableLocation location, Variables* variables, int variableID,
                                              T newValue);
};

} // namespace Kel
