#pragma once

namespace Samples {

// Registers the study, wider than the screen and seen through a camera that follows the
// detective, and the hall beyond its door.
void RegisterStudy();

} // namespace Samples
