#pragma once

#include "platform/Object.h"
#include "platform/SceneObject.h"

#include <string>

namespace Kel {

class GVar;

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
    ActionParameter() = default;
    ActionParameter(int parameterID, std::string parameterLabel, ParameterType type)
        : ID(parameterID), label(std::move(parameterLabel)), parameterType(type) {}

    // Kinds whose value is held as an integer (an ID or a number).
    bool IsIntegerBased() const;
    std::string GetValueAsString() const;
    // The variable a variable parameter refers to, or none.
    GVar* GetVariable() const;

    void SetValue(int value) { intValue = value; }
    void SetValue(Ostra::SceneObject* object) { sceneObject = object; }

    int ID = 0;
    std::string label;
    ParameterType parameterType = ParameterType::SceneObject;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Ostra::Ref<Ostra::SceneObject> sceneObject;
};

} // namespace Kel
