/*
 * Declares a check that branches on the value of a list parameter. The serialised fields say which
 * list and parameter to read and hold one compared value per type, of which the parameter's type
 * picks the one that counts. The pointers and found IDs are working state, set by AssignValues and
 * GetNextOutputIndex for CheckCondition to read. The static factories fill the fields from code.
 */
#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionConditions.h"
#include "actions/VectorCondition.h"
#include "core/KelEnums.h"

#include <memory>
#include <string>

namespace Kel {

class Variables;

// Chooses whether a scene object parameter is compared by the object it refers to or only by the
// constant ID it holds.
enum class SceneObjectCompareType { SceneObject = 0, ConstantID = 1 };

// Branches on the value of a parameter of the running list or of another list.
class ActionParamCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionParamCheck"; }
    // The copy also takes the working pointers, which refer to the original's parameters until
    // AssignValues runs on the clone.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionParamCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string Title() const override { return "Check parameter"; }
    std::string Description() const override {
        return "Queries the value of parameters defined in the parent ActionList.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    // Has to run before each check, because it finds the two parameters and clears what the
    // previous run left.
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    // Overridden so that a missing parameter gives -1 instead of counting as a failed condition.
    int GetNextOutputIndex() override;
    // Gives false with a warning when no parameter was found.
    bool CheckCondition() override;

    // Own list (none given), a scene list or an asset; the compared value of the type.
    static std::shared_ptr<ActionParamCheck> CreateNew(int parameterID, bool value);
    static std::shared_ptr<ActionParamCheck> CreateNew(ActionList* actionList, int parameterID, bool value);
    static std::shared_ptr<ActionParamCheck> CreateNew(std::shared_ptr<ActionListAsset> asset,
                                                       int parameterID, bool value);
    // The int and float forms take a condition, so a bare number does not select them; it would be
    // converted for a form such as the Boolean one.
    static std::shared_ptr<ActionParamCheck> CreateNew(int parameterID, int value, IntCondition condition);
    static std::shared_ptr<ActionParamCheck> CreateNew(ActionList* actionList, int parameterID, int value,
                                                       IntCondition condition);
    static std::shared_ptr<ActionParamCheck> CreateNew(std::shared_ptr<ActionListAsset> asset,
                                                       int parameterID, int value, IntCondition condition);
    static std::shared_ptr<ActionParamCheck> CreateNew(int parameterID, float value, IntCondition condition);
    static std::shared_ptr<ActionParamCheck> CreateNew(ActionList* actionList, int parameterID, float value,
                                                       IntCondition condition);
    static std::shared_ptr<ActionParamCheck> CreateNew(std::shared_ptr<ActionListAsset> asset,
                                                       int parameterID, float value, IntCondition condition);
    static std::shared_ptr<ActionParamCheck> CreateNew(int parameterID, const std::string& value);
    static std::shared_ptr<ActionParamCheck> CreateNew(ActionList* actionList, int parameterID,
                                                       const std::string& value);
    static std::shared_ptr<ActionParamCheck> CreateNew(std::shared_ptr<ActionListAsset> asset,
                                                       int parameterID, const std::string& value);
    // A text given as a literal, which would otherwise pick the Boolean form.
    static std::shared_ptr<ActionParamCheck> CreateNew(int parameterID, const char* value);
    static std::shared_ptr<ActionParamCheck> CreateNew(ActionList* actionList, int parameterID,
                                                       const char* value);
    static std::shared_ptr<ActionParamCheck> CreateNew(std::shared_ptr<ActionListAsset> asset,
                                                       int parameterID, const char* value);
    // With an EqualTo condition the value is the vector to match. The other condition reads
    // floatValue, which this form leaves at 0.
    static std::shared_ptr<ActionParamCheck> CreateNew(int parameterID, Ostra::Vector3 value,
                                                       VectorCondition condition);
    static std::shared_ptr<ActionParamCheck> CreateNew(ActionList* actionList, int parameterID,
                                                       Ostra::Vector3 value, VectorCondition condition);
    static std::shared_ptr<ActionParamCheck> CreateNew(std::shared_ptr<ActionListAsset> asset,
                                                       int parameterID, Ostra::Vector3 value,
                                                       VectorCondition condition);
    // For a variable of a component: both the component and the variable's ID have to match.
    static std::shared_ptr<ActionParamCheck> CreateNew(int parameterID, Variables* variables, int variableID);
    static std::shared_ptr<ActionParamCheck> CreateNew(ActionList* actionList, int parameterID,
                                                       Variables* variables, int variableID);
    static std::shared_ptr<ActionParamCheck> CreateNew(std::shared_ptr<ActionListAsset> asset,
                                                       int parameterID, Variables* variables, int variableID);
    // Compares by object, as sceneObjectCompareType keeps its default.
    static std::shared_ptr<ActionParamCheck> CreateNew(int parameterID, Ostra::SceneObject* value);
    static std::shared_ptr<ActionParamCheck> CreateNew(ActionList* actionList, int parameterID,
                                                       Ostra::SceneObject* value);
    static std::shared_ptr<ActionParamCheck> CreateNew(std::shared_ptr<ActionListAsset> asset,
                                                       int parameterID, Ostra::SceneObject* value);
    static std::shared_ptr<ActionParamCheck> CreateNew(int parameterID, Ostra::Object* value);
    static std::shared_ptr<ActionParamCheck> CreateNew(ActionList* actionList, int parameterID,
                                                       Ostra::Object* value);
    static std::shared_ptr<ActionParamCheck> CreateNew(std::shared_ptr<ActionListAsset> asset,
                                                       int parameterID, Ostra::Object* value);

    // This and the next three fields name the other list; they are read only while checkOwn is
    // false.
    ActionListSource actionListSource = ActionListSource::InScene;
    std::shared_ptr<ActionListAsset> actionListAsset;
    Ostra::Ref<ActionList> actionList;
    int actionListConstantID = 0;
    // The parameter to check, by its ID in the searched list.
    int parameterID = -1;
    // A second parameter to compare with. It takes the place of the fixed value when its type
    // fits, and is ignored when it is the checked parameter itself.
    int compareParameterID = -1;
    bool checkOwn = true;
    // Used for Integer parameters, and as the constant ID when scene objects are compared by ID.
    int intValue = 0;
    // Used for Float parameters, and as the length that a vector has to exceed.
    float floatValue = 0.0f;
    IntCondition intCondition = IntCondition::EqualTo;
    std::string stringValue;
    Ostra::Vector3 vector3Value;
    // Compared by its number with the intValue of a Boolean parameter.
    BoolValue boolValue = BoolValue::True;
    // Shared by the Boolean and the String type.
    BoolCondition boolCondition = BoolCondition::EqualTo;
    VectorCondition vectorCondition = VectorCondition::EqualTo;
    // The ID of an item, document or variable, depending on the parameter's type; -1 for none.
    int compareVariableID = 0;
    Ostra::Ref<Variables> compareVariables;
    Ostra::Ref<Ostra::SceneObject> compareObject;
    // Locates the object in compareObject or, for a component variable, the component in
    // compareVariables; 0 for no ID.
    int compareObjectConstantID = 0;
    // The object compared in this run, taken from the fields or from the compared parameter.
    Ostra::Ref<Ostra::SceneObject> runtimeCompareObject;
    Ostra::Ref<Ostra::Object> compareOstraObject;
    // Not owned: it points into the searched list and is valid only as long as that list keeps its
    // parameters in place.
    ActionParameter* _parameter = nullptr;
    ActionParameter* _compareParameter = nullptr;
    // The component in which the compared variable was looked up, empty for the other types.
    Ostra::Ref<Variables> runtimeCompareVariables;
    SceneObjectCompareType sceneObjectCompareType = SceneObjectCompareType::SceneObject;

private:
    bool CheckSceneObject(const ActionParameter& parameter);
    // Sets the list to check: the own one when none is given.
    static std::shared_ptr<ActionParamCheck>
    Make(ActionList* actionList, std::shared_ptr<ActionListAsset> asset, bool own, int parameterID);

    // What the compared ID names, found for this run.
    bool comparedFound = false;
    // Has a meaning only while comparedFound is true.
    int comparedID = -1;
};

} // namespace Kel
