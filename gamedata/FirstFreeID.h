#pragma once

#include <vector>

namespace Kel {

// The id a new definition takes: the candidate starts at firstCandidate and, in one pass over the
// existing ids, moves past every one it meets.
int FirstFreeID(const std::vector<int>& existingIDs, int firstCandidate = 0);

} // namespace Kel
