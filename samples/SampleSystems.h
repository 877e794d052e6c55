#pragma once

namespace Samples {

class PlayScript;

// The "systems" command: runs one of the sample's lists that drive the framework's systems (saving,
// options, system switches, speech, sound, scenes and time) with the library's actions; what they
// change is logged.
void RegisterSystemsCommands(PlayScript& script);

} // namespace Samples
