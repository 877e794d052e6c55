/*
 * Gives a 2D contact's receiver checked access to the other side: transform is null once the
 * collider reference is empty, and GetContact returns a copy.
 */
#include "platform/Collision2D.h"

#include "platform/Collider2D.h"
#include "platform/Debug.h"
#include "platform/Transform.h"

#include <string>

namespace Ostra {

Transform* Collision2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

ContactPoint2D Collision2D::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        Debug::LogError("Contact index " + std::to_string(index) + " is out of range.");
        return {};
    }
    return contacts[static_cast<std::size_t>(index)];
}

} // namespace Ostra
