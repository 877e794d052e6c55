#include "actionlists/ActionFields.h"

#include "platform/Resources.h"

#include <map>

namespace Kel::ActionFields {

namespace {
// The assets met while an action is written, so that its copy finds the same ones.
std::map<int32_t, std::weak_ptr<Ostra::Object>>& Offered() {
    static std::map<int32_t, std::weak_ptr<Ostra::Object>> offered;
    return offered;
}
} // namespace

void Vector3Record::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("x", x);
    visitor.Field("y", y);
    visitor.Field("z", z);
}

void Text(Ostra::FieldVisitor& visitor, std::string_view name, std::string& value) {
    Ostra::NullableString standIn = value;
    visitor.Field(name, standIn);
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
    Ostra::NullableList<Ostra::NullableString> standIn(std::in_place);
    for (const std::string& value : values)
        standIn->emplace_back(value);
    visitor.Field(name, standIn);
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

Ostra::Object* FindObject(int32_t instanceID) {
    return Ostra::Object::FindObjectFromInstanceID(instanceID);
}

void OfferAsset(const std::shared_ptr<Ostra::Object>& asset) {
    if (!asset) return;
    auto& offered = Offered();
    for (auto it = offered.begin(); it != offered.end();)
        it = it->second.expired() ? offered.erase(it) : std::next(it);
    offered[asset->GetInstanceID()] = asset;
}

std::shared_ptr<Ostra::Object> FindAsset(int32_t instanceID) {
    const auto found = Offered().find(instanceID);
    if (found != Offered().end())
        if (auto asset = found->second.lock()) return asset;
    return Ostra::Resources::FindByInstanceID(instanceID);
}

} // namespace Kel::ActionFields
