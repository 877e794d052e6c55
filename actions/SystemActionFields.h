#pragma once

#include "actionlists/ActionFields.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Kel {
class SelectiveLoad;
}

// Settings of the save, engine and sound actions that the common helpers do not cover: lists of
// assets and what a load restores.
namespace Kel::SystemActionFields {

// What a load restores, as a record.
struct SelectiveLoadRecord : Ostra::Record {
    static constexpr std::string_view recordClassName = "Kel.SelectiveLoad";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    bool loadVariables = true, loadInventory = true, loadPlayer = true, loadScene = true,
         loadSubScenes = true, loadSceneObjects = true;
};

void Selection(Ostra::FieldVisitor& visitor, std::string_view name, SelectiveLoad& selectiveLoad);

// Assets by instance ID; an ID whose asset is gone reads back as none.
template <class T>
void Assets(Ostra::FieldVisitor& visitor, std::string_view name, std::vector<std::shared_ptr<T>>& assets) {
    std::vector<int> ids;
    for (const auto& asset : assets) {
        ActionFields::OfferAsset(asset);
        ids.push_back(asset ? asset->GetInstanceID() : 0);
    }
    ActionFields::Ints(visitor, name, ids);
    std::vector<std::shared_ptr<T>> read;
    for (int id : ids)
        read.push_back(id == 0 ? nullptr : std::dynamic_pointer_cast<T>(ActionFields::FindAsset(id)));
    assets = std::move(read);
}

// A list of value records, visited through a copy that is taken back.
template <class T> void Records(Ostra::FieldVisitor& visitor, std::string_view name, std::vector<T>& values) {
    Ostra::NullableList<T> standIn(std::in_place, values.begin(), values.end());
    visitor.Field(name, standIn);
    values = standIn ? std::vector<T>(standIn->begin(), standIn->end()) : std::vector<T>{};
}

} // namespace Kel::SystemActionFields
