#pragma once

namespace Samples {

// Registers the parlour, whose drawer, clock, cupboard and bookcase run lists of the action
// library's flow, variable, inventory and container actions.
void RegisterParlour();

} // namespace Samples
