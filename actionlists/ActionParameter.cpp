#include "actionlists/ActionParameter.h"

#include "gamedata/GlobalVariables.h"
#include "gamedata/LocalVariables.h"
#include "platform/StringUtil.h"

namespace Kel {

bool ActionParameter::IsIntegerBased() const {
    switch (parameterType) {
    case ParameterType::InventoryItem:
    case ParameterType::GlobalVariable:
    case ParameterType::LocalVariable:
    case ParameterType::Integer:
    case ParameterType::Boolean:
    case ParameterType::Document:
        return true;
    default:
        return false;
    }
}

std::string ActionParameter::GetValueAsString() const {
    switch (parameterType) {
    case ParameterType::Boolean:
        return intValue == 1 ? "True" : "False";
    case ParameterType::Float:
        return Ostra::StringUtil::FloatToString(floatValue);
    case ParameterType::String:
        return stringValue;
    case ParameterType::SceneObject:
        return sceneObject ? sceneObject->name() : "";
    default:
        return IsIntegerBased() ? Ostra::StringUtil::IntToString(intValue) : "";
    }
}

GVar* ActionParameter::GetVariable() const {
    if (parameterType == ParameterType::GlobalVariable) return GlobalVariables::GetVariable(intValue);
    if (parameterType == ParameterType::LocalVariable) return LocalVariables::GetVariable(intValue);
    return nullptr;
}

} // namespace Kel
