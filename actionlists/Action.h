#pragma once

#include "actionlists/ActionEnd.h"
#include "actionlists/ActionParameter.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "platform/Object.h"
#include "platform/Serializable.h"
#include "platform/TypeRegistry.h"
#include "platform/Vector.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Ostra {
class Collider;
class SceneObject;
class Transform;
} // namespace Ostra

namespace Kel {

class ActionList;
class ActionListAsset;
class GVar;
class Player;

enum class ActionCategory {
    ActionList = 0,
    Camera = 1,
    Character = 2,
    Container = 3,
    Dialogue = 4,
    Document = 5,
    Engine = 6,
    Hotspot = 7,
    Input = 8,
    Inventory = 9,
    Menu = 10,
    Moveable = 11,
    Object = 12,
    Objective = 13,
    Player = 14,
    Save = 15,
    Scene = 16,
    Sound = 17,
    ThirdParty = 18,
    Variable = 19,
    Custom = 20
};

enum class BoolValue { False = 0, True = 1 };

std::string_view ActionCategoryName(ActionCategory category);
// The class name of a type without its namespaces, for messages.
std::string ShortTypeName(const std::type_info& type);

// Base of every scripted step of an action list. The runner calls Run until the action reports
// that it is done, then follows one of its outputs.
class Action : public Ostra::Object, public Ostra::Record {
public:
    // The wait that asks for Run again at the end of the frame.
    static constexpr float defaultPauseTime = -1.0f;
    // The last output that means "none".
    static constexpr int noLastRunOutput = -10;
    // The legacy output's index once it has been moved into the outputs.
    static constexpr int upgradedSkipAction = -99;
    // The namespace prefix of saved class names.
    static constexpr std::string_view classPrefix = "Kel.";

    Action();
    std::string_view TypeName() const override { return "Kel.Action"; }

    // A copy of the action with its own identity, for runs that must not share it.
    virtual std::shared_ptr<Action> Clone() const;

