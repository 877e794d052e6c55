#include "actionlists/ActionFields.h"

#include "gamedata/Variables.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <map>

namespace Kel::ActionFields {

namespace {
// The assets met while an action is written, so that its copy finds the same ones.
std::map<int32_t, std::weak_ptr<Ostra::Object>>& Offered() {
    // Holds weak pointers, so offering an asset does not keep it alive; whoever offers it must
    // hold it until it is looked up.
    static std::map<int32_t, std::weak_ptr<Ostra::Object>> offered;
    return offered;
}
} // namespace

void Vector3Record::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("x", x);
    visitor.Field("y", y);
    visitor.Field("z", z);
}

// References are instance IDs here and enumerations are integers. A new field must be visited here
// and also copied in both loops of Parameters.
void ParameterRecord::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("label", label);
    visitor.Field("description", description);
    visitor.Field("ID", ID);
    visitor.Field("parameterType", parameterType);
    visitor.Field("intValue", intValue);
    visitor.Field("constantID", constantID);
    visitor.Field("floatValue", floatValue);
    visitor.Field("stringValue", stringValue);
    visitor.Field("sceneObject", sceneObject);
    visitor.Field("objectValue", objectValue);
    visitor.Field("vector3Value", vector3Value);
    visitor.Field("sceneObjectParameterReferences", sceneObjectParameterReferences);
    visitor.Field("variables", variables);
}

void Text(Ostra::FieldVisitor& visitor, std::string_view name, std::string& value) {
    Ostra::NullableString standIn = value;
    visitor.Field(name, standIn);
    // A null text comes back as an empty one, so the action itself never has to deal with null.
    value = standIn.value_or("");
}

void Vector(Ostra::FieldVisitor& visitor, std::string_view name, Ostra::Vector3& value) {
    Vector3Record standIn;
    standIn.x = value.x;
    standIn.y = value.y;
    standIn.z = value.z;
    visitor.Field(name, standIn);
    value = Ostra::Vector3(standIn.x, standIn.y, standIn.z);
}

void Texts(Ostra::FieldVisitor& visitor, std::string_view name, std::vector<std::string>& values) {
    // Created as a present but empty list, so an action without texts offers an empty list and not
    // a null one.
    Ostra::NullableList<Ostra::NullableString> standIn(std::in_place);
    for (const std::string& value : values)
        standIn->emplace_back(value);
    visitor.Field(name, standIn);
    // The old values must go before the result is appended. A null list leaves the vector empty,
    // and a null entry becomes an empty text.
    values.clear();
    if (standIn)
        for (const auto& value : *standIn)
            values.push_back(value.value_or(""));
}

void Ints(Ostra::FieldVisitor& visitor, std::string_view name, std::vector<int>& values) {
    Ostra::NullableList<int32_t> standIn(std::in_place, values.begin(), values.end());
    visitor.Field(name, standIn);
    values.clear();
    if (standIn) values.assign(standIn->begin(), standIn->end());
}

namespace {

int32_t IDOf(const Ostra::Object* object) {
    return object != nullptr ? object->GetInstanceID() : 0;
}

// Gives null for ID 0, for an unknown object and for one of another type, so a stale or wrong ID
// clears the reference.
template <class T> T* Found(int32_t instanceID) {
    return instanceID == 0 ? nullptr : dynamic_cast<T*>(FindObject(instanceID));
}

} // namespace

