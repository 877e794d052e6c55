/*
 * Gives the default answers, a route made of the target alone and a near point that is the point
 * itself, and joins multi-target routes from whatever single-target route the derived engine
 * supplies.
 */
#include "characters/NavigationEngine.h"

namespace Kel {

std::vector<Ostra::Vector3> NavigationEngine::GetPointsArray(Ostra::Vector3, Ostra::Vector3 targetPosition,
                                                             Char*) {
    return {targetPosition};
}

std::vector<Ostra::Vector3>
NavigationEngine::GetPointsArray(Ostra::Vector3 startPosition,
                                 const std::vector<Ostra::Vector3>& targetPositions, Char* _char) {
    if (targetPositions.empty()) return GetPointsArray(startPosition, startPosition, _char);
    std::vector<Ostra::Vector3> result;
    Ostra::Vector3 from = startPosition;
    for (const Ostra::Vector3& target : targetPositions) {
        // The limit is a squared distance, so points under 1e-5 apart count as the same one.
        for (const Ostra::Vector3& point : GetPointsArray(from, target, _char))
            if (result.empty() || (result.back() - point).sqrMagnitude() >= 1e-10f) result.push_back(point);
        from = target;
    }
    return result;
}

Ostra::Vector3 NavigationEngine::GetPointNear(Ostra::Vector3 point, float, float) {
    return point;
}

} // namespace Kel
