#include "speech/Sound.h"

namespace Kel {

void Sound::_Update() {}
void Sound::SetMaxVolume() {}

} // namespace Kel
