#include "speech/Soundtrack.h"

namespace Kel {

void Soundtrack::SaveMainData(MainData&) {}
void Soundtrack::LoadMainData(const MainData&) {}

} // namespace Kel
