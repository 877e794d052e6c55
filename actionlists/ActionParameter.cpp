#include "actionlists/ActionParameter.h"

#include "core/ConstantID.h"
#include "core/FirstFreeID.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/Variables.h"
#include "platform/Resources.h"
#include "platform/StringUtil.h"

namespace Kel {

using Ostra::StringUtil;

namespace {

std::string DefaultLabel(int id) {
    return "Parameter " + std::to_string(id + 1);
}

} // namespace

ActionParameter::ActionParameter(const std::vector<int>& idArray) : ActionParameter(FirstFreeID(idArray)) {}

ActionParameter::ActionParameter(int id) : label(DefaultLabel(id)), ID(id) {}

ActionParameter::ActionParameter(int parameterID, std::string parameterLabel, ParameterType type)
    : label(std::move(parameterLabel)), ID(parameterID), parameterType(type) {}

ActionParameter::ActionParameter(const ActionParameter& other, bool alsoCopyValues)
    : label(other.label), description(other.description), ID(other.ID), parameterType(other.parameterType) {
    if (alsoCopyValues) CopyValues(other);
}

void ActionParameter::CopyValues(const ActionParameter& other) {
    intValue = other.intValue;
    floatValue = other.floatValue;
    stringValue = other.stringValue;
    sceneObject = other.sceneObject;
    objectValue = other.objectValue;
    vector3Value = other.vector3Value;
    sceneObjectParameterReferences = other.sceneObjectParameterReferences;
    variables = other.variables;
    constantID = other.constantID;
}

void ActionParameter::ClearValues() {
    intValue = -1;
    floatValue = 0.0f;
    stringValue.clear();
    sceneObject = nullptr;
    objectValue = nullptr;
    vector3Value = Ostra::Vector3();
    variables = nullptr;
}

void ActionParameter::Reset() {
    ClearValues();
    sceneObjectParameterReferences = SceneObjectParameterReferences::ReferenceTemplate;
    constantID = 0;
}

bool ActionParameter::IsIntegerBased() const {
    const int type = static_cast<int>(parameterType);
    return type >= 0 && type <= 11 && ((0xCCF >> type) & 1) != 0;
}

void ActionParameter::SetValue(int value) {
    ClearValues();
    intValue = value;
    if (parameterType == ParameterType::SceneObject &&
        sceneObjectParameterReferences == SceneObjectParameterReferences::ReferenceSceneInstance) {
        if (ConstantID* found = ConstantID::GetComponent(value)) sceneObject = &found->sceneObject();
    }
}

void ActionParameter::SetValue(float value) {
    ClearValues();
    floatValue = value;
}

void ActionParameter::SetValue(const std::string& value) {
    ClearValues();
    stringValue = KelGame::ConvertTokens(value);
}

void ActionParameter::SetValue(Ostra::Vector3 value) {
    ClearValues();
    vector3Value = value;
}

void ActionParameter::SetValue(Ostra::SceneObject* object) {
    ClearValues();
    sceneObject = object;
}

void ActionParameter::SetValue(Ostra::Object* object) {
    ClearValues();
    objectValue = object;
}

void ActionParameter::SetValue(Ostra::SceneObject* object, int objectConstantID) {
    ClearValues();
    sceneObject = object;
    intValue = objectConstantID;
}

void ActionParameter::SetValue(Variables* variablesComponent, int variableID) {
    ClearValues();
    variables = variablesComponent;
    intValue = variableID;
}

GVar* ActionParameter::GetVariable() const {
    switch (parameterType) {
    case ParameterType::ComponentVariable:
        return variables ? variables->GetVariable(intValue) : nullptr;
    case ParameterType::LocalVariable:
        return LocalVariables::GetVariable(intValue);
    case ParameterType::GlobalVariable:
        return GlobalVariables::GetVariable(intValue, true);
    default:
        return nullptr;
    }
}

std::string ActionParameter::GetLabel() const {
    switch (parameterType) {
    case ParameterType::SceneObject:
        return sceneObject ? sceneObject->name() : "";
    case ParameterType::GlobalVariable:
    case ParameterType::LocalVariable:
    case ParameterType::ComponentVariable:
        if (const GVar* variable = GetVariable()) return variable->label;
        break;
    default:
        break;
    }
    return GetValueAsString();
}

std::string ActionParameter::GetValueAsString() const {
    switch (parameterType) {
    case ParameterType::SceneObject: {
        Ostra::SceneObject* object = sceneObject.Get();
        if (object == nullptr) return "";
        if (const ConstantID* identity = object->GetComponent<ConstantID>())
            return StringUtil::IntToString(identity->constantID);
        KelDebug::LogWarning("Could not save parameter data for '" + object->name() +
                                 "' as it has no Constant ID number.",
                             object);
        return "";
    }
    case ParameterType::String:
        return stringValue;
    case ParameterType::Float:
        return StringUtil::FloatToString(floatValue);
    case ParameterType::OstraObject:
        return objectValue ? objectValue->name() : "";
    case ParameterType::Vector3:
        return StringUtil::FloatToString(vector3Value.x) + "," + StringUtil::FloatToString(vector3Value.y) +
               "," + StringUtil::FloatToString(vector3Value.z);
    default:
        return StringUtil::IntToString(intValue);
    }
}

std::string ActionParameter::GetSaveData() const {
    if (parameterType == ParameterType::String || parameterType == ParameterType::Vector3)
        return KelGame::PrepareStringForSaving(GetValueAsString());
    return GetValueAsString();
}

void ActionParameter::LoadData(const std::string& dataString) {
    switch (parameterType) {
    case ParameterType::SceneObject: {
        int id = 0;
        ConstantID* found = StringUtil::TryParseInt(dataString, id) ? ConstantID::GetComponent(id) : nullptr;
        sceneObject = found != nullptr ? &found->sceneObject() : nullptr;
        break;
    }
    case ParameterType::String:
        stringValue = KelGame::PrepareStringForLoading(dataString);
        break;
    case ParameterType::Float:
        floatValue = StringUtil::ParseFloat(dataString, 0.0f);
        break;
    case ParameterType::OstraObject: {
        objectValue = nullptr;
        if (dataString.empty()) break;
        for (const auto& resource : Ostra::Resources::LoadAll<Ostra::Object>(""))
            if (resource && resource->name() == dataString) {
                objectValue = resource.get();
                break;
            }
        break;
    }
    case ParameterType::Vector3: {
        if (dataString.empty()) break;
        const auto pieces = StringUtil::Split(KelGame::PrepareStringForLoading(dataString), ",");
        vector3Value = pieces.size() == 3 ? Ostra::Vector3(StringUtil::ParseFloat(pieces[0], 0.0f),
                                                           StringUtil::ParseFloat(pieces[1], 0.0f),
                                                           StringUtil::ParseFloat(pieces[2], 0.0f))
                                          : Ostra::Vector3();
        break;
    }
    default:
        intValue = StringUtil::ParseInt(dataString, 0);
        break;
    }
}

} // namespace Kel
