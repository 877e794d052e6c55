#include "interaction/ArrowPrompt.h"

namespace Kel {

// Not built yet: arrow prompts come with the rest of input handling.
void ArrowPrompt::DrawArrows() {}

} // namespace Kel
