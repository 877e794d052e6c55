#include "core/MusicStorage.h"

#include <algorithm>

namespace Kel {

MusicStorage::MusicStorage(const std::vector<int>& idArray) {
    // In ascending order, so that an ID listed before the one it follows is not passed over.
    std::vector<int> sorted = idArray;
    std::sort(sorted.begin(), sorted.end());
    for (const int id : sorted)
        if (id == ID) ++ID;
}

} // namespace Kel