    // The serialised form of a type is its class name and its settings: each type visits its own
    // settings after its base's (ActionFields.h has the helpers for texts, vectors and objects).
    std::string_view ClassName() const override { return TypeName(); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    virtual ActionCategory Category() const { return category; }
    virtual std::string Title() const { return title; }
    virtual std::string Description() const { return description; }
    virtual int NumSockets() const { return 1; }
    // Moves the legacy single output into the outputs.
    virtual void Upgrade();
    // The wait in seconds: 0 when done; otherwise Run is called again while isRunning stays set,
    // after the wait (negative: at the end of the frame).
    virtual float Run();
    // Called just before each Run by the list running it.
    virtual void PrepareToRun(const ActionList& /*list*/) {}
    // Applies the action's end state at once.
    virtual void Skip();
    virtual bool RunAllOutputs() const { return false; }
    virtual int GetNextOutputIndex();
    virtual void AssignParentList(ActionList* actionList);
    virtual void AssignValues(std::vector<ActionParameter>* parameters);
    virtual void AssignValues();
    virtual void Reset(ActionList* actionList);
    virtual void SetLastResult(int index);

    // Replaces the outputs with copies; warns when more are given than the action has sockets.
    void SetOutputs(const std::vector<ActionEnd>& actionEnds);
    void SetOutput(const ActionEnd& actionEnd);
    static ActionEnd GenerateStopActionEnd();
    int LastRunOutput() const { return lastRunOutput; }
    // A fresh run of the list begins: the output taken last and whatever an action keeps so that a
    // skip of the same run does not do its work twice are forgotten. A skip of a running list keeps them.
    virtual void ResetLastResult() { lastRunOutput = noLastRunOutput; }

    void Log(std::string_view message, const Ostra::Object* context = nullptr) const;
    void LogWarning(std::string_view message, const Ostra::Object* context = nullptr) const;
    void LogError(std::string_view message, const Ostra::Object* context = nullptr) const;

    // Logs the comment with its tokens replaced and where it comes from.
    void PrintComment(ActionList* actionList, ActionListAsset* actionListAsset);

    // A new action of the class, given with or without "Kel."; none for an unknown class.
    static std::shared_ptr<Action> CreateNew(std::string_view className);
    template <class T> static std::shared_ptr<T> CreateNew() { return std::make_shared<T>(); }

    static ActionParameter* GetParameterWithID(std::vector<ActionParameter>* parameters, int id);

    // Values from parameters: the parameter's value when one with the ID exists and has the fitting
    // type, else the field.
    static std::string AssignString(std::vector<ActionParameter>* parameters, int parameterID,
                                    const std::string& field);
    static BoolValue AssignBoolean(std::vector<ActionParameter>* parameters, int parameterID,
                                   BoolValue field);
    static int AssignInteger(std::vector<ActionParameter>* parameters, int parameterID, int field);
    static float AssignFloat(std::vector<ActionParameter>* parameters, int parameterID, float field);
    static Ostra::Vector3 AssignVector3(std::vector<ActionParameter>* parameters, int parameterID,
                                        Ostra::Vector3 field);
    static int AssignVariableID(std::vector<ActionParameter>* parameters, int parameterID, int field);
    // The object of a component-variable parameter's variables component, or none.
    static Ostra::SceneObject* VariablesOwner(const ActionParameter& parameter);
    static Variables* AssignVariablesComponent(std::vector<ActionParameter>* parameters, int parameterID,
                                               Variables* field);
    static int AssignInvItemID(std::vector<ActionParameter>* parameters, int parameterID, int field);
    static int AssignDocumentID(std::vector<ActionParameter>* parameters, int parameterID, int field);
    // A parameter of a non-variable type gives none; the field only when no parameter has the ID.
    static GVar* AssignVariable(std::vector<ActionParameter>* parameters, int parameterID, GVar* field);
    template <class T>
    static T* AssignObject(std::vector<ActionParameter>* parameters, int parameterID, T* field);
    static Player* AssignPlayer(int playerID, std::vector<ActionParameter>* parameters,
                                int playerParameterID);

    // A scene object, transform, collider or component from a parameter or a constant ID.
    static Ostra::SceneObject* AssignFile(std::vector<ActionParameter>* parameters, int parameterID,
                                          int constantID, Ostra::SceneObject* field);
    static Ostra::Transform* AssignFile(std::vector<ActionParameter>* parameters, int parameterID,
                                        int constantID, Ostra::Transform* field);
    static Ostra::Collider* AssignFile(std::vector<ActionParameter>* parameters, int parameterID,
                                       int constantID, Ostra::Collider* field);
    template <class T>
    static T* AssignFile(std::vector<ActionParameter>* parameters, int parameterID, int constantID, T* field,
                         bool doLog);
    static Ostra::SceneObject* AssignFile(int constantID, Ostra::SceneObject* field);
    template <class T> static T* AssignFile(int constantID, T* field);

    int id = 0;
    ActionCategory category = ActionCategory::Custom;
    std::string title = "Untitled";
    std::string description;
    bool isDisplayed = true;
    bool showComment = false;
    std::string comment;
    bool willWait = false;
    bool isRunning = false;
    int lastRunOutput = noLastRunOutput;
    ResultAction endAction = ResultAction::Continue;
    int skipAction = -1;
    std::weak_ptr<Action> skipActionActual;
    Ostra::Ref<Cutscene> linkedCutscene;
    std::shared_ptr<ActionListAsset> linkedAsset;
    std::vector<ActionEnd> endings;
    bool isEnabled = true;
    bool isAssetFile = false;
    bool isMarked = false;
    bool isBreakPoint = false;
    // The list running the action, set by the runner; its log lines say where they come from.
    Ostra::Ref<ActionList> runningList;
    // The index the runner runs the action at in that list.
    int runningIndex = -1;

private:
    // The component T of the scene object, or of the object with the constant ID.
    template <class T> static T* FromConstantID(int constantID);
};

// A condition with two outputs: met, not met.
class ActionCheck : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCheck"; }
    std::shared_ptr<Action> Clone() const override;

    int NumSockets() const override { return 2; }
    void Upgrade() override;
    int GetNextOutputIndex() override;
    virtual bool CheckCondition();

    // Exactly two outputs, pass first.
    void SetOutputs(const ActionEnd& actionEndOnPass, const ActionEnd& actionEndOnFail);
    using Action::SetOutputs;

