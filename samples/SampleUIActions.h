#pragma once

#include <memory>
#include <vector>

namespace Kel {
class Action;
class DragTrack;
class Hotspot;
class Moveable_Drag;
} // namespace Kel

namespace Samples {

// The letter and the menu it is read in, the objective "Find the culprit" and the global variable
// that holds the notebook's name, added to the managers.
void ConfigureUIActions();

// The sample room's lists of menu, hotspot, document and objective actions, each run by a key,
// and a reporter of what they change.
void MakeUIActions();

// What the drawer's lock list does after the key has turned: the drawer is renamed, can no
// longer be used, and the list says so.
void AppendDrawerLocked(std::vector<std::shared_ptr<Kel::Action>>& actions, Kel::Hotspot* drawer);

// The workshop's list of moveable actions, run by a key: the drawer slides out and the dial's 3
// is disabled.
void MakeWorkshopTrackActions(Kel::Moveable_Drag* drawer, Kel::DragTrack* dialTrack);

} // namespace Samples
