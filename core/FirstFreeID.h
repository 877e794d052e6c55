#pragma once

#include <vector>

namespace Kel {

// The id a new definition takes: the lowest id from firstCandidate up that no existing one takes,
// however the existing ids are ordered ([2, 0, 1] gives 3).
int FirstFreeID(const std::vector<int>& existingIDs, int firstCandidate = 0);

} // namespace Kel
