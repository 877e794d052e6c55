/*
 * Declares the action that sets a list parameter, with its stored settings, the results resolved
 * from them, and a family of factories. The stored fields say which list and parameter to change
 * and where the value comes from. AssignValues turns them into the runtime references and
 * parameter pointers, which Run depends on. Several fields are shared between value types, so
 * their meaning follows from the target's type and from setParamMethod.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/KelEnums.h"

#include <memory>
#include <string>

namespace Ostra {
class Animator;
}

namespace Kel {

class Variables;

// Selects which fields count. EnteredHere uses the value fields or ownParamID,
// CopiedFromGlobalVariable uses globalVariableID, Random uses the value fields as bounds,
// CopiedFromParameter uses parameterToCopyID, and CopiedFromAnimator uses the animator fields.
enum class SetParamMethod {
    EnteredHere = 0,
    CopiedFromGlobalVariable = 1,
    Random = 2,
    CopiedFromParameter = 3,
    CopiedFromAnimator = 4
};

// Changes a parameter of the running list or of another list.
class ActionParamSet : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionParamSet"; }
    // Copies all fields, the raw parameter pointers included. A clone therefore points at the same
    // parameters as its source until its own AssignValues is called.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionParamSet>(*this); }
    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string Title() const override { return "Set parameter"; }
    std::string Description() const override { return "Sets the value of a parameter in an ActionList."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    // Must be called before Run, and again whenever the parameter list it was given has been
    // replaced.
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    // Own list (none given), a scene list or an asset; the new value of the type.
    static std::shared_ptr<ActionParamSet> CreateNew(int parameterID, bool value);
    // In this form and its siblings the list to change is given, so changeOwn is switched off.
    static std::shared_ptr<ActionParamSet> CreateNew(ActionList* actionList, int parameterID, bool value);
    static std::shared_ptr<ActionParamSet> CreateNew(std::shared_ptr<ActionListAsset> asset, int parameterID,
                                                     bool value);
    static std::shared_ptr<ActionParamSet> CreateNew(int parameterID, int value);
    static std::shared_ptr<ActionParamSet> CreateNew(ActionList* actionList, int parameterID, int value);
    static std::shared_ptr<ActionParamSet> CreateNew(std::shared_ptr<ActionListAsset> asset, int parameterID,
                                                     int value);
    static std::shared_ptr<ActionParamSet> CreateNew(int parameterID, float value);
    static std::shared_ptr<ActionParamSet> CreateNew(ActionList* actionList, int parameterID, float value);
    static std::shared_ptr<ActionParamSet> CreateNew(std::shared_ptr<ActionListAsset> asset, int parameterID,
                                                     float value);
    static std::shared_ptr<ActionParamSet> CreateNew(int parameterID, const std::string& value);
    static std::shared_ptr<ActionParamSet> CreateNew(ActionList* actionList, int parameterID,
                                                     const std::string& value);
    static std::shared_ptr<ActionParamSet> CreateNew(std::shared_ptr<ActionListAsset> asset, int parameterID,
                                                     const std::string& value);
    // A text given as a literal, which would otherwise pick the Boolean form.
    static std::shared_ptr<ActionParamSet> CreateNew(int parameterID, const char* value);
    // The text is copied into a std::string, so the pointer must not be null and need not outlive
    // the call.
    static std::shared_ptr<ActionParamSet> CreateNew(ActionList* actionList, int parameterID,
                                                     const char* value);
    static std::shared_ptr<ActionParamSet> CreateNew(std::shared_ptr<ActionListAsset> asset, int parameterID,
                                                     const char* value);
    static std::shared_ptr<ActionParamSet> CreateNew(int parameterID, Ostra::Vector3 value);
    static std::shared_ptr<ActionParamSet> CreateNew(ActionList* actionList, int parameterID,
                                                     Ostra::Vector3 value);
    static std::shared_ptr<ActionParamSet> CreateNew(std::shared_ptr<ActionListAsset> asset, int parameterID,
                                                     Ostra::Vector3 value);
    // The ID names a variable inside the given component; it is stored in intValue.
    static std::shared_ptr<ActionParamSet> CreateNew(int parameterID, Variables* variables, int variableID);
    static std::shared_ptr<ActionParamSet> CreateNew(ActionList* actionList, int parameterID,
                                                     Variables* variables, int variableID);
    static std::shared_ptr<ActionParamSet> CreateNew(std::shared_ptr<ActionListAsset> asset, int parameterID,
                                                     Variables* variables, int variableID);
    static std::shared_ptr<ActionParamSet> CreateNew(int parameterID, Ostra::SceneObject* value);
    static std::shared_ptr<ActionParamSet> CreateNew(ActionList* actionList, int parameterID,
                                                     Ostra::SceneObject* value);
    static std::shared_ptr<ActionParamSet> CreateNew(std::shared_ptr<ActionListAsset> asset, int parameterID,
                                                     Ostra::SceneObject* value);
    static std::shared_ptr<ActionParamSet> CreateNew(int parameterID, Ostra::Object* value);
    static std::shared_ptr<ActionParamSet> CreateNew(ActionList* actionList, int parameterID,
                                                     Ostra::Object* value);
    static std::shared_ptr<ActionParamSet> CreateNew(std::shared_ptr<ActionListAsset> asset, int parameterID,
                                                     Ostra::Object* value);

    ActionListSource actionListSource = ActionListSource::InScene;
    Ostra::Ref<ActionList> actionList;
    int actionListConstantID = 0;
    std::shared_ptr<ActionListAsset> actionListAsset;
    // While true, the four fields above are ignored and the running list is searched.
    bool changeOwn = true;
    int parameterID = -1;
    // Looked up in the same list as parameterID, and used only when copying from a parameter.
    int parameterToCopyID = -1;
    // Holds a whole number, a Boolean as 1 or 0, or the ID of an item, variable or document,
    // depending on the target's type. For a random Integer it is one of the two bounds.
    int intValue = 0;
    // The other bound of a random Integer. It may be smaller than intValue, because
    // RandomInclusive sorts the two.
    int intValueMax = 0;
    float floatValue = 0.0f;
    // Second bound of a random Float; the first is floatValue.
    float floatValueMax = 0.0f;
    std::string stringValue;
    Ostra::Ref<Ostra::SceneObject> sceneobjectValue;
    Ostra::Ref<Ostra::SceneObject> runtimeSceneobjectValue;
    // Serves scene object values and also the lookup of the variables component. 0 means that no
    // ID is set, and AssignValues may then fill it in from the object.
    int sceneObjectConstantID = 0;
    Ostra::Ref<Ostra::Object> ostraObjectValue;
    Ostra::Vector3 vector3Value;
    SetParamMethod setParamMethod = SetParamMethod::EnteredHere;
    int globalVariableID = 0;
    // Names a parameter of the running list that supplies the value, even if the target is in
    // another list. It counts only for EnteredHere.
    int ownParamID = -1;
    Ostra::Ref<Variables> variables;
    // Set only when the target is a ComponentVariable and the value is entered here.
    Ostra::Ref<Variables> runtimeVariables;
    // Points at the parameter to change without owning it; null until AssignValues finds it.
    ActionParameter* _parameter = nullptr;
    ActionParameter* _parameterToCopy = nullptr;
    Ostra::Ref<Ostra::Animator> animator;
    int animatorConstantID = 0;
    // Names a parameter of the running list that can supply the Animator, not a parameter of the
    // Animator itself. That one is given by animatorParameterName.
    int animatorParameterID = -1;
    Ostra::Ref<Ostra::Animator> runtimeAnimator;
    std::string animatorParameterName;

    // A whole number from the two bounds, both included, in whichever order they are given.
    static int RandomInclusive(int first, int second);

private:
    // Requires _parameter to be set, as it switches on its type.
    void TakeEnteredValue(std::vector<ActionParameter>* parameters);
    void SetFromGlobalVariable(ActionParameter& parameter);
    void SetRandomly(ActionParameter& parameter);
    void SetFromAnimator(ActionParameter& parameter);
    static std::shared_ptr<ActionParamSet>
    Make(ActionList* actionList, std::shared_ptr<ActionListAsset> asset, bool own, int parameterID);
};

} // namespace Kel
