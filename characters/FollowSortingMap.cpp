#include "characters/FollowSortingMap.h"

namespace Kel {

void FollowSortingMap::UpdateSortingMap() {}

} // namespace Kel
