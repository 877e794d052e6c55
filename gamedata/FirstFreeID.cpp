#include "gamedata/FirstFreeID.h"

namespace Kel {

int FirstFreeID(const std::vector<int>& existingIDs, int firstCandidate) {
    int candidate = firstCandidate;
    for (const int existing : existingIDs)
        if (candidate == existing) candidate = existing + 1;
    return candidate;
}

} // namespace Kel
