/*
 * Checks a package's managers and copies them into the References asset that Resource supplies.
 * Both steps expand KEL_MANAGER_LIST, so a manager added to that table is covered here as well.
 */
#include "core/References.h"

#include "core/KelDebug.h"
#include "core/Resource.h"

namespace Kel {

References::References() : Ostra::Object("References") {}
References::~References() = default;

ManagerPackage::ManagerPackage() : Ostra::Object("ManagerPackage") {}
ManagerPackage::~ManagerPackage() = default;

bool ManagerPackage::IsFullyAssigned() const {
#define KEL_MANAGER_ASSIGNED(Type, field) &&field
    // Expands to true && actionsManager && ... && menuManager, so one empty field gives false. The
    // leading true gives the first && its left operand.
    return true KEL_MANAGER_LIST(KEL_MANAGER_ASSIGNED);
#undef KEL_MANAGER_ASSIGNED
}

namespace {
template <class T> void CopyIfSet(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, int& count) {
    // An empty field leaves the target's manager in place and uncounted, so a package with three
    // managers set replaces just those three.
    if (!from) return;
    to = from;
    ++count;
}
} // namespace

void ManagerPackage::AssignManagers() {
    const auto references = Resource::References();
    if (!references) {
        KelDebug::LogError("Can't assign managers - no References file found in Resources folder.");
        return;
    }
    int count = 0;
#define KEL_COPY_MANAGER(Type, field) CopyIfSet(field, references->field, count);
    KEL_MANAGER_LIST(KEL_COPY_MANAGER)
#undef KEL_COPY_MANAGER
    if (count == 1)
        KelDebug::Log(name() + " - (" + std::to_string(count) + ") Manager assigned.", this);
    else if (count > 1)
        KelDebug::Log(name() + " - (" + std::to_string(count) + ") Managers assigned.", this);
    else
        KelDebug::Log(name() + " No Mangers assigned.");
}

} // namespace Kel
