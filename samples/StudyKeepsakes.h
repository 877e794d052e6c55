#pragma once

namespace Samples {

class PlayScript;

// The study's desk drawer, desk lamp and chair, which the study remembers when it is left or
// saved, and a reporter of their state.
void MakeStudyKeepsakes();
// Script commands that drive the study's memory by its objects' constant IDs:
//   remember    take each remembered object's record
//   disturb     close the drawer, put out the lamp and push the chair aside
//   recall      give each remembered object its record back
//   look        report the drawer, the lamp and the chair as they stand
void RegisterStudyMemoryCommands(PlayScript& script);

} // namespace Samples
