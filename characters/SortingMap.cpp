#include "characters/SortingMap.h"

namespace Kel {

void SortingMap::UpdateSimilarFollowers() {}

} // namespace Kel
