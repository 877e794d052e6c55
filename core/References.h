#pragma once

#include "core/ManagerList.h"
#include "platform/Object.h"

#include <memory>
#include <string>

namespace Kel {

KEL_MANAGER_LIST(KEL_DECLARE_MANAGER_CLASS)

// The asset, loaded from the resources as "References", that names the eight manager assets.
class References : public Ostra::Object {
public:
    References();
    ~References() override;
    std::string_view TypeName() const override { return "Kel.References"; }

#define KEL_MANAGER_FIELD(Type, field) std::shared_ptr<Type> field;
    KEL_MANAGER_LIST(KEL_MANAGER_FIELD)
#undef KEL_MANAGER_FIELD
    bool viewingMenuManager = false; // editor only
};

// A set of the same eight managers that can be copied into References (an editor tool).
class ManagerPackage : public Ostra::Object {
public:
    ManagerPackage();
    ~ManagerPackage() override;
    std::string_view TypeName() const override { return "Kel.ManagerPackage"; }

#define KEL_MANAGER_FIELD(Type, field) std::shared_ptr<Type> field;
    KEL_MANAGER_LIST(KEL_MANAGER_FIELD)
#undef KEL_MANAGER_FIELD

    bool IsFullyAssigned() const;
    void AssignManagers();
};

} // namespace Kel
