#include "core/FirstFreeID.h"

#include <unordered_set>

namespace Kel {

int FirstFreeID(const std::vector<int>& existingIDs, int firstCandidate) {
    // Every taken id counts, in whatever order the list holds them.
    const std::unordered_set<int> taken(existingIDs.begin(), existingIDs.end());
    int candidate = firstCandidate;
    while (taken.contains(candidate))
        ++candidate;
    return candidate;
}

} // namespace Kel
