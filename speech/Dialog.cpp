#include "speech/Dialog.h"

namespace Kel {

void Dialog::_Update() {}
void Dialog::_LateUpdate() {}

} // namespace Kel
