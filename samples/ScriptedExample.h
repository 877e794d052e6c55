#pragma once

namespace Samples {

// The global Boolean variable "CaseClosed" that the scripted example reads, added to the variables.
void ConfigureScriptedExample();

// The scripted-list example by the fireplace: X runs its first example (the detective walks to the
// hearth, says a line and finds a fuse), Y its second (whether the case is closed).
void MakeScriptedExample();

} // namespace Samples
