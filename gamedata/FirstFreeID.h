#pragma once

#include <vector>

namespace Kel {

// The id a new definition takes: the lowest id from firstCandidate up that no existing one holds,
// whatever the order of the existing ids.
int FirstFreeID(const std::vector<int>& existingIDs, int firstCandidate = 0);

} // namespace Kel
