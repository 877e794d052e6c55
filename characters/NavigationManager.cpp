#include "characters/NavigationManager.h"

namespace Kel {

void NavigationManager::OnAwake(NavigationMesh*) {}

} // namespace Kel
