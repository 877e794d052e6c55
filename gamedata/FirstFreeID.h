#pragma once

#include <vector>

namespace Kel {

// The id a new definition takes: the first from firstCandidate up that no existing id takes.
int FirstFreeID(const std::vector<int>& existingIDs, int firstCandidate = 0);

} // namespace Kel
