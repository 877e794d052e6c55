#pragma once

namespace Samples {

// The door from the sample room to the front hall, the room's loading report and the start by
// that door for a detective coming back from the hall.
void MakeStudyDoor();
// Adds the front hall to the build.
void RegisterSampleHall();

} // namespace Samples
