#include "core/MusicStorage.h"

#include <algorithm>

namespace Kel {

MusicStorage::MusicStorage(const std::vector<int>& idArray) {
    // One pass in list order would give 3 for [2, 0, 1] only by luck of the order; sorting does not.
    std::vector<int> sorted = idArray;
    std::sort(sorted.begin(), sorted.end());
    for (const int id : sorted)
        if (id == ID) ++ID;
}

} // namespace Kel
