#include "persistence/LevelStorage.h"

namespace Kel {

void LevelStorage::OnInitPersistentEngine() {}
void LevelStorage::ClearAllLevelData() {}

} // namespace Kel
