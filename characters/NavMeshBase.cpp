#include "characters/NavMeshBase.h"

namespace Kel {

void NavMeshBase::IgnoreNavMeshCollisions(const std::vector<Ostra::Collider*>*) {}

} // namespace Kel
