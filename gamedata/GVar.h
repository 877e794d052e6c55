#pragma once

#include <string>
#include <vector>

namespace Kel {

enum class VariableType {
    Boolean = 0,
    Integer = 1,
    String = 2,
    Float = 3,
    PopUp = 4,
    Vector3 = 5,
    SceneObject = 6,
    OstraObject = 7
};
enum class VariableLocation { Global = 0, Local = 1, Component = 2 };

// A variable of any type and scope.
class GVar {
public:
    GVar() = default;
    GVar(int variableID, VariableType variableType) : id(variableID), type(variableType) {}

    // The value as text: booleans "True"/"False", numbers in their default text forms, texts
    // as they are, pop-ups their chosen label. Other kinds have no text form here.
    std::string GetValue(int languageNumber = 0) const;

    int id = 0;
    std::string label;
    VariableType type = VariableType::Boolean;
    int val = 0;
    float floatVal = 0.0f;
    std::string textVal;
    std::vector<std::string> popUps;
};

} // namespace Kel
