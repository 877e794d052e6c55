#pragma once

#include "core/KelEnums.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/Vector.h"

#include <string>
#include <vector>

namespace Kel {

class GVar;
class Variables;

enum class ParameterType {
    SceneObject = 0,
    InventoryItem = 1,
    GlobalVariable = 2,
    LocalVariable = 3,
    String = 4,
    Float = 5,
    Integer = 6,
    Boolean = 7,
    OstraObject = 8,
    Vector3 = 9,
    Document = 10,
    ComponentVariable = 11
};

// A typed parameter of an action list.
class ActionParameter {
public:
    // The lowest ID not among the given ones, whatever their order.
    explicit ActionParameter(const std::vector<int>& idArray);
    explicit ActionParameter(int id);
    ActionParameter(int parameterID, std::string parameterLabel, ParameterType type);
    // The label, description, ID and type; the values too when asked.
    ActionParameter(const ActionParameter& other, bool alsoCopyValues);

    void CopyValues(const ActionParameter& other);
    // Every value back to its default.
    void Reset();
    // Kinds whose value is held as an integer (an ID or a number).
    bool IsIntegerBased() const;

    // Each setter clears the other values first.
    void SetValue(int value);
    void SetValue(float value);
    // Tokens in the text are replaced.
    void SetValue(const std::string& value);
    void SetValue(Ostra::Vector3 value);
    void SetValue(Ostra::SceneObject* object);
    void SetValue(Ostra::Object* object);
    void SetValue(Ostra::SceneObject* object, int constantID);
    void SetValue(Variables* variablesComponent, int variableID);

    // The variable a variable parameter refers to, or none.
    GVar* GetVariable() const;
    // The value as shown to the player.
    std::string GetLabel() const;
    std::string GetValueAsString() const;
    // As GetValueAsString, with texts and vectors escaped for saving.
    std::string GetSaveData() const;
    void LoadData(const std::string& dataString);

    std::string label;
    std::string description;
    int ID = 0;
    ParameterType parameterType = ParameterType::SceneObject;
    int intValue = -1;
    int constantID = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Ostra::Ref<Ostra::SceneObject> sceneObject;
    Ostra::Ref<Ostra::Object> objectValue;
    Ostra::Vector3 vector3Value;
    SceneObjectParameterReferences sceneObjectParameterReferences =
        SceneObjectParameterReferences::ReferenceTemplate;
    Ostra::Ref<Variables> variables;

private:
    void ClearValues();
};

} // namespace Kel