    ResultAction resultActionTrue = ResultAction::Continue;
    int skipActionTrue = -1;
    std::weak_ptr<Action> skipActionTrueActual;
    Ostra::Ref<Cutscene> linkedCutsceneTrue;
    std::shared_ptr<ActionListAsset> linkedAssetTrue;
    ResultAction resultActionFail = ResultAction::Stop;
    int skipActionFail = -1;
    std::weak_ptr<Action> skipActionFailActual;
    Ostra::Ref<Cutscene> linkedCutsceneFail;
    std::shared_ptr<ActionListAsset> linkedAssetFail;
};

// An action with a configurable number of outputs.
class ActionCheckMultiple : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCheckMultiple"; }
    std::shared_ptr<Action> Clone() const override;

    int NumSockets() const override { return numSockets; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    int numSockets = 2;
};

// Templates

template <class T>
T* Action::AssignObject(std::vector<ActionParameter>* parameters, int parameterID, T* field) {
    ActionParameter* parameter = GetParameterWithID(parameters, parameterID);
    if (parameter == nullptr || parameter->parameterType != ParameterType::OstraObject) return field;
    Ostra::Object* value = parameter->objectValue.Get();
    if (value == nullptr) return nullptr;
    if (T* typed = dynamic_cast<T*>(value)) return typed;
    KelDebug::LogWarning("Cannot convert " + value->name() + " to type '" + ShortTypeName(typeid(T)) + "'");
    return nullptr;
}

template <class T> T* Action::FromConstantID(int constantID) {
    if (constantID == 0) return nullptr;
    return ConstantID::GetComponent<T>(constantID);
}

template <class T>
T* Action::AssignFile(std::vector<ActionParameter>* parameters, int parameterID, int constantID, T* field,
                      bool doLog) {
    ActionParameter* parameter = GetParameterWithID(parameters, parameterID);
    if (parameter != nullptr && parameter->parameterType == ParameterType::ComponentVariable) {
        Ostra::SceneObject* owner = VariablesOwner(*parameter);
        if (owner == nullptr) return field;
        return owner->template GetComponent<T>();
    }
    if (parameter != nullptr && parameter->parameterType == ParameterType::SceneObject) {
        Ostra::SceneObject* object = parameter->sceneObject.Get();
        if (parameter->intValue != 0) {
            if (T* found = FromConstantID<T>(parameter->intValue)) return found;
            if (doLog && parameter->intValue != -1 && object != nullptr)
                KelDebug::LogWarning("No " + ShortTypeName(typeid(T)) + " component attached to " +
                                         object->name() + "!",
                                     object);
        }
        if (object == nullptr) return nullptr;
        T* onObject = object->template GetComponent<T>();
        if (onObject == nullptr && doLog && parameter->intValue == 0)
            KelDebug::LogWarning(
                "No " + ShortTypeName(typeid(T)) + " component attached to " + object->name() + "!", object);
        return onObject;
    }
    if (T* found = FromConstantID<T>(constantID)) return found;
    return field;
}

template <class T> T* Action::AssignFile(int constantID, T* field) {
    if (T* found = FromConstantID<T>(constantID)) return found;
    return field;
}

} // namespace Kel

// Registers an action class for creation by its class name ("Kel." + name).
#define KEL_REGISTER_ACTION(Type, Name) OSTRA_REGISTER_TYPE(::Kel::Action, Type, "Kel." Name)

namespace Kel {
// The class names of the action library, in the order registered: the catalogue lists them.
class ActionLibrary {
public:
    static bool Register(std::string className);
    static const std::vector<std::string>& ClassNames();
};
} // namespace Kel

// Registers a class of the action library (the framework's or the game's): made by class name,
// and listed in every game's catalogue.
#define KEL_REGISTER_LIBRARY_ACTION(Type, Name)                                                              \
    KEL_REGISTER_ACTION(Type, Name)                                                                          \
    namespace {                                                                                              \
    [[maybe_unused]] const bool OSTRA_CONCAT(kelLibraryRegistered_,                                          \
                                             __LINE__) = ::Kel::ActionLibrary::Register(Name);               \
    }
