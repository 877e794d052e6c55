#include "interaction/ArrowPrompt.h"

namespace Kel {

void ArrowPrompt::DrawArrows() {}

} // namespace Kel
