#include "gamedata/RuntimeInventory.h"

namespace Kel {

void RuntimeInventory::OnInitPersistentEngine() {}
void RuntimeInventory::SetNull() {}
void RuntimeInventory::RemoveRecipes() {}

} // namespace Kel
