#include "persistence/LevelStorage.h"

namespace Kel {

void LevelStorage::OnInitPersistentEngine() {}

void LevelStorage::ClearAllLevelData() {
    allLevelData.clear();
}

// Scene memory is gathered and returned by the remembered components, which come later: until
// then a scene stores nothing and gets nothing back.
void LevelStorage::StoreAllOpenLevelData() {}
void LevelStorage::ReturnCurrentLevelData() {}

std::vector<ScriptData> LevelStorage::SavePersistentData() {
    return {};
}

void LevelStorage::LoadPersistentData(const std::vector<ScriptData>&) {}

} // namespace Kel
