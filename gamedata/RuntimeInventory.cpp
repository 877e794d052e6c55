#include "gamedata/RuntimeInventory.h"

namespace Kel {

void RuntimeInventory::OnInitPersistentEngine() {}
void RuntimeInventory::SetNull() {
    selectedInstance = nullptr;
}
void RuntimeInventory::RemoveRecipes() {}

} // namespace Kel
