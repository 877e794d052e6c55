#pragma once

namespace Samples {

class PlayScript;

// The sample game's saving: its global variable "Clues", its languages, save pictures, a reporter
// of saves, loads and options, and the script commands that drive them:
//   save <slot>                      save the game to the slot
//   restore <slot>                   load the game from the slot
//   format binary|json|xml           the format saves are written in
//   store files|preferences          where the slots are kept
//   use <item>                       use up one of a carried item
//   set <variable> <number>          set a global integer variable
//   language <index>                 choose the text language
//   volume music|sfx|speech <0..1>   set a volume
void RegisterSaveCommands(PlayScript& script);
// Fills the managers with what the sample's saving needs.
void ConfigureSaves();
// Adds the reporter to the scene being built.
void AddSaveReporter();

} // namespace Samples
