#pragma once

#include "platform/Object.h"

namespace Kel {

// The authored asset of items, categories, properties, documents, objectives and recipes.
class InventoryManager : public Ostra::Object {
public:
    InventoryManager() : Ostra::Object("InventoryManager") {}
    std::string_view TypeName() const override { return "Kel.InventoryManager"; }
};

} // namespace Kel