// Rebuilds the whole vector from the records on every visit, even one that only reads them. A
// parameter field left out of either loop would therefore be lost, and pointers to the old
// elements become invalid.
void Parameters(Ostra::FieldVisitor& visitor, std::string_view name,
                std::vector<ActionParameter>& parameters) {
    Ostra::NullableList<ParameterRecord> standIn(std::in_place);
    for (const ActionParameter& parameter : parameters) {
        ParameterRecord& record = standIn->emplace_back();
        record.label = parameter.label;
        record.description = parameter.description;
        record.ID = parameter.ID;
        record.parameterType = static_cast<int32_t>(parameter.parameterType);
        record.intValue = parameter.intValue;
        record.constantID = parameter.constantID;
        record.floatValue = parameter.floatValue;
        record.stringValue = parameter.stringValue;
        record.sceneObject = IDOf(parameter.sceneObject.Get());
        record.objectValue = IDOf(parameter.objectValue.Get());
        record.vector3Value.x = parameter.vector3Value.x;
        record.vector3Value.y = parameter.vector3Value.y;
        record.vector3Value.z = parameter.vector3Value.z;
        record.sceneObjectParameterReferences =
            static_cast<int32_t>(parameter.sceneObjectParameterReferences);
        record.variables = IDOf(parameter.variables.Get());
    }
    visitor.Field(name, standIn);
    std::vector<ActionParameter> read;
    if (standIn)
        for (const ParameterRecord& record : *standIn) {
            // The ID is given to the constructor; the remaining values are then copied over one by
            // one.
            ActionParameter& parameter = read.emplace_back(record.ID);
            parameter.label = record.label.value_or("");
            parameter.description = record.description.value_or("");
            parameter.parameterType = static_cast<ParameterType>(record.parameterType);
            parameter.intValue = record.intValue;
            parameter.constantID = record.constantID;
            parameter.floatValue = record.floatValue;
            parameter.stringValue = record.stringValue.value_or("");
            parameter.sceneObject = Found<Ostra::SceneObject>(record.sceneObject);
            parameter.objectValue = Found<Ostra::Object>(record.objectValue);
            parameter.vector3Value =
                Ostra::Vector3(record.vector3Value.x, record.vector3Value.y, record.vector3Value.z);
            parameter.sceneObjectParameterReferences =
                static_cast<SceneObjectParameterReferences>(record.sceneObjectParameterReferences);
            parameter.variables = Found<Variables>(record.variables);
        }
    parameters = std::move(read);
}

void ActionInList(Ostra::FieldVisitor& visitor, std::string_view name, std::weak_ptr<Action>& action,
                  const std::vector<std::shared_ptr<Action>>* actions) {
    // The jump target is saved as its position in the list; -1 stands for no target or one that is
    // not in the list.
    int32_t index = -1;
    if (const std::shared_ptr<Action> target = action.lock(); target && actions != nullptr) {
        const auto found = std::find(actions->begin(), actions->end(), target);
        if (found != actions->end()) index = static_cast<int32_t>(found - actions->begin());
    }
    const int32_t before = index;
    visitor.Field(name, index);
    // An unchanged index leaves the reference alone. Without this, merely saving a target outside
    // the list would clear it, since its index is -1.
    if (index == before) return;
    // In a list of 4 actions, a new index of 2 links the third one, while 4 or -1 clears the link.
    if (actions == nullptr || index < 0 || static_cast<std::size_t>(index) >= actions->size())
        action.reset();
    else
        action = (*actions)[static_cast<std::size_t>(index)];
}

Ostra::Object* FindObject(int32_t instanceID) {
    return Ostra::Object::FindObjectFromInstanceID(instanceID);
}

void OfferAsset(const std::shared_ptr<Ostra::Object>& asset) {
    if (!asset) return;
    auto& offered = Offered();
    // Drops entries whose asset is gone, so the table does not keep growing. Erasing returns the
    // next position, which keeps the loop valid.
    for (auto it = offered.begin(); it != offered.end();)
        it = it->second.expired() ? offered.erase(it) : std::next(it);
    offered[asset->GetInstanceID()] = asset;
}

std::shared_ptr<Ostra::Object> FindAsset(int32_t instanceID) {
    const auto found = Offered().find(instanceID);
    // Offered assets come first; if the entry is absent or its asset has gone, the lookup falls
    // through to the resources.
    if (found != Offered().end())
        if (auto asset = found->second.lock()) return asset;
    return Ostra::Resources::FindByInstanceID(instanceID);
}

} // namespace Kel::ActionFields
