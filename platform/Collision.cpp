/*
 * Gives a 3D contact's receiver checked access to the other side: a missing collider yields a null
 * transform, and contacts are handed out as copies.
 */
#include "platform/Collision.h"

#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/Transform.h"

#include <string>

namespace Ostra {

Transform* Collision::transform() const {
    return collider ? &collider->transform() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        Debug::LogError("Contact index " + std::to_string(index) + " is out of range.");
        return {};
    }
    return contacts[static_cast<std::size_t>(index)];
}

} // namespace Ostra
