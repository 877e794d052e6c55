#pragma once

namespace Samples {

// Registers the workshop: a desk drawer on a rail, a safe's dial on a hinge that clicks onto its
// numbers, and a box to pick up, turn and throw, all played with the fingers.
void RegisterWorkshop();

} // namespace Samples
