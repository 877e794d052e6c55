#include "gamedata/RuntimeObjectives.h"

namespace Kel {

void RuntimeObjectives::OnInitPersistentEngine() {}
void RuntimeObjectives::SaveGlobalObjectives(MainData&) {}
void RuntimeObjectives::AssignGlobalObjectives(const MainData&) {}

} // namespace Kel
