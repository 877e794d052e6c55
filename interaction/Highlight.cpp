#include "interaction/Highlight.h"

namespace Kel {

void Highlight::_Update() {}

} // namespace Kel
