#include "gamedata/FirstFreeID.h"

#include <set>

namespace Kel {

int FirstFreeID(const std::vector<int>& existingIDs, int firstCandidate) {
    // The ids may come in any order, so every one is known before a candidate is taken.
    const std::set<int> taken(existingIDs.begin(), existingIDs.end());
    int candidate = firstCandidate;
    while (taken.count(candidate) > 0)
        ++candidate;
    return candidate;
}

} // namespace Kel
