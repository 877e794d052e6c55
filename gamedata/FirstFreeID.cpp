#include "gamedata/FirstFreeID.h"

#include <algorithm>

namespace Kel {

int FirstFreeID(const std::vector<int>& existingIDs, int firstCandidate) {
    std::vector<int> taken = existingIDs;
    std::sort(taken.begin(), taken.end());
    int candidate = firstCandidate;
    for (const int existing : taken)
        if (candidate == existing) ++candidate;
    return candidate;
}

} // namespace Kel
