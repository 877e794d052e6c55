#pragma once

#include "actionlists/ActionParameter.h"
#include "platform/Object.h"
#include "platform/Serializable.h"
#include "platform/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Kel {
class Action;
}

// Helpers with which an action type describes its settings to the serialisers. Texts, vectors,
// enums and references are visited through stand-ins: a writer reads the stand-in, a reader
// fills it and the setting takes its value back. A reference is written as the instance ID of
// its target and read back as the live object with that ID (none when it is gone).
namespace Kel::ActionFields {

// A 3D vector as a record of three floats.
struct Vector3Record : Ostra::Record {
    static constexpr std::string_view recordClassName = "Ostra.Vector3";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// A list parameter as a record; its references by instance ID.
struct ParameterRecord : Ostra::Record {
    static constexpr std::string_view recordClassName = "Kel.ActionParameter";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    Ostra::NullableString label;
    Ostra::NullableString description;
    int32_t ID = 0;
    int32_t parameterType = 0;
    int32_t intValue = -1;
    int32_t constantID = 0;
    float floatValue = 0.0f;
    Ostra::NullableString stringValue;
    int32_t sceneObject = 0;
    int32_t objectValue = 0;
    Vector3Record vector3Value;
    int32_t sceneObjectParameterReferences = 0;
    int32_t variables = 0;
};

void Text(Ostra::FieldVisitor& visitor, std::string_view name, std::string& value);
void Vector(Ostra::FieldVisitor& visitor, std::string_view name, Ostra::Vector3& value);
void Texts(Ostra::FieldVisitor& visitor, std::string_view name, std::vector<std::string>& values);
void Ints(Ostra::FieldVisitor& visitor, std::string_view name, std::vector<int>& values);
// Parameters with their values, as a list of records.
void Parameters(Ostra::FieldVisitor& visitor, std::string_view name,
                std::vector<ActionParameter>& parameters);
// An action of a list, by its index in the list's actions (-1 for none, or one not among them);
// read back as the action at that index, none past the end or without actions.
void ActionInList(Ostra::FieldVisitor& visitor, std::string_view name, std::weak_ptr<Action>& action,
                  const std::vector<std::shared_ptr<Action>>* actions);

template <class E>
requires std::is_enum_v<E>
void Enum(Ostra::FieldVisitor& visitor, std::string_view name, E& value) {
    int32_t raw = static_cast<int32_t>(value);
    visitor.Field(name, raw);
    value = static_cast<E>(raw);
}

// The live object with the ID, or none.
Ostra::Object* FindObject(int32_t instanceID);
// An asset shared by the action being copied, or else one of the resources, with the ID.
std::shared_ptr<Ostra::Object> FindAsset(int32_t instanceID);
// Remembers an asset that a copy in progress may ask for by its ID.
void OfferAsset(const std::shared_ptr<Ostra::Object>& asset);

template <class T> void Object(Ostra::FieldVisitor& visitor, std::string_view name, T*& value) {
    int32_t id = value != nullptr ? value->GetInstanceID() : 0;
    const int32_t before = id;
    visitor.Field(name, id);
    if (id != before) value = id == 0 ? nullptr : dynamic_cast<T*>(FindObject(id));
}

template <class T> void Object(Ostra::FieldVisitor& visitor, std::string_view name, Ostra::Ref<T>& value) {
    T* target = value.Get();
    Object(visitor, name, target);
    value = target;
}

template <class T>
void Asset(Ostra::FieldVisitor& visitor, std::string_view name, std::shared_ptr<T>& value) {
    OfferAsset(value);
    int32_t id = value ? value->GetInstanceID() : 0;
    const int32_t before = id;
    visitor.Field(name, id);
    if (id != before) value = id == 0 ? nullptr : std::dynamic_pointer_cast<T>(FindAsset(id));
}

} // namespace Kel::ActionFields
