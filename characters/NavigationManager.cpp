#include "characters/NavigationManager.h"

namespace Kel {

void NavigationManager::OnAwake(NavigationMesh*) {}

std::vector<Ostra::Vector3> NavigationManager::GetPointsArray(Ostra::Vector3, Ostra::Vector3 targetPosition,
                                                              Char*) {
    return {targetPosition};
}

} // namespace Kel
